/*
 * Sets up cross promotion for tests without a network or a window: promotion files go into a
 * temporary folder, and a headless World points the storage, app info, image decoder, page opener
 * and random source at test-made ones. A test writes its files through StorageFolder, scripts the
 * random answers, then calls RunPass, which starts the manager's routine and steps the world until
 * the downloads are done. The links that the views open are recorded in opener. The files have to
 * be written before the pass starts.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/EngineRandom.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/sdl/SpriteImage.h"
#include "platform/video/TestVideo.h"
#include "platform/web/AppInfo.h"
#include "platform/web/ImageDecoder.h"
#include "platform/web/TestPng.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebTestSupport.h"
#include "platform/web/sdl/SdlPngDecoder.h"
#include "services/crosspromotion/CrossPromotionViews.h"
#include "services/crosspromotion/NewCrossPromotionManager.h"
#include "services/crosspromotion/NewCrossPromotionUtil.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace CrossPromoTest {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// A local folder standing in for the promotion storage (the folder source reads it through file:///).
class StorageFolder {
public:
    explicit StorageFolder(std::filesystem::path root) : root_(std::move(root)) {
        std::filesystem::create_directories(root_);
    }
    std::string Base() const { return "file://" + root_.string() + "/"; }
    const std::filesystem::path& Root() const { return root_; }

    void Write(const std::string& relative, const Bytes& bytes) const {
        const auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void Write(const std::string& relative, const std::string& text) const { Write(relative, ToBytes(text)); }
    void List(const std::string& myApp, const std::string& text) const {
        Write("app_list/" + myApp + "/promote_list.txt", text);
    }
    // Every file of one app in one section; an empty text leaves that file out.
    struct App {
        Bytes content;        // content.png or content.mp4
        Bytes appIcon;        // app_icon.png
        Bytes bannerBg;       // banner_bg.png
        std::string appName;  // app_name.txt
        std::string playColor;
        std::string appLink;
    };
    // The folder and the name of the content file both follow from the section: banner_video and
    // app a give res/banner_video/a/content.mp4, a section without video gives content.png. An
    // empty field skips its write and does not delete a file from an earlier call.
    void WriteApp(const std::string& section, const std::string& name, const App& app) const {
        const std::string folder = "res/" + section + "/" + name + "/";
        const bool video = section == "video" || section == "banner_video";
        if (!app.content.empty()) {
            Write(folder + (video ? "content.mp4" : "content.png"), app.content);
        }
        if (!app.appIcon.empty()) {
            Write(folder + "app_icon.png", app.appIcon);
        }
        if (!app.bannerBg.empty()) {
            Write(folder + "banner_bg.png", app.bannerBg);
        }
        if (!app.appName.empty()) {
            Write(folder + "app_name.txt", app.appName);
        }
        if (!app.playColor.empty()) {
            Write(folder + "play_color.txt", app.playColor);
        }
        if (!app.appLink.empty()) {
            Write(folder + "app_link.txt", app.appLink);
        }
    }

private:
    std::filesystem::path root_;
};

// The engine random with answers given in order (each clamped into its range), then the lowest.
class ScriptedRandom final : public DEZoveDaz::Util::RandomSource {
public:
    std::vector<int> answers;
    // Uses up one answer per call. With 7 next, Range(0, 3) gives min(7, 2) = 2. The lower bound
    // is applied last, so an empty range such as (2, 2) gives 2 and not 1.
    int Range(int minInclusive, int maxExclusive) override {
        int v = minInclusive;
        if (!answers.empty()) {
            v = answers.front();
            answers.erase(answers.begin());
        }
        return std::max(minInclusive, std::min(v, maxExclusive - 1));
    }
    // Draws of floats use up no answer, so the script lists just the int draws.
    float Range(float minInclusive, float) override { return minInclusive; }
    float Value() override { return 0; }
};

// H.264 MP4s of a few coloured frames (both sides even), made at test time.
inline Bytes ColourVideo(int width, int height, int frames, int framesPerSecond = 10) {
    std::vector<WebTest::Rgba> colours;
    for (int i = 0; i < frames; ++i) {
        // Each frame differs from the one before in its red: 60, 120, 180, 240. The cast keeps 8
        // bits, so the fifth frame gets 300 - 256 = 44.
        colours.push_back({static_cast<std::uint8_t>(60 + 60 * i), 40, 90, 255});
    }
    return VideoTest::ColourMp4(width, height, framesPerSecond, colours);
}

// The Android link stands first and the iOS one second, one to a line, with no newline after the
// last.
inline const std::string kLinks =
    "https://play.example/store/apps/details?id=com.example.hwatu\n"
    "https://apps.example/app/id123456";

// A headless world with the storage, the data folder, the picture decoder, a recording page opener,
// the four views on a canvas and the manager set to download every kind.
struct World {
    // Members are built from top to bottom and destroyed in reverse, and the order is needed: each
    // object comes before the scope that installs it, all of these before the harness, then the
    // canvas, the views and last the manager, which refers to the views. The world is thus torn
    // down while its services are still installed.
    Platform::Web::Sdl::SdlPngDecoder decoder;
    Platform::Web::ScopedImageDecoder installedDecoder{decoder};
    ZanpoTest::TempFolder temp;
    StorageFolder storage{temp / "storage"};
    std::filesystem::path dataFolder = temp / "data";
    Platform::ScopedAppInfo app{Values(dataFolder)};
    NewCrossPromotion::Util::ScopedCrossPromotionStorage store{Storage(storage.Base())};
    Platform::RecordingWebPageOpener opener;
    Platform::ScopedWebPageOpener installedOpener{opener};
    ScriptedRandom random;
    DEZoveDaz::Util::ScopedRandomSource installedRandom{random};
    Runtime::Harness h;
    Runtime::GameObject& canvas = MakeCanvas();
    NewCrossPromotion::CrossIntersitial& inter =
        NewCrossPromotion::BuildCrossIntersitial(h.world(), canvas.transform());
    NewCrossPromotion::CrossVideo& video = NewCrossPromotion::BuildCrossVideo(h.world(), canvas.transform());
    NewCrossPromotion::BannerVideo& bannerVideo =
        NewCrossPromotion::BuildBannerVideo(h.world(), canvas.transform());
    NewCrossPromotion::CrossBanner& banner =
        NewCrossPromotion::BuildCrossBanner(h.world(), canvas.transform());
    NewCrossPromotion::NewCrossPromotionManager& manager = MakeManager();

    explicit World(Runtime::Vector2 screen = {1920, 1080}) : h(Options(screen)) {}

    // The language has to match Storage(), which fills in just the korean address. Android as the
    // platform makes the views open the Android link unless a test installs other values.
    static Platform::AppInfoValues Values(const std::filesystem::path& data) {
        Platform::AppInfoValues v;
        v.persistentDataPath = data;
        v.language = Platform::SystemLanguage::Korean;
        v.productName = "Zanpo";
        v.platform = Platform::RuntimePlatform::Android;
        return v;
    }
    static NewCrossPromotion::Util::CrossPromotionStorage Storage(const std::string& base) {
        NewCrossPromotion::Util::CrossPromotionStorage s;
        s.korean = base;
        return s;
    }
    static Runtime::HarnessOptions Options(Runtime::Vector2 screen) {
        Runtime::HarnessOptions o;
        o.screenSize = screen;
        o.assetRoot = std::string(ZANPO_SOURCE_DIR) + "/assets";
        return o;
    }
    // The image loaders are registered before anything is built on the canvas, so a view can load
    // its pictures as soon as it is made.
    Runtime::GameObject& MakeCanvas() {
        Runtime::Sdl::RegisterImageLoaders(h.world().Resources());
        Runtime::GameObject& c = h.world().CreateUiObject("Canvas");
        c.AddComponent<Runtime::Canvas>();
        c.AddComponent<Runtime::CanvasScaler>();
        return c;
    }
    NewCrossPromotion::NewCrossPromotionManager& MakeManager() {
        auto& m = *NewCrossPromotion::NewCrossPromotionManager::Instance();
        m.downInter = m.downVideo = m.downBanner = m.downBannerIcon = m.downBannerVideo = true;
        m.crossIntersitial = Runtime::Ref<NewCrossPromotion::CrossIntersitial>(&inter);
        m.crossVideo = Runtime::Ref<NewCrossPromotion::CrossVideo>(&video);
        m.bannerVideo = Runtime::Ref<NewCrossPromotion::BannerVideo>(&bannerVideo);
        // Steps after the flags and views are set, so the manager finds them in this frame.
        h.Step();
        return m;
    }

    // Runs the whole pass as a routine of the manager and steps until it is done.
    bool RunPass(bool interShow = false, bool videoShow = true, bool bannerVideoShow = false) {
        manager.StartRoutine(manager.InitNewCrossPromotionManager(interShow, videoShow, bannerVideoShow));
        // The result is that of the wait, so a test has to check it before it relies on the
        // downloads.
        return WebTest::StepUntilReal(h, [&] { return manager.IsDownDone(); });
    }
    bool StepUntil(const std::function<bool()>& condition) { return WebTest::StepUntilReal(h, condition); }
};

}  // namespace CrossPromoTest
