// The program's road through its real scenes, headless on the virtual clock, set up as the program sets
// itself up: the hub with its gifts, building list, rent, shop and capsules, then the card table and
// back, and a game left at the table settled at the next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TableTestSupport.h"
#include "app/AutoplayRun.h"
#include "app/ProgramScenes.h"
#include "base/DateTime.h"
#include "base/EngineRandom.h"
#include "base/WallClock.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/harness/Harness.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/OffscreenView.h"
#include "foundation/save/FastJson.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "foundation/ui/ScreenManager.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/lists/BuildingListPopup.h"
#include "hub/scene/TutorialControllers.h"
#include "hub/scene/VelkScreen.h"
#include "hub/shop/ShopPopup.h"
#include "hub/shop/StartEventPopup.h"
#include "platform/ads/FakeAdMediation.h"
#include "platform/core/Service.h"
#include "platform/notifications/FakeLocalNotifications.h"
#include "platform/share/LocalShareSheet.h"
#include "platform/share/ShareSheet.h"
#include "platform/video/TestVideo.h"
#include "platform/web/AppInfo.h"
#include "playerdata/GameData.h"
#include "playerdata/UserData.h"
#include "records/ZanpoGlobalValue.h"
#include "services/cloud/CloudServiceManager.h"
#include "services/crosspromotion/CrossVideo.h"
#include "services/crosspromotion/NewCrossPromotionManager.h"
#include "services/crosspromotion/NewCrossPromotionUtil.h"
#include "services/notifications/NotificationManager.h"
#include "support/GoldenImage.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::Util::DateTime;
using ZIDer::Popup::PopupManager2;

