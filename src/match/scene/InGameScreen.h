#pragma once

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/ui/Layout.h"
#include "foundation/ui/ScreenBase.h"

namespace DEZoveDaz::UI {
class InfoTextPool;
}
namespace Zanpo::Ingame {
class InGameController;
}

namespace Zanpo::UI {

// The match screen: it hosts the match controller, shows the stake per point and offers the exit button.
class InGameScreen : public DEZoveDaz::UI::ScreenBase {
public:
    // Set in the scene.
    Runtime::Ref<Ingame::InGameController> inGameController;
    Runtime::Ref<DEZoveDaz::UI::InfoTextPool> infoTextPool;
    Runtime::Ref<Runtime::Text> bettingText;
    Runtime::Ref<Runtime::ContentSizeFitter> bettingTextFitter;

    void PreInit() override;
    void ShowWill() override;
    void ShowDone() override;
    void DismissWill() override;
    void OnPressedBackKey() override { OnPressedBackToVelk(); }
    // The exit button: during a game it asks to leave after it (again: withdraws the request); between
    // games it leaves at once through the interstitial gate.
    void OnPressedBackToVelk();
};

}  // namespace Zanpo::UI
