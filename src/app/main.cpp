// zanpo: the game's program. It reads the command line, opens the window (or draws offscreen with
// --headless) and runs the card table; --autoplay plays it by itself.
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <exception>
#include <random>
#include <string>
#include <vector>

#include "app/AutoplayRun.h"
#include "app/CommandLine.h"
#include "app/DemoScene.h"
#include "app/SaveFailureToast.h"
#include "base/EngineRandom.h"
#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/sdl/SdlApp.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "match/popups/InterstitialGate.h"
#include "match/scene/ZanpoScene.h"
#include "match/scene/ZanpoSceneBuilder.h"
#include "playerdata/GameData.h"
#include "playerdata/GameSetting.h"
#include "playerdata/UserData.h"
#include "records/ZanpoGlobalValue.h"

namespace {

// Until the hub exists, the card table is the program's only scene: the stake grade is the one the user's
// money allows, and leaving the table ends the program.
void PrepareTheTable(Runtime::World& world) {
    Zanpo::App::SaveFailureToast::Install(world);
    DEZoveDaz::Data::GameDataManager2::PreInit(std::make_shared<Data::UserData>(),
                                               std::make_shared<Data::GameData>());
    Zanpo::ZanpoScene::RegisterTableTypes();
    DEZoveDaz::NewSdb::SdbManager::InitSdbManager({"Sdb/Common"});
    const auto setting = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Zanpo::Sdb::GameSetting>();
    const auto userData = DEZoveDaz::Data::GameDataManager2::GetData<Data::UserData>();
    if (setting && userData && userData->gameMoney && !Zanpo::ZanpoGlobalValue::curBettingInfo) {
        int index = 0;
        Zanpo::ZanpoGlobalValue::curBettingInfo =
            setting->GetBettingInfoByYourMoney(*userData->gameMoney, index);
    }
    Zanpo::UI::Popup::InterstitialGate::SetGate([&world](bool afterGoVelkScene) {
        if (!afterGoVelkScene)
            return;
        if (world.Scenes().IsRegistered(Zanpo::SceneNames::VelkScene)) {
            world.Scenes().Load(Zanpo::SceneNames::VelkScene);
        } else {
            world.RequestQuit();
        }
    });
    Zanpo::RegisterZanpoScene(world);
}

}  // namespace

int main(int argc, char** argv) {
    using Zanpo::App::CommandLine;
    const CommandLine cmd = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!cmd.error.empty()) {
        std::fprintf(stderr, "zanpo: %s\n%s", cmd.error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (cmd.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    const std::string assetRoot = cmd.assets.empty() ? std::string(ZANPO_ASSET_DIR) : cmd.assets;
    if (const std::string why = CommandLine::CheckAssets(assetRoot); !why.empty()) {
        std::fprintf(stderr, "zanpo: %s\n", why.c_str());
        return cmd.assets.empty() ? 1 : 2;
    }
    try {
        Runtime::AudioSettings::SetPreferredBackend(cmd.headless ? Runtime::AudioBackendKind::Silent
                                                                 : Runtime::AudioBackendKind::Device);
        Runtime::Sdl::AppOptions options;
        options.title = "Zanpo";
        options.assetRoot = assetRoot;
        options.width = cmd.width;
        options.height = cmd.height;
        options.fullscreen = cmd.fullscreen;
        options.softwareRenderer = cmd.software;
        options.headless = cmd.headless;
        Runtime::Sdl::SdlApp app(options);
        Runtime::Tweens::Init();
        // Every run draws its own opponents and decks; the seeded streams of a game are seeded from it.
        DEZoveDaz::Util::EngineRandom::Seed((static_cast<std::uint64_t>(std::random_device{}()) << 32) ^
                                            static_cast<std::uint64_t>(std::time(nullptr)));
        DEZoveDaz::NewSdb::SdbManager::SetAssetRoot(options.assetRoot);
        Runtime::World& world = app.world();
        Zanpo::App::AutoplayRun* autoplay = nullptr;
        if (cmd.scene == "table") {
            PrepareTheTable(world);
            if (cmd.autoplay) {
                Runtime::GameObject& driver = world.CreateObject("AutoplayRun");
                world.DontDestroyOnLoad(driver);
                autoplay = &driver.AddComponent<Zanpo::App::AutoplayRun>();
                autoplay->gamesToPlay = cmd.games;
            }
            world.Scenes().Load(Zanpo::SceneNames::ZanpoScene);
        } else {
            Zanpo::App::RegisterDemoScene(world, {cmd.scene == "popups"});
            world.Scenes().Load(Zanpo::App::kDemoScene);
        }
        const int rc = app.Run(cmd.frames, cmd.screenshot);
        if (autoplay != nullptr && cmd.games > 0) {
            Zanpo::App::AutoplayTally tally = autoplay->tally;
            Zanpo::App::AutoplayRun::SavedMoney(tally.moneyAfter);
            std::printf("%s\n", tally.SummaryLine().c_str());
        }
        return rc;
    } catch (const std::exception& e) {
        DEZoveDaz::Util::Log::Error(std::string("zanpo: ") + e.what());
        return 1;
    }
}
