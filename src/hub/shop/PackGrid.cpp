/*
 * Fetches the tables a pack grid is built from and resets its scroll view once the list has
 * changed.
 */
#include "hub/shop/PackGrid.h"

#include "base/Log.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "playerdata/UserData.h"

namespace Velk::Popup::PackGrid {

Tables Take(const std::string& owner, const std::string& what) {
    Tables t;
    t.setting = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
    t.resources = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Velk::Sdb::VelkGameResources>();
    // A failure is only logged and the tables are returned as they are, so callers must test
    // setting themselves.
    if (!t.setting || !DEZoveDaz::Data::GameDataManager2::GetData<Data::UserData>()) {
        DEZoveDaz::Util::Log::Error(
            owner + ": " +
            (!t.setting ? "the hub settings table (VelkSetting) is not loaded" : "no save record is held") +
            "; no " + what + " can be shown or granted");
    }
    return t;
}

void Rebind(Runtime::RecyclingGridScrollView* grid, int count) {
    if (grid == nullptr) {
        return;
    }
    // Stopped first, so a running fling cannot carry the grid away from its start.
    grid->StopMovement();
    grid->SetItemCount(count);
    grid->ScrollToNormalized(0.0f);
    grid->RefreshVisibleCells();
}

}  // namespace Velk::Popup::PackGrid
