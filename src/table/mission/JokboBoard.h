#pragma once

#include <memory>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "foundation/patterns/ObjectPool.h"
#include "table/Hwatoo.h"
#include "table/mission/IMissionBoard.h"

namespace Zanpo::Sdb {
class ZanpoGameResources;
}

namespace Zanpo::Ingame {

// The board of a card-set mission: the set's cards side by side with the mission's multiplier. A card
// that a seat captured turns grey and gets an arrow towards that seat's side; the mission fails as soon
// as both seats hold one of its cards and succeeds when one seat holds them all, each shown once a game
// on the result animator ("Reset", "Success", "Fail").
class JokboBoard : public Runtime::Component, public IMissionBoard {
public:
    using Hwatoo = Client::Hwatoo;

    // Set in the scene.
    Runtime::Ref<Runtime::Animator> resultAnimator;
    Runtime::Ref<Hwatoo> cardTemplate;
    Runtime::Ref<Runtime::Image> multiplyTextImage;
    Runtime::Ref<Runtime::Transform> hwatooRoot;
    Runtime::Ref<Runtime::Image> arrowImageTemplate;

    // Set at set-up and while a mission runs.
    std::unique_ptr<BV_Patterns::ObjectPool<Hwatoo>> hwatooPool;         // "hwatoo"
    std::unique_ptr<BV_Patterns::ObjectPool<Runtime::Image>> arrowPool;  // "Arrow"
    std::vector<Runtime::Ref<Runtime::Image>> arrowImageList;            // one per mission card
    std::shared_ptr<JokboMissionInfo> curJokboMissionInfo;
    std::shared_ptr<Runtime::Sprite> cardBackSprite;
    std::vector<Runtime::Ref<Hwatoo>> hwatooArr;
    std::vector<bool> usedHwatooArr;
    JokboResult jokboResult = JokboResult::None;
    float screenSize = 1.0f;
    std::shared_ptr<Sdb::ZanpoGameResources> gameResources;

    void PreInit() override;
    void Show() override;
    void Hide() override;
    void UpdateInfo(std::shared_ptr<MissionInfo> missionInfo) override;

    // The design offsets of the cards from hwatooRoot for a set of cardCount cards: the first card and
    // the step to the next (both multiplied by the canvas scale).
    static Runtime::Vector2 LayoutOf(int cardCount);

    static JokboBoard& Build(Runtime::GameObject& root);

private:
    void LayoutCards(const JokboMissionInfo& info);
    void CheckResult(const JokboMissionInfo& info);
    void UpdateCards(const JokboMissionInfo& info);
};

}  // namespace Zanpo::Ingame
