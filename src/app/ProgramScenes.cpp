#include "app/ProgramScenes.h"

#include "app/SaveFailureToast.h"

#include <cstdio>
#include <memory>

#include "engine/SceneManager.h"
#include "engine/World.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "hub/lists/ProgramAds.h"
#include "hub/scene/VelkScene.h"
#include "hub/scene/VelkSceneBuilder.h"
#include "match/scene/ZanpoSceneBuilder.h"
#include "playerdata/GameData.h"
#include "playerdata/GameSetting.h"
#include "playerdata/UserData.h"
#include "records/ZanpoGlobalValue.h"
#include "services/notifications/NotificationNotices.h"
#include "splash/SplashScene.h"
#include "splash/SplashSceneBuilder.h"

namespace Zanpo::App {

void PrepareTheGame(Runtime::World& world, bool atTheTable) {
    SaveFailureToast::Install(world);
    // The first save set-up of the process: the save store with its cloud hand-over and the start-up's
    // services (the remote settings' defaults come from the hub's settings table). The rules table of
    // "Sdb/Common" loaded here also gives the grade of the money for --scene table; each scene loads its
    // own tables again when it starts.
    Velk::VelkScene::RegisterTableTypes();
    DEZoveDaz::NewSdb::SdbManager::InitSdbManager({"Sdb/Common", "Sdb/Velk"});
    Splash::SplashScene::InitOnce();
    // Leaving the app schedules the reminders, coming back clears them.
    ZIDer::Notification::NotificationNotices::Ensure(world);
    if (atTheTable) {
        const auto setting = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Zanpo::Sdb::GameSetting>();
        const auto userData = DEZoveDaz::Data::GameDataManager2::GetData<Data::UserData>();
        if (setting && userData && userData->gameMoney) {
            int index = 0;
            Zanpo::ZanpoGlobalValue::curBettingInfo =
                setting->GetBettingInfoByYourMoney(*userData->gameMoney, index);
        }
    }
    Zanpo::Ads::InstallProgramAds(world);
    Zanpo::RegisterZanpoScene(world);
    Velk::RegisterVelkScene(world);
    Splash::RegisterSplashScene(world);
}

void PrintLoadedScenes(Runtime::World& world) {
    world.Scenes().AddLoadedListener([](const std::string& name) {
        std::printf("scene %s\n", name.c_str());
        std::fflush(stdout);
    });
}

}  // namespace Zanpo::App
