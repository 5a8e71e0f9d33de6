#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "foundation/patterns/ObjectPool.h"
#include "table/Hwatoo.h"
#include "table/mission/IMissionBoard.h"

namespace Zanpo::Sdb {
class ZanpoGameResources;
}

namespace Zanpo::Ingame {

// The board of a per-card set: every mission card with its own multiplier beside it; a card that a seat
// captured turns grey and gets an arrow towards that seat's side.
class EachJokboBoard : public Runtime::Component, public IMissionBoard {
public:
    using Hwatoo = Client::Hwatoo;

    // Set in the scene.
    Runtime::Ref<Runtime::Transform> hwatooRoot;
    Runtime::Ref<Runtime::Transform> arrowRoot;
    Runtime::Ref<Runtime::Transform> multiplyRoot;
    Runtime::Ref<Hwatoo> cardTemplate;
    Runtime::Ref<Runtime::Image> arrowImageTemplate;
    Runtime::Ref<Runtime::Image> multiplyImageTemplate;

    // Set at set-up and while a mission runs.
    std::unique_ptr<BV_Patterns::ObjectPool<Hwatoo>> hwatooPool;            // "Hwatoo"
    std::unique_ptr<BV_Patterns::ObjectPool<Runtime::Image>> arrowPool;     // "Arrow"
    std::unique_ptr<BV_Patterns::ObjectPool<Runtime::Image>> multiplyPool;  // "Multiply"
    std::shared_ptr<JokboMissionInfo> curJokboMissionInfo;
    std::vector<Runtime::Ref<Hwatoo>> hwatooArr;
    std::vector<Runtime::Ref<Runtime::Image>> arrowImageList;
    std::vector<bool> usedHwatooArr;
    std::shared_ptr<Sdb::ZanpoGameResources> gameResources;

    static constexpr float kCardScale = 0.6f;
    static constexpr float kArrowDistance = 70.0f;

    void PreInit() override;
    void Show() override;
    void Hide() override;
    void UpdateInfo(std::shared_ptr<MissionInfo> missionInfo) override;

    // Local x of card i of n, and of its multiplier.
    static float CardX(int cardCount, int index);
    static float MultiplyX(int cardCount, int index);

    static EachJokboBoard& Build(Runtime::GameObject& root);

private:
    void LayoutCards(const JokboMissionInfo& info);
    void UpdateCards(const JokboMissionInfo& info);
};

}  // namespace Zanpo::Ingame
