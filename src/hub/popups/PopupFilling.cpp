/*
 * Out-of-line helpers for FillingQueue: they write its two log lines and ask the popup queue how
 * many shows are still to come, so the template's header needs neither the logger nor the kit.
 */
#include "hub/popups/PopupFilling.h"

#include "base/Log.h"
#include "hub/popups/RewardKit.h"

namespace Velk::Popup {

using DEZoveDaz::Util::Log;

void LogDroppedFillings(const std::string& popupName, std::size_t dropped) {
    if (dropped > 0) {
        Log::Error(popupName + ": " + std::to_string(dropped) +
                   " filling step(s) of shows the queue dropped are dropped too");
    }
}

void LogMissingFilling(const std::string& popupName) {
    Log::Error("Need Update Data.. " + popupName + " shows its previous content");
}

int LaterShows(const std::string& popupName) {
    return Kit::QueuedShows(popupName);
}

}  // namespace Velk::Popup
