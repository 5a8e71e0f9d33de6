/*
 * Tests the four promotion views by binding hand-made models to them, with no download pass, and
 * then stepping, tapping and reading the widgets. Taps go through the canvas of the World, and its
 * opener records the links. Pulse, slide and bounce run on stepped time and are checked at fixed
 * moments, while a video is prepared in real time, so a test waits for the view to show before it
 * goes on. The second fixture uses a smaller screen; three of its tests compare the scene tree
 * with a stored text, and two of those a captured picture as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Button.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/OffscreenView.h"
#include "services/crosspromotion/CrossPromotionTestSupport.h"
#include "services/crosspromotion/CrossPromotionViewKit.h"
#include "support/Golden.h"
#include "support/GoldenImage.h"

namespace {

using namespace NewCrossPromotion;
using CrossPromoTest::Bytes;

const std::string kAnd = "https://play.example/store/apps/details?id=com.example.hwatu";
const std::string kIos = "https://apps.example/app/id123456";

// Our own promotion picture: an evening sky over two hills, a sun and a row of cards.
// A little promotion picture: an evening sky, a moon, hills and four cards.
WebTest::Rgba PromoPixel(int x, int y, int w, int h) {
    {
        // Positions are taken as fractions of the size, so the picture looks the same at 64 x 36
        // and at 1280 x 720. y grows downwards, and what is drawn later covers what came before:
        // sky, disc, two hills, cards.
        const float fy = static_cast<float>(y) / h;
        const float fx = static_cast<float>(x) / w;
        WebTest::Rgba c{static_cast<std::uint8_t>(40 + 150 * fy), static_cast<std::uint8_t>(30 + 60 * fy),
                        static_cast<std::uint8_t>(110 - 50 * fy), 255};
        const float sx = fx - 0.72f, sy = fy - 0.32f;
        // The factor 3.2 is close to (16/9) squared, which makes the disc round in a 16:9 picture:
        // at 1280 x 720 it reaches about 78 pixels sideways and 79 up and down.
        if (sx * sx * 3.2f + sy * sy < 0.012f) {
            c = {250, 206, 90, 255};
        }
        if (fy > 0.68f + 0.08f * std::sin(fx * 7.0f)) {
            c = {46, 96, 64, 255};
        }
        if (fy > 0.80f + 0.05f * std::sin(fx * 11.0f + 1.0f)) {
            c = {28, 66, 44, 255};
        }
        for (int card = 0; card < 4; ++card) {
            const float left = 0.12f + 0.1f * card;
            if (fx > left && fx < left + 0.075f && fy > 0.38f - 0.02f * card && fy < 0.62f - 0.02f * card) {
                c = card % 2 == 0 ? WebTest::Rgba{208, 49, 45, 255} : WebTest::Rgba{246, 239, 220, 255};
            }
        }
        return c;
    }
}

Bytes PromoPicture(int w, int h) {
    return WebTest::MakePngOf(w, h, [w, h](int x, int y) { return PromoPixel(x, y, w, h); });
}

// The same picture as the frames of an MP4.
std::vector<WebTest::Rgba> PromoPixels(int w, int h) {
    std::vector<WebTest::Rgba> pixels;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            pixels.push_back(PromoPixel(x, y, w, h));
        }
    }
    return pixels;
}

std::shared_ptr<Runtime::Sprite> Picture(const Bytes& png, const std::string& name) {
    return Platform::Web::ImageDecoding::Decode(png, name, nullptr);
}

class CrossPromotionViewsTest : public ::testing::Test {
protected:
    CrossPromoTest::World w;
    ZanpoTest::LogCapture log;

    // A model complete enough to show. The tags in the name let a test see that they appear as
    // plain text, and the colour code is written without a leading #.
    std::shared_ptr<InterModel> Inter(const std::string& colour = "ff3366") {
        auto m = std::make_shared<InterModel>();
        m->content = Picture(PromoPicture(64, 36), "content");
        m->appName = "화투 타이쿤 <color=#ff0000>!</color>";
        m->playColorCode = colour;
        m->andLink = kAnd;
        m->iosLink = kIos;
        return m;
    }
    // The view takes a path, so the bytes are written to the data folder first. The file name is
    // fixed: a second call in a test replaces the file of the first.
    std::shared_ptr<VideoModel> Video(const Bytes& file) {
        auto m = std::make_shared<VideoModel>();
        std::filesystem::create_directories(w.dataFolder);
        std::ofstream(w.dataFolder / "crossVideo.mp4", std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        m->videoPath = (w.dataFolder / "crossVideo.mp4").string();
        m->appName = "고스톱 마스터";
        m->playColorCode = "33cc99";
        m->andLink = kAnd;
        m->iosLink = kIos;
        return m;
    }
    float PulseScale(const Runtime::Transform& t) const { return t.LocalScale().x; }
};

TEST_F(CrossPromotionViewsTest, TheInterstitialShowsOnlyACompleteModelAndOpensTheAppPage) {
    CrossIntersitial& view = w.inter;
    auto incomplete = Inter();
    // One missing link is enough: the view then stays hidden both at binding with show set and at
    // a later ShowIntersitial.
    incomplete->iosLink.clear();
    view.BindResources(incomplete, true);
    EXPECT_FALSE(view.gameObject().activeSelf());
    view.ShowIntersitial();
    EXPECT_FALSE(view.gameObject().activeSelf());
    EXPECT_EQ(log.Count("IsDownDone: false", false), 1);

    view.BindResources(Inter(), true);
    w.h.Step();
    EXPECT_TRUE(view.gameObject().activeInHierarchy());
    EXPECT_EQ(view._contentImage->rectTransform()->SizeDelta(), (Runtime::Vector2{64, 36})) << "native size";
    ASSERT_NE(view._closeImage->sprite(), nullptr);
    EXPECT_EQ(view._closeImage->sprite()->name(), "btn_close");
    EXPECT_EQ(view._closeImage->rectTransform()->SizeDelta(), (Runtime::Vector2{96, 96}));
    EXPECT_EQ(view.appNameText->text(), "화투 타이쿤 <color=#ff0000>!</color>");
    EXPECT_FALSE(view.appNameText->supportRichText()) << "a downloaded name is never read as tags";
    EXPECT_EQ(view.playButtonImage->color(), (Runtime::Color{1.0f, 0.2f, 0.4f, 1.0f}));

    // The play button breathes between 1 and 0.95.
    const Runtime::Transform& play = *view._playButtonTrs;
    // 0.4 s down and 0.4 s up again. One frame was stepped already, so the moments are a little
    // off the turning points, which the tolerance allows for.
    w.h.StepSeconds(0.4);
    EXPECT_NEAR(PulseScale(play), 0.95f, 0.002f);
    w.h.StepSeconds(0.4);
    EXPECT_NEAR(PulseScale(play), 1.0f, 0.002f);

    ASSERT_TRUE(w.h.Tap("Canvas/CrossIntersitial/Content"));
    ASSERT_TRUE(w.h.Tap("Canvas/CrossIntersitial/PlayButton"));
    EXPECT_EQ(w.opener.opened, (std::vector<std::string>{kAnd, kAnd}));
    {
        // The platform is read at the press, not at binding: the same bound model now opens the
        // iOS link. The inner scope ends the change, so the rest runs as Android again.
        Platform::AppInfoValues ios;
        ios.platform = Platform::RuntimePlatform::IPhonePlayer;
        Platform::ScopedAppInfo onIos(ios);
        ASSERT_TRUE(w.h.Tap("Canvas/CrossIntersitial/Content"));
        EXPECT_EQ(w.opener.opened.back(), kIos);
    }

    w.h.StepSeconds(0.2);
    ASSERT_TRUE(w.h.Tap("Canvas/CrossIntersitial/CloseButton"));
    EXPECT_FALSE(view.gameObject().activeSelf());
    const float stopped = PulseScale(play);
    w.h.StepSeconds(0.3);
    EXPECT_EQ(PulseScale(play), stopped) << "the pulse stops with the close";
    view.ShowIntersitial();
    EXPECT_TRUE(view.gameObject().activeSelf());
    EXPECT_EQ(PulseScale(play), 1.0f) << "a new pulse starts at scale 1";
}

TEST_F(CrossPromotionViewsTest, APlayColourThatIsNoHtmlColourLeavesTheButtonsColour) {
    // Read before any model is bound, since a rejected code has to leave this colour in place. The
    // loop tries non-hex digits, a trailing newline, an empty code and a colour name.
    const Runtime::Color before = w.inter.playButtonImage->color();
    for (const char* code : {"zz00ff", "ff3366\n", "", "red"}) {
        w.inter.BindResources(Inter(code), false);
        EXPECT_EQ(w.inter.playButtonImage->color(), before) << code;
    }
    // The short form doubles each digit: 0a0 stands for 00aa00, so green is 170 / 255. It comes
    // last because the button no longer has its first colour afterwards.
    w.inter.BindResources(Inter("0a0"), false);
    EXPECT_EQ(w.inter.playButtonImage->color(), (Runtime::Color{0, 0xaa / 255.0f, 0, 1}));
}

TEST_F(CrossPromotionViewsTest, TheVideoShowsOncePreparedPausesOnCloseAndPlaysOnFromThere) {
    CrossVideo& view = w.video;
    // 4 frames at 4 a second make a clip of 1 s. Preparing takes a while, so right after binding
    // the view is not active and lets touches through.
    view.BindResources(Video(CrossPromoTest::ColourVideo(8, 8, 4, 4)), true);
    EXPECT_FALSE(view.IsActive());
    EXPECT_FALSE(view._group->blocksRaycasts());
    ASSERT_TRUE(w.StepUntil([&] { return view.IsActive(); }));
    Platform::Video::VideoPlayer& player = *view._videoPlayer;
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(view._rawImage->sprite(), player.texture());
    EXPECT_TRUE(view._group->interactable());
    EXPECT_EQ(view.appNameText->text(), "고스톱 마스터");
    EXPECT_EQ(view._playButtonImage->color(), (Runtime::Color{0.2f, 0.8f, 0.6f, 1.0f}));
    EXPECT_EQ(view._closeImage->sprite()->name(), "btn_close");
    EXPECT_GT(log.Count("IS PREARED: false"), 0);

    ASSERT_TRUE(w.h.Tap("Canvas/CrossVideo/TouchArea"));
    ASSERT_TRUE(w.h.Tap("Canvas/CrossVideo/PlayButton"));
    EXPECT_EQ(w.opener.opened, (std::vector<std::string>{kAnd, kAnd}));

    w.h.StepSeconds(0.3);
    const double at = player.time();
    // The close button turns its own group off, so the tap is sent to its place.
    w.h.TapAt(view._closeImage->rectTransform()->WorldRect().Center());
    EXPECT_FALSE(view.IsActive());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(w.h.Tap("Canvas/CrossVideo/TouchArea")) << "a closed video takes no touches";
    w.h.StepSeconds(1.0);
    w.video.StartRoutine(view.PlayVideo(false));
    EXPECT_TRUE(view.IsActive());
    EXPECT_TRUE(player.isPlaying());
    w.h.Step();
    // One frame after playing on, the time lies just past the saved one. A start from 0 would fail
    // the first of these checks, a jump ahead the second.
    EXPECT_GT(player.time(), at);
    EXPECT_LT(player.time(), at + 0.1) << "plays on from where it was closed";
}

TEST_F(CrossPromotionViewsTest, AVideoThatNeverPreparesKeepsBeingCheckedAndShowsNothing) {
    const Bytes video = CrossPromoTest::ColourVideo(8, 8, 4);
    // Half a file cannot be prepared. Video() writes it to disk, and the banner video below is
    // pointed at the same path, so this call has to come first.
    w.video.BindResources(Video(Bytes(video.begin(), video.begin() + static_cast<long>(video.size() / 2))),
                          true);
    w.bannerVideo.BindResources(std::make_shared<BannerVideoModel>(BannerVideoModel{
                                    (w.dataFolder / "crossVideo.mp4").string(), kAnd, kIos, "B"}),
                                true);
    ASSERT_TRUE(w.StepUntil([&] { return !w.video._videoPlayer->error().empty(); }));
    // Counting starts once the error is there, so the checks logged while the file was being
    // opened are left out.
    log.Clear();
    w.h.StepSeconds(3.0);
    EXPECT_FALSE(w.video.IsActive());
    EXPECT_EQ(w.bannerVideo._group->alpha(), 0.0f);
    // Every 0.1 s for the full-screen video, every second for the banner video; a wait ends in the
    // first frame at or after its time.
    const double frame = w.h.FrameSeconds();
    // With frames of 1/64 s, 0.1 s takes 7 frames or 0.109 s, which fits 27 times into 3 s; with
    // the 3 checks of the banner video that makes 30. One more or less is allowed because the
    // waits were already under way when the log was cleared.
    const int expected =
        static_cast<int>(3.0 / (std::ceil(0.1 / frame) * frame)) + static_cast<int>(3.0 / 1.0);
    const int checks = log.Count("IS PREARED: false");
    EXPECT_GE(checks, expected - 1);
    EXPECT_LE(checks, expected + 1);
    w.video.OnPressedCloseButton();
    EXPECT_FALSE(w.video.IsActive()) << "a closed video view lets the back key pass on";
}

TEST_F(CrossPromotionViewsTest, TheBannerVideoShowsHidesAndPausesByItsGroup) {
    BannerVideo& view = w.bannerVideo;
    auto model = std::make_shared<BannerVideoModel>();
    model->videoPath = Video(CrossPromoTest::ColourVideo(8, 8, 2))->videoPath;
    model->appName = "포커 스타";
    model->andLink = kAnd;
    model->iosLink = kIos;
    view.BindResources(model, false);
    w.video.StartRoutine(view.PlayVideo(false));
    EXPECT_EQ(view._group->alpha(), 0.0f) << "not prepared yet: not shown";
    w.bannerVideo.StartRoutine(view.PlayVideo(true));
    ASSERT_TRUE(w.StepUntil([&] { return view._group->alpha() > 0; }));
    EXPECT_TRUE(view._videoPlayer->isPlaying());
    EXPECT_EQ(view.appNameText->text(), "포커 스타");
    ASSERT_TRUE(w.h.Tap("Canvas/BannerVideo/TouchArea"));
    EXPECT_EQ(w.opener.opened, std::vector<std::string>{kAnd});
    // The two ways to hide differ in the player: ShowBefore leaves it running behind the hidden
    // group, HideAndPauseVideo stops it too.
    view.ShowBefore();
    EXPECT_EQ(view._group->alpha(), 0.0f);
    EXPECT_TRUE(view._videoPlayer->isPlaying()) << "ShowBefore only hides";
    w.bannerVideo.StartRoutine(view.PlayVideo(false));
    view.HideAndPauseVideo();
    EXPECT_EQ(view._group->alpha(), 0.0f);
    EXPECT_FALSE(view._videoPlayer->isPlaying());
}

TEST_F(CrossPromotionViewsTest, TheBannerSlidesInAndItsIconBouncesUntilTheViewIsDisabled) {
    CrossBanner& banner = w.banner;
    auto model = std::make_shared<BannerModel>();
    model->bannerBg = Picture(WebTest::MakePng(640, 160, {30, 60, 120, 255}), "banner_bg");
    model->appIcon = Picture(WebTest::MakePng(120, 120, {250, 200, 60, 255}), "app_icon");
    model->andLink = kAnd;
    model->iosLink = kIos;
    banner.BindResources(model);
    EXPECT_EQ(banner.gameObject().rectTransform()->SizeDelta(), (Runtime::Vector2{640, 160}));
    EXPECT_EQ(banner._appIcon->rectTransform()->SizeDelta(), (Runtime::Vector2{120, 120}));
    banner.gameObject().rectTransform()->SetAnchoredPosition({300, 150});
    // The first call stores (300, 150) as the home position and turns the object on. The second,
    // made after a move to (10, 10), goes back to the stored place instead of storing the new one.
    banner.SetPrePosition();
    EXPECT_TRUE(banner.gameObject().activeSelf());
    banner.gameObject().rectTransform()->SetAnchoredPosition({10, 10});
    banner.SetPrePosition();
    Runtime::RectTransform& rect = *banner.gameObject().rectTransform();
    EXPECT_EQ(rect.AnchoredPosition(), (Runtime::Vector2{300, 150}))
        << "back home, remembered the first time";
    const Runtime::Transform& icon = banner._appIcon->transform();
    EXPECT_EQ(icon.LocalPosition(), (Runtime::Vector3{92, 0, 0}));

    // The routine runs up to its first wait at once, so x is -960 with no step in between. The
    // slide keeps y and ends at x = 0, not at the home x of 300, within 0.4 s.
    banner.StartRoutine(banner.ShowBanner());
    EXPECT_EQ(rect.AnchoredPosition().x, -960);
    EXPECT_EQ(rect.AnchoredPosition().y, 150);
    w.h.StepSeconds(0.2);
    EXPECT_GT(rect.AnchoredPosition().x, -960);
    EXPECT_LT(rect.AnchoredPosition().x, 0);
    w.h.StepSeconds(0.2);
    EXPECT_EQ(rect.AnchoredPosition().x, 0);
    w.h.Step();  // the routine goes on in the frame after the slide's end
    EXPECT_TRUE(banner.IsIconAnimating());
    // The highest point of the icon over the next seconds.
    auto highest = [&](double seconds) {
        // Starts from the current height and then looks after each single frame, so a peak inside
        // the span is seen.
        float top = icon.LocalPosition().y;
        for (double t = 0; t < seconds; t += w.h.FrameSeconds()) {
            w.h.Step();
            top = std::max(top, icon.LocalPosition().y);
        }
        return top;
    };
    EXPECT_NEAR(highest(1.1), 110, 0.01) << "up 110 and back";
    EXPECT_NEAR(icon.LocalPosition().y, 0, 0.01);
    EXPECT_EQ(highest(4.7), 0) << "5 s of rest";
    // 1.1 s and 4.7 s are gone by now, 5.8 s in all. The next 0.5 s crosses the end of the rest,
    // and a height over 10 just shows that the icon has taken off again.
    EXPECT_GT(highest(0.5), 10) << "the next jump";

    ASSERT_TRUE(w.h.Tap("Canvas/CrossBanner"));
    EXPECT_EQ(w.opener.opened, std::vector<std::string>{kAnd});

    // Disabling does not cut a jump short. The 6 s further down cover what is left of the cycle,
    // so the icon ends at its resting place (92, 0).
    banner.SetEnabled(false);
    w.h.StepSeconds(0.2);
    EXPECT_TRUE(banner.IsIconAnimating()) << "the cycle in progress runs to its end";
    w.h.StepSeconds(6.0);
    EXPECT_FALSE(banner.IsIconAnimating());
    EXPECT_EQ(icon.LocalPosition().y, 0);
    EXPECT_EQ(icon.LocalPosition().x, 92);
}

TEST_F(CrossPromotionViewsTest, IncompleteModelsGiveViewsThatOpenNothing) {
    auto video = Video(CrossPromoTest::ColourVideo(4, 4, 1));
    video->andLink.clear();
    w.video.BindResources(video, false);
    // The handlers are called directly because these views are not shown and take no taps. Three
    // ways of lacking a link are covered: one link emptied, an empty model, and nothing bound at
    // all.
    w.video.OnPressedCrossVideo();
    w.inter.OnPressedInter();
    w.banner.BindResources(std::make_shared<BannerModel>());
    w.banner.OnPressedCrossBanner();
    w.bannerVideo.OnPressedBannerVideo();
    EXPECT_TRUE(w.opener.opened.empty());
    w.video.StartRoutine(w.video.PlayVideo(true));
    w.h.StepSeconds(0.5);
    EXPECT_FALSE(w.video.IsActive());
}

// The views drawn: the scene tree as text, and a picture of the interstitial and of the video.
class CrossPromotionViewPictureTest : public ::testing::Test {
protected:
    Runtime::Sdl::ScopedFontMetrics fonts;
    CrossPromoTest::World w{{960, 540}};
    Runtime::Sdl::OffscreenView view{w.h.world()};
};

TEST_F(CrossPromotionViewPictureTest, TheInterstitialOverTheHub) {
    auto model = std::make_shared<InterModel>();
    model->content = Picture(PromoPicture(1280, 720), "content");
    model->appName = "화투 타이쿤: 나만의 화투 마을";
    model->playColorCode = "eab83a";
    model->andLink = kAnd;
    model->iosLink = kIos;
    w.inter.BindResources(model, true);
    // One fixed step after binding keeps the pulse at the same point in each run, which the stored
    // picture depends on.
    w.h.Step();
    EXPECT_TRUE(ZanpoTest::MatchesGoldenText("tests/services/crosspromotion/golden/interstitial.txt",
                                             w.h.Dump("Canvas/CrossIntersitial")));
    EXPECT_TRUE(ZanpoTest::MatchesGoldenImage("tests/services/crosspromotion/golden/interstitial.png",
                                              view.Capture()));
}

TEST_F(CrossPromotionViewPictureTest, TheVideoPlaying) {
    // At 1 frame a second the picture lasts 1 s before the dark frame follows. The wait may end a
    // little into the clip, and this leaves time to pause on the picture.
    const std::vector<std::vector<WebTest::Rgba>> frames = {
        PromoPixels(480, 270), std::vector<WebTest::Rgba>(480 * 270, WebTest::Rgba{20, 20, 20, 255})};
    auto model = std::make_shared<VideoModel>();
    std::filesystem::create_directories(w.dataFolder);
    const Bytes file = VideoTest::EncodeMp4(480, 270, 1, frames);
    std::ofstream(w.dataFolder / "crossVideo.mp4", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    model->videoPath = (w.dataFolder / "crossVideo.mp4").string();
    model->appName = "고스톱 마스터";
    model->playColorCode = "4fb3d9";
    model->andLink = kAnd;
    model->iosLink = kIos;
    w.video.BindResources(model, true);
    ASSERT_TRUE(w.StepUntil([&] { return w.video.IsActive(); }));
    w.video._videoPlayer->Pause();  // the first frame
    w.h.Step();
    EXPECT_TRUE(ZanpoTest::MatchesGoldenText("tests/services/crosspromotion/golden/video.txt",
                                             w.h.Dump("Canvas/CrossVideo")));
    EXPECT_TRUE(
        ZanpoTest::MatchesGoldenImage("tests/services/crosspromotion/golden/video.png", view.Capture()));
}

TEST_F(CrossPromotionViewPictureTest, TheBannerAndTheBannerVideo) {
    auto banner = std::make_shared<BannerModel>();
    banner->bannerBg = Picture(
        WebTest::MakePngOf(700, 150,
                           [](int x, int) {
                               return WebTest::Rgba{static_cast<std::uint8_t>(40 + x / 6), 50, 120, 255};
                           }),
        "banner_bg");
    banner->appIcon = Picture(PromoPicture(128, 128), "app_icon");
    banner->andLink = kAnd;
    banner->iosLink = kIos;
    w.banner.BindResources(banner);
    w.banner.SetPrePosition();
    auto video = std::make_shared<BannerVideoModel>();
    std::filesystem::create_directories(w.dataFolder);
    const Bytes file = VideoTest::EncodeMp4(480, 270, 1, {PromoPixels(480, 270)});
    std::ofstream(w.dataFolder / "bannerVideo.mp4", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    video->videoPath = (w.dataFolder / "bannerVideo.mp4").string();
    video->appName = "포커 스타";
    video->andLink = kAnd;
    video->iosLink = kIos;
    w.bannerVideo.BindResources(video, true);
    ASSERT_TRUE(w.StepUntil([&] { return w.bannerVideo._group->alpha() > 0; }));
    EXPECT_TRUE(
        ZanpoTest::MatchesGoldenText("tests/services/crosspromotion/golden/banners.txt",
                                     w.h.Dump("Canvas/CrossBanner") + w.h.Dump("Canvas/BannerVideo")));
    // Written for a person to look at; no stored picture is compared, so the text above is the
    // check.
    view.SavePng(std::string(ZANPO_BINARY_DIR) + "/crosspromotion-banners.png");
}

TEST_F(CrossPromotionViewPictureTest, TheInvisibleTouchAreaDrawsNothingButTakesTouches) {
    Runtime::GameObject& red = w.h.world().CreateUiObject("Red", &w.canvas.transform());
    red.rectTransform()->StretchToParent();
    red.AddComponent<Runtime::Image>().SetColor({0.8f, 0.1f, 0.1f, 1});
    // Added after the red image, so it lies on top and anything it drew would change the sampled
    // pixels.
    Runtime::GameObject& area = w.h.world().CreateUiObject("Area", &w.canvas.transform());
    area.rectTransform()->StretchToParent();
    area.AddComponent<CrossInvisibleGraphic>();
    int presses = 0;
    area.AddComponent<Runtime::Button>().onClick.AddListener([&] { ++presses; });
    w.h.Step();
    const auto picture = view.Capture();
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{480, 270}, std::pair{959, 539}}) {
        // 0.8 * 255 = 204 and 0.1 * 255 = 25.5, rounded to 26. The points are two opposite corners
        // and the middle of the 960 x 540 screen.
        const std::uint8_t* p = picture.At(x, y);
        EXPECT_EQ(p[0], 204);
        EXPECT_EQ(p[1], 26);
    }
    ASSERT_TRUE(w.h.Tap("Canvas/Area"));
    EXPECT_EQ(presses, 1);
}

}  // namespace
