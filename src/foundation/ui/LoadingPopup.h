#pragma once

#include "engine/Routine.h"
#include "foundation/ui/PopupBase.h"

namespace Velk::Popup {

// The waiting popup shown while a full-screen ad plays (shown and hidden by name, "LoadingPopup").
// It closes itself 15 seconds after its show transition has ended and ignores the back key.
class LoadingPopup : public DEZoveDaz::UI::PopupBase {
public:
    static constexpr float kCloseAfterSeconds = 15.0f;

    void ShowDone() override;
    // A popup hidden before its time keeps no close timer, so a later showing is not cut short.
    void HideWill() override;
    void OnPressedBackKey() override {}

private:
    Runtime::Routine CloseLater();
    Runtime::RoutineHandle _waitRoutine;
};

}  // namespace Velk::Popup
