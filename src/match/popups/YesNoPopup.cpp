#include "match/popups/YesNoPopup.h"

#include <typeinfo>

#include "engine/TypeName.h"
#include "foundation/ui/PopupManager2.h"
#include "match/popups/MatchPopupSettings.h"

namespace Zanpo::UI::Popup {

void YesNoPopup::ShowDone() {
    PopupBase::ShowDone();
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

Runtime::Routine YesNoPopup::WaitingForSelect() {
    co_await WaitPopupWaitMaxSec();
    Answer(false);
}

void YesNoPopup::Answer(bool yes) {
    if (_isSelected) {
        return;
    }
    _isSelected = true;
    StopRoutine(_waitRoutine);
    ZIDer::Popup::PopupManager2::Instance()->HidePopup(Runtime::ShortTypeName(typeid(*this)), 0.0f);
    WriteAnswer(yes);
}

}  // namespace Zanpo::UI::Popup
