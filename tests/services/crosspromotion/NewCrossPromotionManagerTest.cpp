/*
 * Runs whole download passes of the cross-promotion manager and checks what was requested, which
 * models were finished and which views received them. A test first sets up the promotion list and
 * the app files, then starts a pass, steps it frame by frame, and reads the manager's models, the
 * log and the data folder. The answers come from files in a local storage folder, from a scripted
 * backend that records addresses and delays answers by frames, or from an HTTP server on the
 * loopback interface. Backend, storage address and clock are installed from outside the manager,
 * so they have to be in place before the pass starts.
 */
#include <gtest/gtest.h>

#include "base/WallClock.h"
#include "platform/web/DataFolder.h"
#include "platform/web/LoopbackHttpServer.h"
#include "platform/web/ScriptedWebBackend.h"
#include "platform/web/Url.h"
#include "services/crosspromotion/CrossPromotionTestSupport.h"

namespace {

using namespace NewCrossPromotion;
using CrossPromoTest::Bytes;
using CrossPromoTest::kLinks;
using CrossPromoTest::StorageFolder;
using Apps = std::vector<std::string>;

// Shared set-up for the tests: one world with its manager and views, and a log capture for
// counting messages. A test may run several passes on the same manager, so log counts add up
// unless the log is cleared between them.
class NewCrossPromotionManagerTest : public ::testing::Test {
protected:
    CrossPromoTest::World w;
    ZanpoTest::LogCapture log;
    // Bound to the manager inside the world, so the world has to stay declared above it: members
    // are initialised in the order of their declaration.
    NewCrossPromotionManager& m = w.manager;

