// The program's road through its real scenes, headless on the virtual clock, set up as the program sets
// itself up: the hub with its gifts, building list, rent, shop and capsules, then the card table and
// back, and a game left at the table settled at the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "TableTestSupport.h"
#include "app/AutoplayRun.h"
#include "app/ProgramScenes.h"
#include "base/DateTime.h"
#include "base/WallClock.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/harness/Harness.h"
#include "engine/prefs/PreferenceStore.h"
#include "foundation/save/FastJson.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "foundation/ui/ScreenManager.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/lists/BuildingListPopup.h"
#include "hub/shop/ShopPopup.h"
#include "hub/shop/StartEventPopup.h"
#include "platform/ads/FakeAdMediation.h"
#include "platform/core/Service.h"
#include "platform/share/ShareSheet.h"
#include "playerdata/GameData.h"
#include "playerdata/UserData.h"
#include "records/ZanpoGlobalValue.h"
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
    explicit Road(const std::string& saveFile = {}, const std::function<void(Data::UserData&)>& prepare = {})
        : store(saveFile.empty() ? Runtime::PreferenceStore::OpenInMemory()
                                 : Runtime::PreferenceStore::OpenFile(saveFile)),
          useStore(*store),
          h(Options()) {
        GameDataManager2::ResetForTesting();
        Zanpo::ZanpoGlobalValue::curBettingInfo.reset();
        Zanpo::ZanpoGlobalValue::isAutoPlaying = false;
        Zanpo::Util::VelkGameUtil::ForgetSetting();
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

    static Runtime::HarnessOptions Options() {
        Runtime::HarnessOptions o;
        o.assetRoot = TableTest::AssetRoot();
        o.screenSize = {1920.0f, 1080.0f};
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
    std::shared_ptr<Data::UserData> user;
};

constexpr const char* kPopups = "PopupCanvas/PopupRoot";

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
    }
    Zanpo::ZanpoGlobalValue::loginType = previous;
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
