#pragma once

#include "engine/Routine.h"

namespace Zanpo::UI::Popup {

// Seconds a match popup waits for the user before it answers by itself (GameSetting.popupWaitMaxSec).
// Without the rules table the error is logged and kFallbackPopupWaitMaxSec is used, so a question
// never stays open for ever.
inline constexpr float kFallbackPopupWaitMaxSec = 10.0f;
float PopupWaitMaxSec();
// Waits PopupWaitMaxSec() of game time, summed frame by frame: it ends in the first frame that starts
// past the limit, the frame a waiting question answers by itself.
Runtime::Routine WaitPopupWaitMaxSec();

}  // namespace Zanpo::UI::Popup
