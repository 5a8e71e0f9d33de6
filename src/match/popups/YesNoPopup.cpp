/*
 * Sends the buttons, the back key and the time-out through Answer, where TakeAnswer lets one of
 * them pass.
 */
#include "match/popups/YesNoPopup.h"

#include "match/popups/MatchPopupSettings.h"

namespace Zanpo::UI::Popup {

void YesNoPopup::ShowDone() {
    PopupBase::ShowDone();
    // A wait left from an earlier showing would otherwise answer No in this one.
    StopRoutine(_waitRoutine);
    _waitRoutine = StartRoutine(WaitingForSelect());
}

void YesNoPopup::OnPressedBackKey() {
    Answer(false);
}

void YesNoPopup::OnPressedYes() {
    Answer(true);
}

void YesNoPopup::OnPressedNo() {
    Answer(false);
}

void YesNoPopup::StopWaits() {
    StopRoutine(_waitRoutine);
}

Runtime::Routine YesNoPopup::WaitingForSelect() {
    co_await WaitPopupWaitMaxSec();
    Answer(false);
}

void YesNoPopup::Answer(bool yes) {
    if (!TakeAnswer()) {
        return;
    }
    StopWaits();
    HideByName();
    WriteAnswer(yes);
}

}  // namespace Zanpo::UI::Popup
