/*
 * Looks up the shared resources table for the boards and banners; a failed lookup is logged but
 * still returned as an empty pointer, which callers must test before use.
 */
#include "table/mission/MissionWidgets.h"

#include "base/Log.h"
#include "foundation/staticdata/SdbManager.h"
#include "table/staticdata/ZanpoGameResources.h"

namespace Zanpo::Ingame::Widgets {

std::shared_ptr<Sdb::ZanpoGameResources> GameResourcesOrError(const char* who) {
    auto resources = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Sdb::ZanpoGameResources>();
    if (!resources) {
        DEZoveDaz::Util::Log::Error(std::string(who) + ": ZanpoGameResources is not loaded");
    }
    return resources;
}

}  // namespace Zanpo::Ingame::Widgets
