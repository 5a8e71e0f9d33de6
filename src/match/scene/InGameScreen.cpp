/*
 * Ties the match controller to the life of the screen: it is prepared in PreInit, reset before the
 * screen shows, started once it is shown and released when the screen is dismissed. Each step is
 * skipped when the controller is not set.
 */
#include "match/scene/InGameScreen.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "foundation/ui/InfoTextPool.h"
#include "match/flow/InGameController.h"
#include "match/popups/InterstitialGate.h"
#include "records/ZanpoGlobalValue.h"

namespace Zanpo::UI {

void InGameScreen::PreInit() {
    ScreenBase::PreInit();
    if (Ingame::InGameController* controller = inGameController.Get())
        controller->PreInit();
    if (DEZoveDaz::UI::InfoTextPool* pool = infoTextPool.Get()) {
        pool->PreInit();
        pool->Init();
    }
    SetActiveCanvasGroup(true, 0.0f);
}

void InGameScreen::ShowWill() {
    ScreenBase::ShowWill();
    if (Runtime::Text* label = bettingText.Get()) {
        const auto& grade = ZanpoGlobalValue::curBettingInfo;
        label->SetText("점 " +
                       (grade ? grade->bettingMoney.GetShortenMoney(true, true) : std::string("0냥")));
        // The fitter runs at once so that the width read below belongs to the new text and not to
        // the previous one.
        if (Runtime::ContentSizeFitter* fitter = bettingTextFitter.Get())
            fitter->SetLayoutHorizontal();
        const float width = label->gameObject().rectTransform()->GetRect().width;
        // Shrinks a label wider than 150: a width of 200 gives 0.75, while 300 gives 0.5 and is
        // held at 0.6. A zero width keeps full size and avoids the division.
        const float scale = width > 0.0f ? std::clamp(150.0f / width, 0.6f, 1.0f) : 1.0f;
        label->transform().SetLocalScale({scale, scale, scale});
    }
    if (Ingame::InGameController* controller = inGameController.Get())
        controller->ResetAll();
}

void InGameScreen::ShowDone() {
    ScreenBase::ShowDone();
    if (Ingame::InGameController* controller = inGameController.Get())
        StartRoutine(controller->BeforeGameProcess());
}

void InGameScreen::DismissWill() {
    ScreenBase::DismissWill();
    if (Ingame::InGameController* controller = inGameController.Get())
        controller->Release(true);
}

void InGameScreen::OnPressedBackToVelk() {
    Ingame::InGameController* controller = inGameController.Get();
    if (controller != nullptr && controller->IsPlaying) {
        controller->SetWillExitGame(!controller->WillExitGame());
        return;
    }
    Popup::InterstitialGate::CheckInterAndShow(true);
}

}  // namespace Zanpo::UI