    const Apps& Section(CrossPromoType t) { return m.CrossAppDic().at(t); }
    // Puts a scripted backend in the world's web requests.
    static Platform::Web::ScriptedWebBackend& UseScriptedWeb() {
        auto fake = std::make_unique<Platform::Web::ScriptedWebBackend>();
        // The reference is taken before the pointer is moved away. The request system owns the
        // backend from then on, so the reference is good only until another backend is set.
        Platform::Web::ScriptedWebBackend& web = *fake;
        Platform::Web::WebRequestSystem::Current().SetBackend(std::move(fake));
        return web;
    }
    // Reads in binary mode so that video bytes come back unchanged. A file that cannot be opened
    // gives an empty string, so compare with expected content rather than testing for failure.
    std::string ReadData(const std::string& name) {
        std::ifstream in(w.dataFolder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Every app of every kind, complete.
    void WriteEverything() {
        const Bytes picture = WebTest::MakePng(32, 18, {200, 60, 60, 255});
        // The inter section comes first, and each kind but the icons has a single app, so the pick
        // of an app cannot vary. The three icons are all downloaded and must keep this order.
        w.storage.List("Zanpo",
                       "-inter\nHwatu Tycoon\n-video\nGostop Master\n-banner\nBadugi\n-banner_video\n"
                       "Poker Star\n-banner_icon\nIcon One\nIcon Two\nIcon Three");
        // The braces hold, in order, the content, the icon, the banner background, the shown name,
        // the play colour and the links. The shown name differs from the folder name, so a test
        // can tell which of the two reached the model.
        w.storage.WriteApp("inter", "Hwatu Tycoon", {picture, {}, {}, "화투 타이쿤", "ff3366", kLinks});
        w.storage.WriteApp(
            "video", "Gostop Master",
            {CrossPromoTest::ColourVideo(16, 10, 3), {}, {}, "고스톱 마스터", "33cc99", kLinks});
        // A banner has an icon and a background instead of content. Their widths, 12 and 60,
        // differ so that a mix-up of the two pictures would show.
        w.storage.WriteApp("banner", "Badugi",
                           {{}, WebTest::MakePng(12, 12, {}), WebTest::MakePng(60, 16, {}), "", "", kLinks});
        w.storage.WriteApp("banner_video", "Poker Star",
                           {CrossPromoTest::ColourVideo(8, 8, 2), {}, {}, "포커 스타", "", kLinks});
        for (const char* icon : {"Icon One", "Icon Two", "Icon Three"}) {
            w.storage.WriteApp("banner_icon", icon, {{}, WebTest::MakePng(10, 10, {}), {}, icon, "", kLinks});
        }
    }
};

// Runs the parser through whole passes on one manager, so it also shows that a new list replaces
// the sections of the previous one: the second case expects an empty inter section right after the
// first filled it with A and B.
TEST_F(NewCrossPromotionManagerTest, TheListFileIsReadIntoItsSectionsLineByLine) {
    // A line holding '-' is a header, and its first character is dropped before the kind is looked
    // up. So "x-inter" becomes "-inter" and "Go-Stop" becomes "o-Stop": neither is a kind, which
    // gives one warning and skips the names up to the next known header. "-inter\r" fails
    // likewise, because the carriage return stays in the name. The warning comes once per stretch
    // of skipped names, not once per name.
    const struct {
        std::string name;
        std::string list;
        Apps inter, video, bannerIcon;
        int warnings;
    } cases[] = {
        {"sections", "-inter\nA\nB\n-video\nC\n-banner_icon\nD", {"A", "B"}, {"C"}, {"D"}, 0},
        {"this app's own name", "-video\nZanpo\nOther\nZanpo", {}, {"Other"}, {}, 0},
        {"a line break at the end", "-video\nA\n", {}, {"A", ""}, {}, 0},
        {"an empty line is a name", "-inter\n\nA", {"", "A"}, {}, {}, 0},
        {"a header is named by the line without its first character",
         "x-inter\nA\n-video\nB",
         {},
         {"B"},
         {},
         1},
        {"\"-none\" goes on with the section", "-video\nA\n-none\nB", {}, {"A", "B"}, {}, 0},
        {"a name of no kind skips its apps", "-inter\nA\n-popup\nB\nC\n-video\nD", {"A"}, {"D"}, {}, 1},
        {"apps before the first header", "A\nB\n-video\nC", {}, {"C"}, {}, 1},
        {"carriage returns stay in the line", "-inter\r\nA\r\n-video\nB\r\n", {}, {"B\r", ""}, {}, 1},
        {"a name holding '-' is a header", "-inter\nGo-Stop\nA", {}, {}, {}, 1},
        {"the same header twice", "-inter\nA\n-video\nB\n-inter\nC", {"A", "C"}, {"B"}, {}, 0},
    };
    for (const auto& c : cases) {
        // The warnings of the previous case would otherwise be counted again.
        log.Clear();
        w.storage.List("Zanpo", c.list);
        ASSERT_TRUE(w.RunPass()) << c.name;
        EXPECT_EQ(Section(CrossPromoType::inter), c.inter) << c.name;
        EXPECT_EQ(Section(CrossPromoType::video), c.video) << c.name;
        EXPECT_EQ(Section(CrossPromoType::banner_icon), c.bannerIcon) << c.name;
        EXPECT_TRUE(Section(CrossPromoType::banner).empty()) << c.name;
        // With false the text need only be a part of a message, so this counts warnings whatever
        // follows the colon.
        EXPECT_EQ(log.Count("promote_list.txt: ", false), c.warnings) << c.name << "\n" << log.Joined();
    }
}

TEST_F(NewCrossPromotionManagerTest, AWholePassFillsEveryKindAndBindsTheFinishedModels) {
    WriteEverything();
    std::shared_ptr<BannerModel> banner;
    std::vector<std::string> iconNames;
    // Both callbacks are set before the start because the pass itself calls them. They write into
    // locals of this test, which stay alive until the pass has ended.
    m.onDownloadDoneBannerAction = [&](std::shared_ptr<BannerModel> b) { banner = std::move(b); };
    m.onDownloadDoneBannerIconAction = [&](const std::vector<std::shared_ptr<BannerIconModel>>& list) {
        for (const auto& icon : list) {
            iconNames.push_back(*icon->appName);
        }
    };
    // Of the inter, the video and the banner video, only the video is asked to show itself. The
    // other two are still bound to their views, which the checks below tell apart from being
    // shown.
    m.StartRoutine(m.InitNewCrossPromotionManager(false, true, false));
    // Starting the routine must not finish the pass at once; the work needs further frames.
    EXPECT_FALSE(m.IsDownDone());
    ASSERT_TRUE(w.StepUntil([&] { return m.IsDownDone(); }));
    EXPECT_EQ(log.Count("Download Done"), 1);
    EXPECT_EQ(log.Count("Download Fail.., link: ", false), 0) << log.Joined();

    ASSERT_TRUE(m.CurVideoModel() && m.CurVideoModel()->IsDownDone());
    EXPECT_EQ(m.CurVideoModel()->videoPath, w.dataFolder.string() + "/crossVideo.mp4");
    // The name comes from the app's own name file, not from the folder name "Gostop Master" in the
    // list.
    EXPECT_EQ(m.CurVideoModel()->appName, "고스톱 마스터");
    EXPECT_EQ(m.CurVideoModel()->andLink, "https://play.example/store/apps/details?id=com.example.hwatu");
    EXPECT_EQ(m.CurVideoModel()->iosLink, "https://apps.example/app/id123456");
    const Bytes expectedVideo = CrossPromoTest::ColourVideo(16, 10, 3);
    // The saved file must match the served video byte for byte, so a cut or altered copy fails
    // here.
    EXPECT_EQ(ReadData("crossVideo.mp4"), std::string(expectedVideo.begin(), expectedVideo.end()));
    EXPECT_EQ(w.video.Model(), m.CurVideoModel()) << "bound to the video view";

    ASSERT_TRUE(m.CurInterModel() && m.CurInterModel()->IsDownDone());
    EXPECT_EQ(m.CurInterModel()->content->Size().x, 32);
    EXPECT_EQ(m.CurInterModel()->playColorCode, "ff3366");
    EXPECT_EQ(w.inter.Model(), m.CurInterModel());
    EXPECT_FALSE(w.inter.gameObject().activeSelf()) << "bound without showing";

    ASSERT_TRUE(banner && banner->IsDownDone());
    EXPECT_EQ(banner, m.CurBannerModel());
    EXPECT_EQ(banner->bannerBg->Size().x, 60);

    ASSERT_TRUE(m.CurBannerVideoModel() && m.CurBannerVideoModel()->IsDownDone());
    EXPECT_EQ(m.CurBannerVideoModel()->videoPath, w.dataFolder.string() + "/bannerVideo.mp4");
    EXPECT_EQ(w.bannerVideo.Model(), m.CurBannerVideoModel());

    EXPECT_EQ(iconNames, (std::vector<std::string>{"Icon One", "Icon Two", "Icon Three"}));
    EXPECT_EQ(m.bannerIconModelList.size(), 3u);

    // Shown over the hub as soon as the player has prepared it.
    ASSERT_TRUE(w.StepUntil([&] { return w.video.IsActive(); }));
    EXPECT_TRUE(w.video._videoPlayer->isPlaying());
    // This view is judged by the alpha of its group, not by whether its object is active.
    EXPECT_FALSE(w.bannerVideo._group->alpha() > 0) << "the banner video is bound without showing";
}

// Uses real HTTP addresses, so the encoding of names and the time stamp are checked as the server
// receives them.
TEST_F(NewCrossPromotionManagerTest, OverHttpEveryRequestCarriesTheTimeStampAndEncodedNames) {
    WebTest::LoopbackHttpServer server;
    NewCrossPromotion::Util::ScopedCrossPromotionStorage http{
        CrossPromoTest::World::Storage(server.Url("/bucket/ko/"))};
    // The clock stands still during the pass. That is why a stamp asked for afterwards equals the
    // one sent with the requests.
    DEZoveDaz::Util::ManualWallClock clock(DEZoveDaz::Util::DateTime(2024, 3, 1, 9, 30, 0));
    DEZoveDaz::Util::ScopedWallClock installedClock(clock);
    server.Serve("/bucket/ko/app_list/Zanpo/promote_list.txt", "-video\nGostop Master\n-inter\n화투");
    const Bytes video = CrossPromoTest::ColourVideo(16, 10, 2);
    server.Serve("/bucket/ko/res/video/Gostop%20Master/content.mp4", video);
    server.Serve("/bucket/ko/res/video/Gostop%20Master/app_name.txt", "고스톱 마스터");
    server.Serve("/bucket/ko/res/video/Gostop%20Master/play_color.txt", "33cc99");
    server.Serve("/bucket/ko/res/video/Gostop%20Master/app_link.txt", kLinks);
    // The folder is the UTF-8 form of 화투, three bytes for each of the two characters, with every
    // byte percent-encoded.
    server.Serve("/bucket/ko/res/inter/%ED%99%94%ED%88%AC/content.png", WebTest::MakePng(8, 8, {}));
    server.Serve("/bucket/ko/res/inter/%ED%99%94%ED%88%AC/app_name.txt", "화투");
    server.Serve("/bucket/ko/res/inter/%ED%99%94%ED%88%AC/play_color.txt", "fff");
    server.Serve("/bucket/ko/res/inter/%ED%99%94%ED%88%AC/app_link.txt", kLinks);
    ASSERT_TRUE(w.RunPass());
    EXPECT_TRUE(m.CurVideoModel()->IsDownDone());
    EXPECT_TRUE(m.CurInterModel()->IsDownDone());

    const std::string stamp = NewCrossPromotion::Util::NewCrossPromotionUtil::GetTimeStamp();
    const std::vector<std::string> targets = server.Targets();
    // One request for the list and four for each of the two apps: 1 + 4 + 4 = 9. The inter's
    // content is therefore at index 5, after the list and the four video files.
    ASSERT_EQ(targets.size(), 9u);
    EXPECT_EQ(targets[0], "/bucket/ko/app_list/Zanpo/promote_list.txt" + stamp);
    EXPECT_EQ(targets[1], "/bucket/ko/res/video/Gostop%20Master/content.mp4" + stamp) << "the video first";
    EXPECT_EQ(targets[5], "/bucket/ko/res/inter/%ED%99%94%ED%88%AC/content.png" + stamp);
    for (const std::string& t : targets) {
        EXPECT_EQ(t.substr(t.size() - stamp.size()), stamp);
    }
}

// Sections without names, an empty list and a list naming only this app all leave nothing to pick,
// and the pass must still end.
TEST_F(NewCrossPromotionManagerTest, ListsWithoutAppsAndAMissingListEndThePassAtOnce) {
    for (const std::string list :
         {"-inter\n-video\n-banner\n-banner_video\n-banner_icon", "", "-video\nZanpo"}) {
        // A fresh backend for each list starts with no recorded requests, so the count below
        // belongs to this pass alone.
        Platform::Web::ScriptedWebBackend& web = UseScriptedWeb();
        web.AnswerText(w.storage.Base() + "app_list/Zanpo/promote_list.txt", list);
        ASSERT_TRUE(w.RunPass()) << list;
        // The single request is the one for the list itself: no app file may be asked for.
        EXPECT_EQ(web.Requested().size(), 1u) << list;
        EXPECT_EQ(m.CurVideoModel(), nullptr);
        EXPECT_EQ(m.CurInterModel(), nullptr);
    }
    log.Clear();
    // Removing a file that does not exist is no error here, so the list is missing afterwards in
    // either case.
    std::filesystem::remove(w.storage.Root() / "app_list/Zanpo/promote_list.txt");
    // Goes back to the backend that reads the storage folder, since the scripted one would still
    // answer with the last list.
    Platform::Web::WebRequestSystem::Current().SetBackend(Platform::Web::MakeLocalWebBackend());
    ASSERT_TRUE(w.RunPass());
    EXPECT_EQ(log.Count("Download Fail.., link: " + w.storage.Base() + "app_list/Zanpo/promote_list.txt"), 1);
    // A list that cannot be fetched still ends the pass in the normal way, after its failure is
    // logged.
    EXPECT_EQ(log.Count("Download Done"), 1);
}

TEST_F(NewCrossPromotionManagerTest, ThePassRunsOneDownloadAfterAnotherAndIsDoneOnlyAtItsEnd) {
    Platform::Web::ScriptedWebBackend& web = UseScriptedWeb();
    const std::string base = w.storage.Base();
    web.AnswerText(base + "app_list/Zanpo/promote_list.txt", "-video\nA");
    // The answer takes 10 frames, which leaves time to see whether a second download starts beside
    // it.
    web.AnswerBytes(base + "res/video/A/content.mp4", CrossPromoTest::ColourVideo(4, 4, 1), 10);
    web.AnswerText(base + "res/video/A/app_name.txt", "A");
    web.AnswerText(base + "res/video/A/play_color.txt", "fff");
    web.AnswerText(base + "res/video/A/app_link.txt", kLinks);
    m.StartRoutine(m.InitNewCrossPromotionManager(false, false, false));
    // The state is checked before each step, so the last check comes after 11 steps, when the
    // delayed video and the text files behind it cannot all have arrived.
    for (int frame = 0; frame < 12; ++frame) {
        EXPECT_LE(web.Running(), 1) << "one download at a time";
        EXPECT_FALSE(m.IsDownDone());
        w.h.Step();
    }
    ASSERT_TRUE(w.h.StepUntil([&] { return m.IsDownDone(); }, 30));
    // The list and the four files of the one video app.
    EXPECT_EQ(web.Requested().size(), 5u);
    EXPECT_TRUE(m.CurVideoModel()->IsDownDone());
    // A video appears only after its player is prepared, so checking at once would prove nothing.
    // The extra frames give a wrongly started player time to show itself.
    w.h.Step(60);
    EXPECT_FALSE(w.video.IsActive()) << "bound without showing when videoShow is false";
}

TEST_F(NewCrossPromotionManagerTest, AnAnswerThatNeverComesIsGivenUpAndThePassGoesOn) {
    Platform::Web::ScriptedWebBackend& web = UseScriptedWeb();
    const std::string base = w.storage.Base();
    web.AnswerText(base + "app_list/Zanpo/promote_list.txt", "-inter\nA");
    // This address gets no answer at all, neither content nor an error, so only the time-out can
    // end the wait.
    web.Silence(base + "res/inter/A/content.png");
    web.AnswerText(base + "res/inter/A/app_name.txt", "A");
    web.AnswerText(base + "res/inter/A/play_color.txt", "fff");
    web.AnswerText(base + "res/inter/A/app_link.txt", kLinks);
    m.downInter = true;
    m.StartRoutine(m.InitNewCrossPromotionManager(false, false, false));
    // Turns the time-out into frames, so the test follows if the constant or the frame length
    // changes.
    const int frames = static_cast<int>(NewCrossPromotionManager::kAnswerTimeoutSeconds / w.h.FrameSeconds());
    // Stops 10 frames short of the time-out. The 60 frames allowed below cover that rest, the
    // list's own download and the three text files that follow the silent picture.
    w.h.Step(frames - 10);
    EXPECT_FALSE(m.IsDownDone()) << "still waiting within the time-out";
    EXPECT_EQ(web.Running(), 1);
    ASSERT_TRUE(w.h.StepUntil([&] { return m.IsDownDone(); }, 60));
    EXPECT_EQ(web.Running(), 0) << "the silent request was aborted";
    EXPECT_EQ(log.Count("Download Fail.., link: " + base + "res/inter/A/content.png"), 1) << log.Joined();
    EXPECT_EQ(m.CurInterModel()->appName, "A") << "the files after it still came";
    // A picture given up leaves its model in place but incomplete. The inter goes on to its other
    // files after this failure, unlike a video, whose routine stops when its content fails.
    EXPECT_EQ(m.CurInterModel()->content, nullptr);
    EXPECT_FALSE(m.CurInterModel()->IsDownDone());
}

TEST_F(NewCrossPromotionManagerTest, AnEmptyNameThatIsPickedFailsItsDownloadsAndThatKindShowsNothing) {
    w.storage.List("Zanpo", "-video\nGostop Master\n");
    w.storage.WriteApp("video", "Gostop Master",
                       {CrossPromoTest::ColourVideo(4, 4, 1), {}, {}, "A", "fff", kLinks});
    // The list ends with a line break, so the section is "Gostop Master" at index 0 and an empty
    // name at index 1. Answering 1 forces the pick of the empty one.
    w.random.answers = {1};  // the empty name after the last line break
    ASSERT_TRUE(w.RunPass());
    // An empty name has no folder address, so only the bare file name is left in the request, and
    // it fails.
    EXPECT_EQ(log.Count("Download Fail.., link: content.mp4"), 1) << log.Joined();
    EXPECT_FALSE(m.CurVideoModel()->IsDownDone());
    EXPECT_EQ(w.video.Model(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(w.dataFolder / "crossVideo.mp4"));
    EXPECT_EQ(log.Count("Download Done"), 1);
}

TEST_F(NewCrossPromotionManagerTest, IncompleteDownloadsLeaveTheModelUnboundAndWhatIsCompleteStaysSo) {
    const Bytes picture = WebTest::MakePng(8, 8, {});
    // Each app lacks something different, so one pass shows which gaps matter: a third part in the
    // links file, an empty name, or a single link.
    w.storage.List("Zanpo", "-inter\nTrailing\n-banner_icon\nNoName\nNoLink\n-video\nV");
    // "app_link.txt" with a line break at its end has three parts: no links, never bound.
    w.storage.WriteApp("inter", "Trailing", {picture, {}, {}, "Trailing", "fff", kLinks + "\n"});
    w.storage.WriteApp("banner_icon", "NoName", {{}, picture, {}, "", "", kLinks});
    w.storage.WriteApp("banner_icon", "NoLink", {{}, picture, {}, "NoLink", "", "https://only.one/line"});
    w.storage.WriteApp("video", "V", {CrossPromoTest::ColourVideo(4, 4, 1), {}, {}, "V", "", kLinks});
    // Switches the whole kind off, although its app is complete in storage and the pass below asks
    // for the video to be shown.
    m.downVideo = false;
    ASSERT_TRUE(w.RunPass(true, true, false));
    EXPECT_TRUE(m.CurInterModel()->andLink.empty());
    EXPECT_FALSE(m.CurInterModel()->IsDownDone());
    EXPECT_EQ(w.inter.Model(), nullptr);
    EXPECT_FALSE(w.inter.gameObject().activeSelf());
    // Only NoName is kept. NoLink has a single line where two links are needed, so its icon never
    // enters the list.
    ASSERT_EQ(m.bannerIconModelList.size(), 1u);
    // The optional holds a value, the empty text, which is not the same as a name that never came.
    EXPECT_EQ(m.bannerIconModelList[0]->appName, std::optional<std::string>(""));
    EXPECT_TRUE(m.bannerIconModelList[0]->IsAllDownloadDone()) << "a banner icon without a name is complete";
    EXPECT_EQ(m.CurVideoModel(), nullptr) << "the video section is ignored when it is not downloaded";
    EXPECT_EQ(log.Count("res/video", false), 0);
}

TEST_F(NewCrossPromotionManagerTest, BrokenDownloadsFailWithoutTakingAnErrorPageForContent) {
    WebTest::LoopbackHttpServer server;
    NewCrossPromotion::Util::ScopedCrossPromotionStorage http{
        CrossPromoTest::World::Storage(server.Url("/"))};
    using Mode = WebTest::LoopbackHttpServer::Mode;
    const Bytes video = CrossPromoTest::ColourVideo(4, 4, 1);
    // Serves the list and the video app again for each case, with the chosen fault on the video
    // alone. The colour and the links stay good, so any failure comes from the video or the name.
    auto serveVideoApp = [&](const std::string& list, Mode videoMode, int videoStatus) {
        server.Serve("/app_list/Zanpo/promote_list.txt", list);
        server.Serve("/res/video/V/content.mp4", std::string(video.begin(), video.end()), videoMode,
                     videoStatus);
        server.Serve("/res/video/V/play_color.txt", "fff");
        server.Serve("/res/video/V/app_link.txt", kLinks);  // app_name.txt is missing: a 404 page
    };
    // An earlier video stays when the next download breaks.
    w.storage.Write("unused", "");
    // Stands in for a video saved by an earlier pass, at the very name the next download would
    // write.
    ASSERT_TRUE(
        Platform::DataFolder::WriteAllBytes("crossVideo.mp4", CrossPromoTest::ToBytes("earlier"), nullptr));
    const struct {
        Mode mode;
        int status;
        std::string failure;
    } cases[] = {
        {Mode::CutShort, 200, "/res/video/V/content.mp4"},
        {Mode::Normal, 404, "/res/video/V/content.mp4"},
        {Mode::Close, 200, "/res/video/V/content.mp4"},
    };
    for (const auto& c : cases) {
        log.Clear();
        serveVideoApp("-video\nV", c.mode, c.status);
        ASSERT_TRUE(w.RunPass());
        EXPECT_EQ(log.Count("Download Fail.., link: " + server.Url(c.failure)), 1) << log.Joined();
        EXPECT_TRUE(m.CurVideoModel()->videoPath.empty());
        EXPECT_EQ(ReadData("crossVideo.mp4"), "earlier");
        // The name file is not served, so asking for it would log a failure with this address. No
        // such message means it was never requested.
        EXPECT_EQ(log.Count(server.Url("/res/video/V/app_name.txt"), false), 0)
            << "the video's routine stopped";
    }

    log.Clear();
    // Now the video itself arrives whole, so the routine gets as far as the missing name file.
    serveVideoApp("-video\nV", Mode::Normal, 200);
    ASSERT_TRUE(w.RunPass());
    EXPECT_EQ(log.Count("Download Fail.., link: " + server.Url("/res/video/V/app_name.txt")), 1);
    EXPECT_EQ(m.CurVideoModel()->appName, "") << "the storage's 404 page is not the app's name";
    EXPECT_FALSE(m.CurVideoModel()->IsDownDone());
    EXPECT_EQ(w.video.Model(), nullptr);
}

TEST_F(NewCrossPromotionManagerTest, AVideoThatCannotBeSavedEndsItsDownloaderWithAnError) {
    w.storage.List("Zanpo", "-video\nV");
    w.storage.WriteApp("video", "V", {CrossPromoTest::ColourVideo(4, 4, 1), {}, {}, "V", "fff", kLinks});
    // A folder cannot be opened as a file for writing, so the download succeeds and only the
    // saving fails.
    std::filesystem::create_directories(w.dataFolder / "crossVideo.mp4");  // a folder in the way
    ASSERT_TRUE(w.RunPass());
    EXPECT_EQ(log.Count("Cannot save the downloaded video: ", false), 1) << log.Joined();
    EXPECT_TRUE(m.CurVideoModel()->videoPath.empty());
    EXPECT_EQ(w.video.Model(), nullptr);
}

// Runs the same list twice: first on real files, to see that nothing outside the app folders is
// picked up, then on the scripted backend, to see the exact addresses.
TEST_F(NewCrossPromotionManagerTest, HostileNamesInTheListNeverLeadOutOfTheirFolders) {
    // Complete files where a name that climbs out of its folder would find them.
    const Bytes picture = WebTest::MakePng(4, 4, {});
    // These are the places unescaped names would reach: "res/banner_icon/../../secret" is
    // "secret", and "res/inter/.." is "res". The files are complete, so a name that got through
    // would give a finished model.
    w.storage.Write("secret/app_icon.png", picture);
    w.storage.Write("secret/app_name.txt", "secret");
    w.storage.Write("secret/app_link.txt", kLinks);
    w.storage.Write("res/content.png", picture);
    w.storage.Write("res/app_name.txt", "climbed");
    w.storage.Write("res/play_color.txt", "fff");
    w.storage.Write("res/app_link.txt", kLinks);
    const std::string list =
        "-inter\n..\n-banner_icon\n.\n../../secret\nx/../../secret\n%2e%2e%2f%2e%2e%2fsecret\na?b#c";
    // The names "." and ".." are left without a folder address. In the others, '/', '?' and '#'
    // are escaped, and '%' becomes "%25", so "%2e" arrives as those three characters and is not
    // decoded to a dot.
    w.storage.List("Zanpo", list);
    ASSERT_TRUE(w.RunPass(true, true, false));
    EXPECT_FALSE(m.CurInterModel()->IsDownDone());
    EXPECT_TRUE(m.CurInterModel()->appName.empty());
    EXPECT_TRUE(m.bannerIconModelList.empty());
    EXPECT_EQ(log.Count("Download Fail.., link: content.png"), 1) << "\"..\" gives an empty folder address";

    // The addresses asked for, as they are built.
    Platform::Web::ScriptedWebBackend& web = UseScriptedWeb();
    // Only the list is answered. The other requests need no content, as just their addresses are
    // compared.
    web.AnswerText(w.storage.Base() + "app_list/Zanpo/promote_list.txt", list);
    ASSERT_TRUE(w.RunPass(true, true, false));
    std::vector<std::string> paths;
    for (const std::string& url : web.Requested()) {
        // The time stamp is sent as a query, so cutting the query off leaves addresses that do not
        // change with the clock.
        paths.emplace_back(Platform::Web::WithoutQuery(url));
    }
    const std::string icons = w.storage.Base() + "res/banner_icon/";
    // One list, four files for the inter and three for each of the five icons: 1 + 4 + 15 = 20
    // requests, in this order. The bare names belong to ".." first and then to ".".
    const std::vector<std::string> expected = {
        w.storage.Base() + "app_list/Zanpo/promote_list.txt",
        "content.png",
        "app_name.txt",
        "play_color.txt",
        "app_link.txt",
        "app_icon.png",
        "app_name.txt",
        "app_link.txt",
        icons + "..%2F..%2Fsecret/app_icon.png",
        icons + "..%2F..%2Fsecret/app_name.txt",
        icons + "..%2F..%2Fsecret/app_link.txt",
        icons + "x%2F..%2F..%2Fsecret/app_icon.png",
        icons + "x%2F..%2F..%2Fsecret/app_name.txt",
        icons + "x%2F..%2F..%2Fsecret/app_link.txt",
        icons + "%252e%252e%252f%252e%252e%252fsecret/app_icon.png",
        icons + "%252e%252e%252f%252e%252e%252fsecret/app_name.txt",
        icons + "%252e%252e%252f%252e%252e%252fsecret/app_link.txt",
        icons + "a%3Fb%23c/app_icon.png",
        icons + "a%3Fb%23c/app_name.txt",
        icons + "a%3Fb%23c/app_link.txt",
    };
    EXPECT_EQ(paths, expected);
}

TEST_F(NewCrossPromotionManagerTest, ShowVideoWaitsForAnUnfinishedVideoAndPlaysAFinishedOne) {
    Platform::Web::ScriptedWebBackend& web = UseScriptedWeb();
    const std::string base = w.storage.Base();
    web.AnswerText(base + "app_list/Zanpo/promote_list.txt", "-video\nA");
    // The video comes after 64 frames (1 s).
    const Bytes video = CrossPromoTest::ColourVideo(4, 4, 1);
    web.AnswerBytes(base + "res/video/A/content.mp4", video, 64);
    web.AnswerText(base + "res/video/A/app_name.txt", "A");
    web.AnswerText(base + "res/video/A/play_color.txt", "fff");
    web.AnswerText(base + "res/video/A/app_link.txt", kLinks);
    // The pass is told not to show the video, so a video that appears later comes from ShowVideo.
    m.StartRoutine(m.InitNewCrossPromotionManager(false, false, false));
    w.h.Step(4);
    // After 4 frames the list has been read and the model exists, while its video is still on the
    // way.
    ASSERT_NE(m.CurVideoModel(), nullptr);

    // A short wait gives up before the video is there: nothing shows.
    const Runtime::RoutineHandle shortWait = m.StartRoutine(m.ShowVideo(0.25f));
    // The wait of 0.25 s is 16 frames and this step about 19, so roughly frame 23 is reached: past
    // the short wait, well before the video's 64 frames are over.
    w.h.StepSeconds(0.3);
    EXPECT_FALSE(shortWait.IsRunning());
    EXPECT_FALSE(m.CurVideoModel()->IsDownDone());
    // A long one sees it finish and plays it once the player is prepared.
    const Runtime::RoutineHandle longWait = m.StartRoutine(m.ShowVideo(5.0f));
    // Five seconds are 320 frames, ample for the rest of the video and the three text files after
    // it.
    ASSERT_TRUE(w.StepUntil([&] { return !longWait.IsRunning(); }));
    EXPECT_TRUE(m.CurVideoModel()->IsDownDone());
    ASSERT_TRUE(w.StepUntil([&] { return w.video.IsActive(); }));
}

TEST_F(NewCrossPromotionManagerTest, ReleasedKindsForgetTheirViewAndModelAndNewViewsAreBoundLater) {
    WriteEverything();
    auto& other = NewCrossPromotion::BuildCrossIntersitial(w.h.world(), w.canvas.transform());
    auto& otherVideo = NewCrossPromotion::BuildCrossVideo(w.h.world(), w.canvas.transform());
    // Both waits begin before any model exists, so they must hold until the pass below has
    // finished one. The inter is to be shown when bound, the video only bound.
    const Runtime::RoutineHandle waiting =
        m.StartRoutine(m.WaitForSetNewInter(Runtime::Ref<CrossIntersitial>(&other), true));
    m.StartRoutine(m.WaitForSetNewVideo(Runtime::Ref<CrossVideo>(&otherVideo), false));
    ASSERT_TRUE(w.RunPass());
    // One more frame lets the waiting routines notice that the models are finished.
    w.h.Step();
    EXPECT_FALSE(waiting.IsRunning());
    EXPECT_EQ(other.Model(), m.CurInterModel());
    EXPECT_TRUE(other.gameObject().activeSelf()) << "shown now";
    // The new view takes the place of the one the world was built with.
    EXPECT_EQ(m.crossIntersitial.Get(), &other);
    EXPECT_EQ(otherVideo.Model(), m.CurVideoModel());
    m.SetNewInter(nullptr, true);
    EXPECT_EQ(m.crossIntersitial.Get(), &other) << "an absent view is ignored";

    m.ReleaseAssets(CrossPromoType::inter);
    EXPECT_EQ(m.CurInterModel(), nullptr);
    // Releasing drops the view along with the model, so a view has to be set again before this
    // kind can be shown.
    EXPECT_TRUE(m.crossIntersitial.IsNone());
    m.ShowIntersitial();  // nothing to show, no view: nothing happens
    m.ReleaseAssets(CrossPromoType::video);
    EXPECT_EQ(m.CurVideoModel(), nullptr);
    EXPECT_TRUE(m.crossVideo.IsNone());
    m.ReleaseAssets(CrossPromoType::banner_video);
    EXPECT_EQ(m.CurBannerVideoModel(), nullptr);
    // Releasing the three kinds above must not touch the banner's model.
    ASSERT_NE(m.CurBannerModel(), nullptr) << "banners are not released";
}

}  // namespace
