#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "table/mission/IMissionBoard.h"

namespace Zanpo::Sdb {
class ZanpoGameResources;
}

namespace Zanpo::Ingame {

// One seat's half of the pang-pang board: its multiplier picture and an arrow that points at the seat's
// panel (down for the user, up for the opponent).
class PangPangSection : public Runtime::Component {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Image> multiplyImage;
    Runtime::Ref<Runtime::Image> arrowImage;
    Runtime::Ref<Runtime::Transform> multiplyTrs;
    Runtime::Ref<Runtime::Transform> arrowTrs;
    // Set at set-up.
    std::shared_ptr<Sdb::ZanpoGameResources> gameResources;
    int myIndex = 0;
    int lastMultiply = 0;

    void PreInit(int seatIndex, std::shared_ptr<Sdb::ZanpoGameResources> resources);
    // Above 1: the multiplier's picture, white, with the gold arrow; 1 or less: the empty picture and
    // arrow in the seat's empty colour. A rise punches the picture and nudges the arrow towards the seat.
    void UpdateMultiply(int multiply);
    void ResetSection() { UpdateMultiply(0); }
};

// The board of the pang-pang mission: both seats' multipliers under a logo that shrinks away at the
// first pang.
class PangPangBoard : public Runtime::Component, public IMissionBoard {
public:
    // Set in the scene.
    Runtime::Ref<PangPangSection> mePangSection;
    Runtime::Ref<PangPangSection> otherPangSection;
    Runtime::Ref<Runtime::Transform> logoImageTrs;

    void PreInit() override;
    void Show() override;
    void Hide() override;
    void UpdateInfo(std::shared_ptr<MissionInfo> missionInfo) override;

    // The board's objects under root (the board's own object), with its component.
    static PangPangBoard& Build(Runtime::GameObject& root);
};

}  // namespace Zanpo::Ingame
