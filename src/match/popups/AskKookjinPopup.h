#pragma once

#include "match/popups/YesNoPopup.h"

namespace Zanpo::UI::Popup {

// Does the kookjin card count as a double pee? Shown by the match driver with no data. Yes, No, the back
// key (No) and the time-out (No, after GameSetting.popupWaitMaxSec once shown) write one KookjinData
// into GameUtil::CurKookjinData per showing.
class AskKookjinPopup : public YesNoPopup {
public:
    void ShowWill() override;

private:
    void WriteAnswer(bool isUsingKookjin) override;
};

}  // namespace Zanpo::UI::Popup
