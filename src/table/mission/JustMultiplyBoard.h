#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "table/mission/IMissionBoard.h"

namespace Zanpo::Sdb {
class ZanpoGameResources;
}

namespace Zanpo::Ingame {

// The board of a flat multiplier: the multiplier's picture, set once a game.
class JustMultiplyBoard : public Runtime::Component, public IMissionBoard {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Image> multiplyImage;
    // Set at set-up and while a mission runs.
    std::shared_ptr<Sdb::ZanpoGameResources> gameResources;
    std::shared_ptr<JustMultiplyMissionInfo> justMultiplyMissionInfo;

    void PreInit() override;
    void Show() override;
    void Hide() override;
    void UpdateInfo(std::shared_ptr<MissionInfo> missionInfo) override;

    static JustMultiplyBoard& Build(Runtime::GameObject& root);
};

}  // namespace Zanpo::Ingame