Data::Money Man(std::int64_t man) {
    return Data::Money::FromInt64(man * 10'000);
}

// The program's set-up and scenes on a harness: the save in memory or in a file, a manual wall clock, the
// fake ad service (no video ever ready), sprites known by their size. `prepare` changes the loaded record
// before the hub opens.
class Road {
public:
    // `drawn`: drawn by the engine at 960 x 540 (for pictures) instead of sprites known by their size.
    explicit Road(const std::string& saveFile = {}, const std::function<void(Data::UserData&)>& prepare = {},
                  bool drawn = false)
        : store(saveFile.empty() ? Runtime::PreferenceStore::OpenInMemory()
                                 : Runtime::PreferenceStore::OpenFile(saveFile)),
          useStore(*store),
          h(Options(drawn)) {
        GameDataManager2::ResetForTesting();
        Zanpo::ZanpoGlobalValue::curBettingInfo.reset();
        Zanpo::ZanpoGlobalValue::isAutoPlaying = false;
        Zanpo::Util::VelkGameUtil::ForgetSetting();
        if (drawn)
            view = std::make_unique<Runtime::Sdl::OffscreenView>(h.world());
        else
            TableTest::RegisterSvgSizeLoader(h.world().Resources());
        DEZoveDaz::NewSdb::SdbManager::SetAssetRoot(TableTest::AssetRoot());
        Zanpo::App::PrepareTheGame(h.world(), false);
        user = GameDataManager2::GetData<Data::UserData>();
        if (prepare)
            prepare(*user);
        GameDataManager2::SaveData<Data::UserData>(false);
        h.LoadScene("VelkScene");
        h.Step(2);
    }
    ~Road() {
        Zanpo::ZanpoGlobalValue::isAutoPlaying = false;
        Zanpo::Util::VelkGameUtil::ForgetSetting();
        GameDataManager2::ResetForTesting();
    }

    static Runtime::HarnessOptions Options(bool drawn) {
        Runtime::HarnessOptions o;
        o.assetRoot = TableTest::AssetRoot();
        o.screenSize = drawn ? Runtime::Vector2{960.0f, 540.0f} : Runtime::Vector2{1920.0f, 1080.0f};
        return o;
    }

    std::string TopPopup() const {
        const auto* top = PopupManager2::Instance()->TopShowingPopup();
        return top != nullptr && top->IsShown && PopupManager2::Instance()->PendingActions().empty()
                   ? top->gameObject().name()
                   : std::string();
    }
    // Steps until `name` is the popup in front with its show over, closing every other popup in front by
    // the back key as a person would (at most 20 s).
    bool WaitForPopup(const std::string& name) {
        return h.StepUntil(
            [&] {
                const std::string top = TopPopup();
                if (top == name)
                    return true;
                if (!top.empty())
                    h.PressBackKey();
                return false;
            },
            20 * 64);
    }
    // Steps until no popup shows and none waits, closing them by the back key.
    bool CloseAllPopups() {
        return h.StepUntil(
            [&] {
                auto* manager = PopupManager2::Instance();
                if (manager->TopShowingPopup() == nullptr && manager->waitingPopupQueue.empty() &&
                    manager->PendingActions().empty())
                    return true;
                if (!TopPopup().empty())
                    h.PressBackKey();
                return false;
            },
            20 * 64);
    }
    // Presses the first active button under `root` whose object is named `name`.
    bool Press(const std::string& root, const std::string& name) {
        Runtime::GameObject* under = h.Find(root);
        if (under == nullptr)
            return false;
        for (Runtime::Button* b : under->GetComponentsInChildren<Runtime::Button>()) {
            if (b->gameObject().name() == name && b->gameObject().activeInHierarchy() &&
                b->IsInteractable()) {
                b->onClick.Invoke();
                return true;
            }
        }
        return false;
    }
    // The path of the first object named `name` under `root` (for a tap on it).
    std::string PathOf(const std::string& root, const std::string& name) const {
        Runtime::GameObject* under = h.Find(root);
        if (under == nullptr)
            return {};
        for (Runtime::Transform* t : under->GetComponentsInChildren<Runtime::Transform>(true)) {
            if (t->gameObject().name() != name)
                continue;
            std::string path = name;
            for (Runtime::Transform* p = t->Parent(); p != nullptr; p = p->Parent())
                path = p->gameObject().name() + "/" + path;
            return path;
        }
        return {};
    }
    // A press of the pointer on the object, as a person taps it.
    bool Tap(const std::string& root, const std::string& name) {
        const std::string path = PathOf(root, name);
        return !path.empty() && h.Tap(path);
    }
    bool Interactable(const std::string& root, const std::string& name) const {
        Runtime::GameObject* under = h.Find(root);
        if (under == nullptr)
            return false;
        for (Runtime::Button* b : under->GetComponentsInChildren<Runtime::Button>(true)) {
            if (b->gameObject().name() == name)
                return b->IsInteractable();
        }
        return false;
    }
    Data::UserData Saved() const {
        return DEZoveDaz::Data::FastJson::Deserialize<Data::UserData>(
            Runtime::Preferences::Store().GetString("UserData"));
    }

    Platform::FakeAdMediation ads;
    Platform::ScopedService<Platform::IAdMediation> useAds{ads};
    DEZoveDaz::Util::ManualWallClock clock{DateTime(2024, 6, 3, 10, 0, 0)};
    DEZoveDaz::Util::ScopedWallClock useClock{clock};
    std::unique_ptr<Runtime::PreferenceStore> store;
    Runtime::ScopedPreferenceStore useStore;
    ZanpoTest::LogCapture log;
    Runtime::Harness h;
    std::unique_ptr<Runtime::Sdl::OffscreenView> view;
    std::shared_ptr<Data::UserData> user;
};

constexpr const char* kPopups = "PopupCanvas/PopupRoot";
constexpr const char* kScreen = "Canvas/ScreenRoot/VelkScreen";

// The screen's buttons that react now.
std::vector<std::string> ReactingButtons(Road& road) {
    std::vector<std::string> names;
    for (Runtime::Button* b : road.h.Find(kScreen)->GetComponentsInChildren<Runtime::Button>()) {
        if (b->IsInteractable())
            names.push_back(b->gameObject().name());
    }
    return names;
}

TEST(HubRoad, ANewPlayerIsLedToTheFirstBuildingAndTheFirstGame) {
    ZanpoTest::TempFolder folder;
    const std::string file = (folder / "preferences.sqlite3").string();
    {
        Road road(file);
        auto& user = *road.user;
        ASSERT_GT(user.lightning.val, 0);
        ASSERT_TRUE(user.haveBuildingIndexList.empty());
        auto& cloud = ZIDer::Cloud::CloudServiceManager::Instance();

        // The introduction; behind it only the building-list button reacts.
        ASSERT_TRUE(road.WaitForPopup("TutorialPopup")) << road.log.Joined();
        EXPECT_TRUE(cloud.IsNotShowPopup()) << "no restore question while the tutorials run";
        EXPECT_EQ(ReactingButtons(road), std::vector<std::string>{"BuildingListButton"});
        ASSERT_TRUE(road.Tap(kPopups, "TutorialCloseButton"));
        road.h.StepSeconds(1.5);
        ASSERT_EQ(road.TopPopup(), "") << "no gift or offer is queued for a new player";

        // Step 0: the arrow over the building-list button; other controls and the back key do nothing.
        Runtime::GameObject* section = road.h.Find(std::string(kScreen) + "/BuyBuildingTutorial/Section0");
        ASSERT_NE(section, nullptr);
        EXPECT_TRUE(section->activeInHierarchy());
        EXPECT_FALSE(road.Tap(kScreen, "ShopButton"));
        EXPECT_FALSE(road.Tap(kScreen, "PlayButton"));
        road.h.PressBackKey();
        road.h.Step(2);
        EXPECT_FALSE(road.h.world().QuitRequested()) << "the back key does not quit during a tutorial";
        // The press lands through the arrow drawn over the button.
        ASSERT_TRUE(road.Tap(kScreen, "BuildingListButton"));
        ASSERT_TRUE(road.h.StepUntil([&] { return road.TopPopup() == "BuildingListPopup"; }, 5 * 64));

        // Step 1: the list holds still on the first building; it cannot be closed before the purchase.
        auto* list = road.h.world().FindObjectsOfType<Velk::Popup::BuildingListPopup>().at(0);
        EXPECT_FALSE(list->buildingScrollView->grid->enabled());
        EXPECT_FALSE(road.Interactable(std::string(kPopups) + "/BuildingListPopup", "CloseButton"));
        road.h.PressBackKey();
        road.h.Step(30);
        ASSERT_EQ(road.TopPopup(), "BuildingListPopup");
        Velk::Popup::BuildingCell* canBuy = nullptr;
        for (auto* cell : road.h.world().FindObjectsOfType<Velk::Popup::BuildingCell>()) {
            if (canBuy == nullptr && cell->Model().cellType == Velk::Popup::BuildingCellType::CanBuy)
                canBuy = cell;
        }
        ASSERT_NE(canBuy, nullptr);
        canBuy->button->onClick.Invoke();
        road.h.Step(2);
        EXPECT_EQ(user.haveBuildingIndexList, std::vector<int>{0});

        // Step 2 holds every control off while the camera flies to the building; then the start tutorial.
        road.h.StepSeconds(0.5);
        EXPECT_TRUE(ReactingButtons(road).empty());
        road.h.StepSeconds(1.5);
        EXPECT_TRUE(road.Saved().isViewedBuildingTutorial.val);
        EXPECT_FALSE(road.Saved().isViewedStartTutorial.val);
        EXPECT_EQ(ReactingButtons(road), std::vector<std::string>{"PlayButton"});

        // A ban leaves the start tutorial waiting; the play button then opens the stake list.
        user.curBanStartTime = road.clock.Now().AddSeconds(-60);
        user.curBanEndTime = road.clock.Now().AddSeconds(3600);
        ASSERT_TRUE(road.Tap(kScreen, "PlayButton"));
        road.h.StepSeconds(0.5);
        EXPECT_EQ(road.TopPopup(), "");
        EXPECT_EQ(ReactingButtons(road), std::vector<std::string>{"PlayButton"});
        user.curBanEndTime = road.clock.Now().AddSeconds(-1);
        ASSERT_TRUE(road.Tap(kScreen, "PlayButton"));
        ASSERT_TRUE(road.h.StepUntil([&] { return road.TopPopup() == "SelectMatchPopup"; }, 5 * 64));
        road.h.Step(2);
        EXPECT_TRUE(road.Saved().isViewedStartTutorial.val);
        EXPECT_FALSE(cloud.IsNotShowPopup());
        ASSERT_TRUE(road.CloseAllPopups());
        EXPECT_TRUE(road.Interactable(kScreen, "ShopButton"));
        EXPECT_TRUE(road.Interactable(kScreen, "BuildingListButton"));
    }
    // The next start opens the hub with no tutorial.
    Velk::VelkScreen::ForgetProcessShowsForTesting();
    Road next(file);
    next.h.StepSeconds(2.0);
    const auto& showing = PopupManager2::Instance()->showingPopupList;
    EXPECT_EQ(std::find(showing.begin(), showing.end(), "TutorialPopup"), showing.end());
    EXPECT_TRUE(next.Interactable(kScreen, "PlayButton"));
}

// The introduction, the first step (arrow over the building-list button) and the second (arrow over the
// first building of the list), as drawn.
TEST(HubRoad, TheTutorialsAsDrawn) {
    DEZoveDaz::Util::EngineRandom::Seed(7);
    Runtime::Sdl::ScopedFontMetrics fonts;
    Road road({}, {}, true);
    ASSERT_TRUE(road.WaitForPopup("TutorialPopup"));
    road.h.StepSeconds(0.5);
    EXPECT_TRUE(ZanpoTest::MatchesGoldenImage("tests/app/golden/tutorial_intro.png", road.view->Capture()));
    road.h.PressBackKey();
    road.h.StepSeconds(1.5);
    EXPECT_TRUE(ZanpoTest::MatchesGoldenImage("tests/app/golden/tutorial_step0.png", road.view->Capture()));
    ASSERT_TRUE(road.Tap(kScreen, "BuildingListButton"));
    ASSERT_TRUE(road.h.StepUntil([&] { return road.TopPopup() == "BuildingListPopup"; }, 5 * 64));
    road.h.StepSeconds(0.5);
    EXPECT_TRUE(ZanpoTest::MatchesGoldenImage("tests/app/golden/tutorial_step1.png", road.view->Capture()));
    for (auto* cell : road.h.world().FindObjectsOfType<Velk::Popup::BuildingCell>()) {
        if (cell->Model().cellType == Velk::Popup::BuildingCellType::CanBuy) {
            cell->button->onClick.Invoke();
            break;
        }
    }
    road.h.StepSeconds(2.5);
    EXPECT_TRUE(ZanpoTest::MatchesGoldenImage("tests/app/golden/tutorial_start.png", road.view->Capture()));
}

// A player the building tutorial cannot lead (a building owned; lightning short of the first building,
// whose list the tutorial would never let go): the introduction, no building tutorial, the start tutorial
// when not seen; the next show is the ordinary hub.
// (One save per test: the program's once-per-process set-up runs once in a test's process.)
void SkipsTheBuildingTutorial(const std::function<void(Data::UserData&)>& prepare) {
    ZanpoTest::TempFolder folder;
    const std::string file = (folder / "preferences.sqlite3").string();
    {
        Road road(file, prepare);
        ASSERT_TRUE(road.WaitForPopup("TutorialPopup"));
        road.h.PressBackKey();
        road.h.StepSeconds(1.5);
        EXPECT_EQ(ReactingButtons(road), std::vector<std::string>{"PlayButton"});
        EXPECT_FALSE(road.h.world()
                         .FindObjectsOfType<Velk::Tutorial::BuyBuildingTutorialController>(true)
                         .at(0)
                         ->IsPlayingTutorial);
        ASSERT_TRUE(road.Tap(kScreen, "PlayButton"));
        ASSERT_TRUE(road.h.StepUntil([&] { return road.TopPopup() == "SelectMatchPopup"; }, 5 * 64));
        road.h.Step(2);
        const Data::UserData saved = road.Saved();
        EXPECT_TRUE(saved.isViewedStartTutorial.val);
        EXPECT_TRUE(saved.isViewedBuildingTutorial.val) << "the introduction is not shown at every visit";
    }
    Velk::VelkScreen::ForgetProcessShowsForTesting();
    Road next(file);
    next.h.StepSeconds(2.0);
    const auto& showing = PopupManager2::Instance()->showingPopupList;
    EXPECT_EQ(std::find(showing.begin(), showing.end(), "TutorialPopup"), showing.end());
}

TEST(HubRoad, AnOwnerSkipsTheBuildingTutorial) {
    SkipsTheBuildingTutorial([](Data::UserData& u) { u.haveBuildingIndexList = {0}; });
}

TEST(HubRoad, APlayerShortOfTheFirstBuildingsLightningSkipsTheBuildingTutorial) {
    SkipsTheBuildingTutorial([](Data::UserData& u) { u.lightning.val = 1; });
}

TEST(HubRoad, GiftBuildingRentCapsuleAndAGameAtTheTableByPresses) {
    Road road({}, [](Data::UserData& u) {
        u.isViewedBuildingTutorial.val = true;  // a player who has been here before
        u.lightning.val = 100;
        u.diamond.val = 500;
        Data::MoneySubscribeData sub;
        sub.subName = "매일 골드";
        sub.dailyMoney = Man(100);
        sub.checkDailyMoneyTime = DateTime(2024, 6, 2, 9, 0, 0);
        sub.endDailyMoneyTime = DateTime(2024, 6, 20, 0, 0, 0);
        u.moneySubscribeDataList.push_back(sub);
    });
    auto& user = *road.user;
    ASSERT_EQ(user.gameMoney->GetShortenMoney(true, false), "30만냥");

    // The daily gift of the subscription, taken once today.
    ASSERT_TRUE(road.WaitForPopup("DailyGiftPopup")) << road.log.Joined();
    ASSERT_TRUE(road.Press(std::string(kPopups) + "/DailyGiftPopup", "ClaimButton"));
    ASSERT_TRUE(road.CloseAllPopups());
    EXPECT_EQ(*user.gameMoney, Man(130));
    EXPECT_EQ(road.Saved().moneySubscribeDataList.at(0).checkDailyMoneyTime.Day(), 3);

    // The first building, bought with lightning from the building list.
    ASSERT_TRUE(road.Press("Canvas/ScreenRoot/VelkScreen", "BuildingListButton"));
    ASSERT_TRUE(road.WaitForPopup("BuildingListPopup"));
    bool bought = false;
    for (auto* cell : road.h.world().FindObjectsOfType<Velk::Popup::BuildingCell>()) {
        if (!bought && cell->Model().cellType == Velk::Popup::BuildingCellType::CanBuy) {
            cell->button->onClick.Invoke();
            bought = true;
        }
    }
    ASSERT_TRUE(bought);
    road.h.StepSeconds(1.0);
    ASSERT_TRUE(road.CloseAllPopups());
    ASSERT_EQ(user.haveBuildingIndexList, std::vector<int>{0});
    EXPECT_LT(user.lightning.val, 100);
    EXPECT_EQ(road.Saved().haveBuildingIndexList, std::vector<int>{0});

    // The rent: nothing before it is due, the building's rent once the clock has moved past it.
    const Data::Money beforeRent = *user.gameMoney;
    road.Press("Canvas/ScreenRoot/VelkScreen", "EarnMoneyButton");
    road.h.Step(3);
    EXPECT_EQ(*user.gameMoney, beforeRent) << "the rent is not due yet";
    road.clock.Set(user.nextCanEarnMoneyTime.AddSeconds(1));
    road.h.Step(2);
    ASSERT_TRUE(road.Press("Canvas/ScreenRoot/VelkScreen", "EarnMoneyButton"));
    road.h.StepSeconds(1.5);
    const Data::Money rent = Zanpo::Util::VelkGameUtil::AddAllBuildingMoney({0}, 1);
    Data::Money expected = beforeRent;
    expected.AddMoney(rent);
    EXPECT_FALSE(rent.IsZero());
    EXPECT_EQ(*user.gameMoney, expected);
    const DateTime collected = road.clock.Now();
    road.clock.Set(collected.AddSeconds(-3600));  // turned back: no second rent
    road.Press("Canvas/ScreenRoot/VelkScreen", "EarnMoneyButton");
    road.h.Step(3);
    EXPECT_EQ(*user.gameMoney, expected);
    road.clock.Set(collected.AddSeconds(60));

    // A gold capsule from the shop's capsule tab: gems spent, money drawn.
    ASSERT_TRUE(road.Press("Canvas/ScreenRoot/VelkScreen", "ShopButton"));
    ASSERT_TRUE(road.WaitForPopup("ShopPopup"));
    const Data::Money beforeCapsule = *user.gameMoney;
    // The capsule tab, as the currency bar's gold section opens it.
    Velk::Popup::ShopPopup::ShowOn(Velk::Popup::ShopSectionType::CapsuleGacha);
    road.h.StepSeconds(0.5);
    Runtime::GameObject* goldCell = nullptr;
    for (auto* b : road.h.world().FindObjectsOfType<Runtime::Button>()) {
        Runtime::Transform* parent = b->transform().Parent();
        if (goldCell == nullptr && parent != nullptr && parent->gameObject().name() == "GoldCell")
            goldCell = &b->gameObject();
    }
    ASSERT_NE(goldCell, nullptr);
    goldCell->GetComponent<Runtime::Button>()->onClick.Invoke();
    ASSERT_TRUE(road.WaitForPopup("OpenCapsulePopup")) << road.log.Joined();
    EXPECT_LT(user.diamond.val, 500);
    ASSERT_TRUE(road.h.StepUntil(
        [&] {
            road.Press(std::string(kPopups) + "/OpenCapsulePopup", "SkipButton");
            return road.TopPopup() != "OpenCapsulePopup" && road.TopPopup() != "";
        },
        20 * 64));
    ASSERT_TRUE(road.CloseAllPopups());
    EXPECT_GT(*user.gameMoney, beforeCapsule);

    // One game at the table through the play button and the stake list, and back to the hub.
    Runtime::GameObject& driver = road.h.world().CreateObject("AutoplayRun");
    road.h.world().DontDestroyOnLoad(driver);
    auto& autoplay = driver.AddComponent<Zanpo::App::AutoplayRun>();
    autoplay.gamesToPlay = 1;
    autoplay.tally.sawMoneyBefore = Zanpo::App::AutoplayRun::SavedMoney(autoplay.tally.moneyBefore);
    bool sawTable = false;
    ASSERT_TRUE(road.h.StepUntil(
        [&] {
            sawTable = sawTable || road.h.world().Scenes().ActiveSceneName() == "ZanpoScene";
            return sawTable && road.h.world().QuitRequested();
        },
        600 * 64))
        << "scene " << road.h.world().Scenes().ActiveSceneName() << ", popup in front \"" << road.TopPopup()
        << "\"";
    EXPECT_EQ(road.h.world().Scenes().ActiveSceneName(), "VelkScene") << "the table leaves for the hub";
    EXPECT_EQ(autoplay.tally.games, 1);
    const Data::UserData saved = road.Saved();
    EXPECT_EQ(saved.winLose->GetTotalMatch(), autoplay.tally.wins + autoplay.tally.losses);
    EXPECT_EQ(*saved.gameMoney, autoplay.tally.moneyAfter);
    EXPECT_EQ(saved.haveBuildingIndexList, std::vector<int>{0}) << "the hub's purchases survive the table";
}

TEST(HubRoad, TheInviteButtonOpensTheInvitationPageThatShares) {
    const Zanpo::LoginType previous = Zanpo::ZanpoGlobalValue::loginType;
    Zanpo::ZanpoGlobalValue::loginType = Zanpo::LoginType::Federation;  // signed in through the platform
    Platform::RecordingShareSheet shares;
    Platform::ScopedShareSheet useShares(shares);
    {
        Road road({}, [](Data::UserData& u) {
            u.isViewedBuildingTutorial.val = true;
            u.userName.val = "잔포왕";
        });
        ASSERT_TRUE(road.CloseAllPopups()) << road.log.Joined();
        ASSERT_TRUE(road.Press("Canvas/ScreenRoot/VelkScreen", "InviteButton"));
        ASSERT_TRUE(road.WaitForPopup("StartEventPopup")) << road.log.Joined();
        auto* carousel = road.h.world().FindObjectsOfType<Velk::Popup::StartEventPopup>().at(0);
        ASSERT_EQ(carousel->CurIndex(), static_cast<int>(carousel->Contents().size()) - 1);
        auto* page = dynamic_cast<Velk::Popup::InviteEventContent*>(carousel->Contents().back().Get());
        ASSERT_NE(page, nullptr) << "the last page is the invitation";
        const std::string stored = Runtime::Preferences::Store().GetString("UserData");
        page->buyButton->onClick.Invoke();  // every page stays active in the pager: this page's button
        road.h.Step(2);
        ASSERT_EQ(shares.shared.size(), 1u);
        EXPECT_EQ(shares.shared[0].mimeType, "text/plain");
        EXPECT_NE(shares.shared[0].subject.find("추천인: 잔포왕\n"), std::string::npos);
        EXPECT_EQ(shares.shared[0].text, page->body);
        EXPECT_EQ(shares.shared[0].chooserTitle, "Share Via");
        EXPECT_EQ(Runtime::Preferences::Store().GetString("UserData"), stored);

        // The desktop's sheet: the back key closes it and leaves the carousel under it.
        Platform::LocalShareSheet local([](const std::string&, std::string*) { return true; });
        Platform::ScopedShareSheet useLocal(local);
        page->buyButton->onClick.Invoke();
        road.h.Step(2);
        ASSERT_TRUE(local.IsShowing());
        road.h.PressBackKey();
        road.h.Step(30);
        EXPECT_FALSE(local.IsShowing());
        EXPECT_EQ(road.TopPopup(), "StartEventPopup");
    }
    Zanpo::ZanpoGlobalValue::loginType = previous;
}

// A returning player's first show of a process fetches the promotion of the maker's other apps; its video
// shows over the hub once ready, and the back key closes it before anything under it.
TEST(HubRoad, AReturningPlayersFirstShowBringsThePromotionVideoThatTheBackKeyClosesFirst) {
    ZanpoTest::TempFolder temp;
    const std::filesystem::path storage = temp / "storage";
    const auto write = [&](const std::string& relative, const std::vector<std::uint8_t>& bytes) {
        std::filesystem::create_directories((storage / relative).parent_path());
        std::ofstream(storage / relative, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    const auto text = [](const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
    write("app_list/Zanpo/promote_list.txt", text("-video\nGostop Master"));
    write("res/video/Gostop Master/content.mp4",
          VideoTest::ColourMp4(16, 10, 10, {{200, 40, 40, 255}, {40, 200, 40, 255}, {40, 40, 200, 255}}));
    write("res/video/Gostop Master/app_name.txt", text("고스톱 마스터"));
    write("res/video/Gostop Master/play_color.txt", text("33cc99"));
    write(
        "res/video/Gostop Master/app_link.txt",
        text("https://play.example/store/apps/details?id=com.example.gostop\nhttps://apps.example/app/id1"));
    NewCrossPromotion::Util::CrossPromotionStorage where;
    where.korean = "file://" + storage.string() + "/";
    NewCrossPromotion::Util::ScopedCrossPromotionStorage useStorage{where};
    Platform::AppInfoValues app;
    app.persistentDataPath = temp / "data";
    app.language = Platform::SystemLanguage::Korean;
    app.productName = "Zanpo";
    Platform::ScopedAppInfo useApp{app};
    Velk::VelkScreen::ForgetProcessShowsForTesting();

    Road road({}, [](Data::UserData& u) {
        u.isViewedBuildingTutorial.val = true;
        u.isViewedStartTutorial.val = true;
        u.isFirstAccessGame.val = false;
    });
    auto* promotion = NewCrossPromotion::NewCrossPromotionManager::Instance();
    NewCrossPromotion::CrossVideo* video = promotion->crossVideo.Get();
    ASSERT_NE(video, nullptr);
    // The download and the decoder's preparation run on their own threads: real time passes.
    bool shown = false;
    for (int i = 0; i < 2000 && !shown; ++i) {
        road.h.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        shown = promotion->CurVideoModel() && video->IsActive();
    }
    ASSERT_TRUE(shown) << road.log.Joined();
    ASSERT_TRUE(road.h.StepUntil([&] { return road.TopPopup() == "StartEventPopup"; }, 10 * 64));
    road.h.PressBackKey();
    road.h.Step(30);
    EXPECT_FALSE(video->IsActive()) << "the video closes first";
    EXPECT_EQ(road.TopPopup(), "StartEventPopup") << "the popup under it stays";
}

// Leaving the program (a pause of the app) schedules the reminders; coming back clears them.
TEST(HubRoad, LeavingTheAppSchedulesTheRemindersAndComingBackClearsThem) {
    Platform::FakeLocalNotifications notifications;
    Platform::ScopedService<Platform::ILocalNotifications> useNotifications{notifications};
    Road road({}, [](Data::UserData& u) { u.isViewedBuildingTutorial.val = true; });
    ASSERT_TRUE(ZIDer::Notification::NotificationManager::Instance().IsInit());
    road.h.SendPause(true);
    EXPECT_EQ(notifications.Scheduled().size(), 4u) << "2, 5, 10 and 15 days";
    road.h.SendPause(false);
    EXPECT_TRUE(notifications.Scheduled().empty());
    road.h.LoadScene("VelkScene");  // the relay outlives a scene load
    road.h.Step(2);
    road.h.SendPause(true);
    EXPECT_EQ(notifications.Scheduled().size(), 4u);
}

TEST(HubRoad, AGameLeftAtTheTableIsSettledAtTheNextStart) {
    ZanpoTest::TempFolder folder;
    const std::string file = (folder / "preferences.sqlite3").string();
    int matchesBefore = 0;
    Zanpo::Ingame::Engine::GameResultType left = Zanpo::Ingame::Engine::GameResultType::Draw;
    {
        Road road(file, [](Data::UserData& u) { u.isViewedBuildingTutorial.val = true; });
        matchesBefore = road.user->winLose->GetTotalMatch();
        Runtime::GameObject& driver = road.h.world().CreateObject("AutoplayRun");
        road.h.world().DontDestroyOnLoad(driver);
        driver.AddComponent<Zanpo::App::AutoplayRun>().gamesToPlay = 1;
        // Until the table keeps the game's simulated result in the save: the game is under way.
        ASSERT_TRUE(road.h.StepUntil(
            [&] {
                const auto game = DEZoveDaz::Data::FastJson::Deserialize<Data::GameData>(
                    Runtime::Preferences::Store().GetString("GameData"));
                if (game.simulatedResultData)
                    left = game.simulatedResultData->gameResultType;
                return road.h.world().Scenes().ActiveSceneName() == "ZanpoScene" &&
                       game.simulatedResultData.has_value();
            },
            300 * 64))
            << road.log.Joined();
        // The program goes away here, as after a kill: nothing more is saved.
    }
    Road next(file);
    next.h.StepSeconds(1.0);
    const auto game = DEZoveDaz::Data::FastJson::Deserialize<Data::GameData>(
        Runtime::Preferences::Store().GetString("GameData"));
    EXPECT_FALSE(game.simulatedResultData.has_value()) << "the result is settled once and forgotten";
    const Data::UserData saved = next.Saved();
    const bool decided = left != Zanpo::Ingame::Engine::GameResultType::Draw;
    EXPECT_EQ(saved.winLose->GetTotalMatch(), matchesBefore + (decided ? 1 : 0)) << next.log.Joined();
}

}  // namespace
