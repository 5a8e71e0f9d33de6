/*
 * Gives the match popups their common time limit, from the rules table or the fallback, and a
 * routine that waits it out.
 */
#include "match/popups/MatchPopupSettings.h"

#include "base/Log.h"
#include "engine/Time.h"
#include "foundation/staticdata/SdbManager.h"
#include "playerdata/GameSetting.h"

namespace Zanpo::UI::Popup {

float PopupWaitMaxSec() {
    if (auto setting = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Zanpo::Sdb::GameSetting>()) {
        return setting->popupWaitMaxSec;
    }
    DEZoveDaz::Util::Log::Error("Match popups: GameSetting is not registered; the popup waits 10 s");
    return kFallbackPopupWaitMaxSec;
}

Runtime::Routine WaitPopupWaitMaxSec() {
    const float limit = PopupWaitMaxSec();
    float elapsed = 0.0f;
    // The limit is read once, before the loop. As the comparison includes equality, even a limit
    // of 0 waits one frame.
    while (elapsed <= limit) {
        elapsed += Runtime::Time::DeltaTime();
        co_await Runtime::NextFrame();
    }
}

}  // namespace Zanpo::UI::Popup
