// zanpo: the game's program. It reads the command line, opens the window (or draws offscreen with
// --headless) and runs the first scene.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DemoScene.h"
#include "base/Log.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "engine/audio/AudioSystem.h"
#include "engine/sdl/SdlApp.h"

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
    try {
        Runtime::AudioSettings::SetPreferredBackend(cmd.headless ? Runtime::AudioBackendKind::Silent
                                                                 : Runtime::AudioBackendKind::Device);
        Runtime::Sdl::AppOptions options;
        options.title = "Zanpo";
        options.assetRoot = cmd.assets.empty() ? std::string(ZANPO_ASSET_DIR) : cmd.assets;
        options.width = cmd.width;
        options.height = cmd.height;
        options.fullscreen = cmd.fullscreen;
        options.softwareRenderer = cmd.software;
        options.headless = cmd.headless;
        Runtime::Sdl::SdlApp app(options);
        Runtime::Tweens::Init();
        Zanpo::App::RegisterDemoScene(app.world(), {cmd.scene == "popups"});
        app.world().Scenes().Load(Zanpo::App::kDemoScene);
        return app.Run(cmd.frames, cmd.screenshot);
    } catch (const std::exception& e) {
        DEZoveDaz::Util::Log::Error(std::string("zanpo: ") + e.what());
        return 1;
    }
}
