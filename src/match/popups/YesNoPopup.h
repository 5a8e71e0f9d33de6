#pragma once

#include "engine/Routine.h"
#include "foundation/ui/PopupBase.h"

namespace Zanpo::UI::Popup {

// A yes-or-no question of the match answered once per showing: Yes, No, the back key (No) and the
// time-out (No, after GameSetting.popupWaitMaxSec once shown). The first answer stops the time-out,
// hides the popup (known to the popup queue by its class name) and goes to WriteAnswer; the later ones
// do nothing.
class YesNoPopup : public DEZoveDaz::UI::PopupBase {
public:
    void ShowDone() override;
    void OnPressedBackKey() override;
    void OnPressedYes();
    void OnPressedNo();

    bool IsSelected() const { return _isSelected; }

protected:
    // Writes the showing's answer into its slot.
    virtual void WriteAnswer(bool yes) = 0;

    bool _isSelected = false;  // the showing is answered; cleared when the next question comes

private:
    void Answer(bool yes);
    Runtime::Routine WaitingForSelect();

    Runtime::RoutineHandle _waitRoutine;
};

}  // namespace Zanpo::UI::Popup
