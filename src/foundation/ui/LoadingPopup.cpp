/*
 * Runs the loading popup's close timer: ShowDone starts it afresh, HideWill cancels it, and on
 * expiry it queues an ordinary hide with the popup manager.
 */
#include "foundation/ui/LoadingPopup.h"

#include "foundation/ui/PopupManager2.h"

namespace Velk::Popup {

void LoadingPopup::ShowDone() {
    PopupBase::ShowDone();
    StopRoutine(_waitRoutine);
    _waitRoutine = StartRoutine(CloseLater());
}

void LoadingPopup::HideWill() {
    PopupBase::HideWill();
    StopRoutine(_waitRoutine);
    _waitRoutine = {};
}

Runtime::Routine LoadingPopup::CloseLater() {
    co_await Runtime::WaitSeconds(kCloseAfterSeconds);
    ZIDer::Popup::PopupManager2::Instance()->HidePopup("LoadingPopup", 0.0f);
}

}  // namespace Velk::Popup
