#pragma once

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"
#include "foundation/ui/PopupBase.h"
#include "playerdata/Money.h"

namespace Zanpo::UI::Popup {

// The user's go or stop, with a countdown that answers Stop when it runs out. The match driver shows
// it, then calls UpdateData; Go, Stop, the back key (Stop) and the time-out write one GoAndStopData
// into GameUtil::CurGoAndStopData per showing: the first of them wins, the others do nothing.
class AskGoAndStopPopup : public DEZoveDaz::UI::PopupBase {
public:
    // Set in the scene.
    Engine::Ref<Engine::Text> goAskText;
    Engine::Ref<Engine::Text> stopSignText;
    Engine::Ref<Engine::GameObject> stopWarningObject;
    Engine::Ref<Engine::RectTransform> stopWarningTrs;
    Engine::Ref<Engine::Text> stopWarningObjectText;
    Engine::Ref<Engine::Slider> timeSlider;
    float waitingTime = 8.0f;  // seconds of the countdown
    Engine::Ref<Engine::Text> goText;
    Engine::Ref<Engine::ContentSizeFitter> descFitter;

    // willGoCount: the go the user would call (current goes + 1); totalMoney: what the game is worth on
    // a stop now; myMoney, loserMoney: the user's and the opponent's money. Clears the answer and
    // restarts the countdown.
    void UpdateData(int willGoCount, const Data::Money& totalMoney, const Data::Money& myMoney,
                    const Data::Money& loserMoney);

    void ShowWill() override;
    void OnPressedBackKey() override;
    void OnPressedGo();
    void OnPressedStop();

    bool IsSelected() const { return _isSelected; }

private:
    void ChoiceGoAndStop(bool isGo);
    Engine::Routine TimeProcess();

    bool _isSelected = false;
    Engine::RoutineHandle _timeRoutine;
};

}  // namespace Zanpo::UI::Popup
