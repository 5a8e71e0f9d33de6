// zanpo: the game's program. It reads the command line, opens the window (or draws offscreen with
// --headless) and runs the start-up scene, the hub and the card table; --autoplay plays them by itself.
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
#include "app/ProgramScenes.h"
#include "base/EngineRandom.h"
#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/sdl/SdlApp.h"
#include "foundation/staticdata/SdbManager.h"
#include "match/scene/ZanpoScene.h"
#include "platform/web/sdl/SdlPngDecoder.h"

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
        // Downloaded pictures (the promotion of the maker's other apps) are PNGs.
        Platform::Web::Sdl::InstallPngDecoder();
        // Every run draws its own opponents and decks; the seeded streams of a game are seeded from it.
        DEZoveDaz::Util::EngineRandom::Seed((static_cast<std::uint64_t>(std::random_device{}()) << 32) ^
                                            static_cast<std::uint64_t>(std::time(nullptr)));
        DEZoveDaz::NewSdb::SdbManager::SetAssetRoot(options.assetRoot);
        Runtime::World& world = app.world();
        Zanpo::App::AutoplayRun* autoplay = nullptr;
        if (cmd.scene == "splash" || cmd.scene == "hub" || cmd.scene == "table") {
            Zanpo::App::PrepareTheGame(world, cmd.scene == "table");
            if (cmd.autoplay) {
                Zanpo::App::PrintLoadedScenes(world);
                Runtime::GameObject& driver = world.CreateObject("AutoplayRun");
                world.DontDestroyOnLoad(driver);
                autoplay = &driver.AddComponent<Zanpo::App::AutoplayRun>();
                autoplay->gamesToPlay = cmd.games;
                // The money of the save as the program found it, before the hub settles a game left at
                // the table.
                autoplay->tally.sawMoneyBefore =
                    Zanpo::App::AutoplayRun::SavedMoney(autoplay->tally.moneyBefore);
            }
            world.Scenes().Load(cmd.scene == "splash" ? Zanpo::SceneNames::SplashScene
                                : cmd.scene == "hub"  ? Zanpo::SceneNames::VelkScene
                                                      : Zanpo::SceneNames::ZanpoScene);
        } else {
            Zanpo::App::RegisterDemoScene(world, {cmd.scene == "popups"});
            world.Scenes().Load(Zanpo::App::kDemoScene);
        }
        const int rc = app.Run(cmd.frames, cmd.screenshot);
        if (autoplay != nullptr && cmd.games > 0) {
            Zanpo::App::AutoplayTally tally = autoplay->tally;
            Zanpo::App::AutoplayRun::SavedMoney(tally.moneyAfter);
            std::printf("%s\n", tally.SummaryLine().c_str());
            if (rc == 0 && autoplay->ranOutOfMoney)
                return 3;
        }
        return rc;
    } catch (const std::exception& e) {
        DEZoveDaz::Util::Log::Error(std::string("zanpo: ") + e.what());
        return 1;
    }
}
