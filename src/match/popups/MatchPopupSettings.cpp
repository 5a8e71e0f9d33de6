#include "match/popups/MatchPopupSettings.h"

#include "base/Log.h"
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

}  // namespace Zanpo::UI::Popup
