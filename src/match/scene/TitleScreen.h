#pragma once

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "foundation/ui/ScreenBase.h"
#include "records/AIDifficulty.h"

namespace Zanpo::UI {

// The developer's test screen, shown in place of the match screen while the developer switch is set: the
// stake grade, the user's money and record, the opponent level to play against, and buttons to add money,
// reset the record and start.
class TitleScreen : public DEZoveDaz::UI::ScreenBase {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Text> bettingNameText;
    Runtime::Ref<Runtime::Text> bettingText;
    Runtime::Ref<Runtime::Text> userMoneyText;
    Runtime::Ref<Runtime::Text> userWinLoseText;
    Runtime::Ref<Runtime::Text> aiDifficultyText;

    void ShowWill() override;
    void UpdateUserInfo();
    void OnPressedStartButton();
    // Adds 5000만 to the saved money.
    void OnPressedAddMoneyButton();
    void OnPressedAiDifficulty(Ingame::AIDifficulty difficulty);
    void OnPressedResetWinLose();
    void OnPressedBackKey() override {}
};

}  // namespace Zanpo::UI
