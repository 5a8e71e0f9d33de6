#pragma once

namespace Zanpo::UI::Popup {

// Seconds a match popup waits for the user before it answers by itself (GameSetting.popupWaitMaxSec).
// Without the rules table the error is logged and kFallbackPopupWaitMaxSec is used, so a question
// never stays open for ever.
inline constexpr float kFallbackPopupWaitMaxSec = 10.0f;
float PopupWaitMaxSec();

}  // namespace Zanpo::UI::Popup
