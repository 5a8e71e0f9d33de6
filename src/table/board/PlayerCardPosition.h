#pragma once

#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "gostop/cards/ZanpoCard.h"
#include "table/board/MiniScoreBox.h"

namespace Runtime {
class Animator;
}

namespace Zanpo::Ingame::Client {

// Where a captured pile starts and how wide it may spread.
struct FloorPosData {
    Runtime::Vector3 startPos;
    float maxWidth = 0.0f;
};

// One seat's anchors on the table: the four pile anchors (objects named "...Slot..." under floorTrs, in
// the order KWANG, YEOL, TEE, PEE), the hand slot anchors (the same under handTrs), the parents of the
// seat's captured and hand card views, the mini score boxes of its piles and its two bak warnings.
class PlayerCardPosition : public Runtime::Component {
public:
    using PaeType = Engine::PaeType;

    // Design widths of the piles, in the order of their anchors.
    static constexpr float kKwangMaxWidth = 120.0f;
    static constexpr float kYeolMaxWidth = 160.0f;
    static constexpr float kTeeMaxWidth = 180.0f;
    static constexpr float kPeeMaxWidth = 460.0f;
    // Starting step between pile cards, in design pixels, and how much a long pile gives up each time
    // it does not fit (not scaled).
    static constexpr float kMaxSpace = 50.0f;
    static constexpr float kSpaceStep = 5.0f;

    // Set in the scene.
    Runtime::Ref<Runtime::Transform> floorTrs;
    Runtime::Ref<Runtime::Transform> handTrs;
    Runtime::Ref<Runtime::Transform> hwatooRoot;
    Runtime::Ref<Runtime::Transform> handCardTrs;
    std::map<PaeType, Runtime::Ref<MiniScoreBox>> miniScoreBoxDic;
    Runtime::Ref<Runtime::Animator> gwangBakAnimator;
    Runtime::Ref<Runtime::Animator> peeBakAnimator;

    // Built by PreInit.
    std::map<PaeType, FloorPosData> floorPosDataDic;
    std::vector<Runtime::Vector3> handPositions;
    float maxSpace = kMaxSpace;
    bool isPeeBakShowing = false;
    bool isGwangBakShowing = false;
    float screenScale = 1.0f;

    Runtime::Transform* HwatooRootTrs() const { return hwatooRoot.Get(); }
    Runtime::Transform* PlayerHandsTrs() const { return handCardTrs.Get(); }
    Runtime::Transform* PlayerFloorTrs() const { return floorTrs.Get(); }

    void PreInit();
    // Each game's start and each release of the table: mini scores cleared, warnings reset.
    void Init();
    void Release();

    Runtime::Vector3 GetFloorTargetSlot(PaeType paeType) const;
    // Card curCardIndex of a pile of cardTotalCount cards: the step starts at maxSpace and shrinks by 5
    // until the pile fits its width.
    Runtime::Vector3 GetFloorPosition(int cardTotalCount, int curCardIndex, PaeType paeType) const;
    // The anchor of a hand slot; past the last anchor, the last one moved on by one card's step.
    Runtime::Vector3 GetHandPosition(int slotIndex) const;
    void UpdateMiniScore(PaeType paeType, int score, int paeCount, Runtime::Vector3 boxPos);
    // Shows the warning once when the seat has no bright and the other seat three or more.
    void UpdateGwangBak(int meGwangCount, int othersGwangCount);
    // Shows the warning once when the other seat's pee value is above 10 and the seat's own is 1 to 7.
    void UpdatePeeBak(int mePeeCount, int otherPeeCount);

private:
    void ResetWarnings();
    void ClearMiniScores();
};

}  // namespace Zanpo::Ingame::Client
