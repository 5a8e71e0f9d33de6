#pragma once

#include "engine/Routine.h"
#include "foundation/ui/PopupBase.h"

namespace Zanpo::UI::Popup {

// Does the kookjin card count as a double pee? Shown by the match driver with no data. Yes, No, the back
// key (No) and the time-out (No, after GameSetting.popupWaitMaxSec once shown) write one KookjinData
// into GameUtil::CurKookjinData per showing.
class AskKookjinPopup : public DEZoveDaz::UI::PopupBase {
public:
    void ShowWill() override;
    void ShowDone() override;
    void OnPressedBackKey() override;
    void OnPressedYes();
    void OnPressedNo();

    bool IsSelected() const { return _isSelected; }

private:
    void SendResultToServer(bool isUsingKookjin);
    Runtime::Routine WaitingForSelect();

    bool _isSelected = false;
    Runtime::RoutineHandle _waitRoutine;
};

}  // namespace Zanpo::UI::Popup
