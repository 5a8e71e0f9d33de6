#pragma once

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"
#include "match/popups/DecisionPopup.h"
#include "records/Money.h"

namespace Zanpo::UI::Popup {

// The user's go or stop, with a countdown that answers Stop when it runs out. The match driver shows
// it, then calls UpdateData; Go, Stop, the back key (Stop) and the time-out write one GoAndStopData
// into GameUtil::CurGoAndStopData per showing: the first of them wins, the others do nothing, and the
// countdown ends when the popup is hidden (DecisionPopup).
class AskGoAndStopPopup : public DecisionPopup {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Text> goAskText;
    Runtime::Ref<Runtime::Text> stopSignText;
    Runtime::Ref<Runtime::GameObject> stopWarningObject;
    Runtime::Ref<Runtime::RectTransform> stopWarningTrs;
    Runtime::Ref<Runtime::Text> stopWarningObjectText;
    Runtime::Ref<Runtime::Slider> timeSlider;
    float waitingTime = 8.0f;  // seconds of the countdown
    Runtime::Ref<Runtime::Text> goText;
    Runtime::Ref<Runtime::ContentSizeFitter> descFitter;

    // willGoCount: the go the user would call (current goes + 1); totalMoney: what the game is worth on
    // a stop now; myMoney, loserMoney: the user's and the opponent's money. Clears the answer and
    // restarts the countdown.
    void UpdateData(int willGoCount, const Data::Money& totalMoney, const Data::Money& myMoney,
                    const Data::Money& loserMoney);

    void ShowWill() override;
    void OnPressedBackKey() override;
    void OnPressedGo();
    void OnPressedStop();

protected:
    void StopWaits() override;
    // The countdown is the question's, started by UpdateData, not the showing's.
    void StopShowingWaits() override {}

private:
    void ChoiceGoAndStop(bool isGo);
    Runtime::Routine TimeProcess();

    Runtime::RoutineHandle _timeRoutine;
};

}  // namespace Zanpo::UI::Popup
