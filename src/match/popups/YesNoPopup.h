#pragma once

#include "engine/Routine.h"
#include "match/popups/DecisionPopup.h"

namespace Zanpo::UI::Popup {

// A yes-or-no question of the match answered once per showing: Yes, No, the back key (No) and the
// time-out (No, after GameSetting.popupWaitMaxSec once shown). The first answer stops the time-out,
// hides the popup and goes to WriteAnswer; the later ones, and any after the popup was hidden, do
// nothing (DecisionPopup).
class YesNoPopup : public DecisionPopup {
public:
    void ShowDone() override;
    void OnPressedBackKey() override;
    void OnPressedYes();
    void OnPressedNo();

protected:
    // Writes the showing's answer into its slot.
    virtual void WriteAnswer(bool yes) = 0;
    void StopWaits() override;

private:
    void Answer(bool yes);
    Runtime::Routine WaitingForSelect();

    Runtime::RoutineHandle _waitRoutine;
};

}  // namespace Zanpo::UI::Popup
