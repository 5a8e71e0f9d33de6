// The hub's economy helpers on the held save record, the shipped tables and a scripted ad stand-in.

#include "hub/economy/VelkGameUtil.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "base/WallClock.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/harness/Harness.h"
#include "engine/prefs/PreferenceStore.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupLayout.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/economy/HubAds.h"
#include "hub/staticdata/VelkGameResources.h"
#include "playerdata/GameData.h"
#include "playerdata/GameSetting.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using Data::Money;
using Data::UserData;
using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::NewSdb::SdbManager;
using DEZoveDaz::Util::DateTime;
using DEZoveDaz::Util::ManualWallClock;
using DEZoveDaz::Util::ScopedWallClock;
using ZIDer::Popup::PopupManager2;
namespace VelkGameUtil = Zanpo::Util::VelkGameUtil;

// Money keeps its amount in base-10,000 units, lowest first, so 8 * kMan is saved below as
// unitList [0,8]. kEok is kMan squared, one unit further up.
constexpr std::int64_t kMan = 10'000;
constexpr std::int64_t kEok = 100'000'000;

// Videos that are ready by placement and a show whose end the test delivers.
class ScriptedAds final : public Zanpo::Util::RewardVideoAds {
public:
    // Empty until a test fills it, so by default no placement reports a ready video.
    std::set<std::string> ready;
    std::vector<std::string> shown;
    // Holds just the latest show's callback; another show replaces it. Calling End before a first
    // show would invoke an empty std::function, which throws.
    std::function<void(const std::string&, bool)> pendingEnd;

    bool IsRewardVideoReady(const std::string& placement) override { return ready.count(placement) > 0; }
    void ShowRewardVideo(const std::string& placement,
                         std::function<void(const std::string&, bool)> onEnd) override {
        shown.push_back(placement);
        pendingEnd = std::move(onEnd);
    }
    // The callback is kept after the call, so a test can deliver several ends for one show. The
    // placement is passed on unchecked, which lets a test end a different placement from the one
    // shown.
    void End(const std::string& placement, bool rewarded) { pendingEnd(placement, rewarded); }
};

// Turns each call into one line of text, with a flag's word appended only when it is set, so one
// string comparison covers the arguments. std::to_string prints six decimals, hence 0.000000 in
// the expected text.
class RecordingBar final : public Velk::UI::MoneyBarDisplay {
public:
    std::vector<std::string> calls;
    void UpdateMoney(const Money& m, Runtime::Vector2 start, bool punch, bool particles) override {
        calls.push_back("money " + m.ToDecimalString() + " at " + std::to_string(start.x) + "," +
                        std::to_string(start.y) + (punch ? " punch" : "") + (particles ? " coins" : ""));
    }
    void UpdateGem(int gem, bool punch) override {
        calls.push_back("gem " + std::to_string(gem) + (punch ? " punch" : ""));
    }
};

// The capsule popup as the free capsule meets it.
class OpenCapsulePopup : public DEZoveDaz::UI::PopupBase, public Velk::Popup::CapsuleOpener {
public:
    // Holds one entry per UpdateData call. Whether the popup is on screen is a separate question,
    // answered by IsShown.
    std::vector<std::pair<Velk::Sdb::CapsuleType, int>> opened;
    void UpdateData(const Velk::Sdb::CapsuleGachaData& data, int openCount) override {
        opened.emplace_back(data.capsuleType, openCount);
    }
};

// The held save record in an in-memory store, a fixed wall clock, the shipped tables, scripted ads.
class HubEconomy : public ::testing::Test {
protected:
    HubEconomy() : store(Runtime::PreferenceStore::OpenInMemory()), useStore(*store), useClock(clock) {
        GameDataManager2::ResetForTesting();
        // The save callback counts writes under the key UserData and ignores others, so cloudSaves
        // tells how often a helper saved the player's record.
        GameDataManager2::PreInit(
            std::make_shared<UserData>(), std::make_shared<Data::GameData>(),
            [this](const std::string& key, const std::string&) { cloudSaves += key == "UserData"; });
        user = GameDataManager2::GetData<UserData>();
        Velk::Sdb::RegisterHubSdbTypes();
        Zanpo::Sdb::GameSetting::RegisterSdbType();
        SdbManager::InitSdbManager({"Sdb/Velk", "Sdb/Common"});
        // ForgetSetting sits between loading the tables and asking for the setting, and before
        // ReleaseAllSdb in the destructor. Keep it paired with the lifetime of the tables.
        VelkGameUtil::ForgetSetting();
        setting = VelkGameUtil::Setting();
        Zanpo::Util::HubAds::Install(&ads);
    }
    ~HubEconomy() override {
        // The destructor body runs before the members are destroyed, so the pointer to ads is
        // withdrawn while the object still exists.
        Zanpo::Util::HubAds::Install(nullptr);
        VelkGameUtil::ForgetSetting();
        SdbManager::ReleaseAllSdb();
        GameDataManager2::ResetForTesting();
    }
    // Takes expected amounts from the loaded table, so the tests follow its values instead of
    // fixed numbers. Indices are not range-checked, and a repeated index is added again, unlike in
    // AddAllBuildingMoney.
    Money Rent(std::initializer_list<int> indices) const {
        Money sum;
        for (const int i : indices)
            sum.AddMoney(setting->buildingInfos[static_cast<std::size_t>(i)].buildingEarn);
        return sum;
    }

    // Declaration order matters here: store comes before useStore and clock before useClock,
    // because each scope object takes a reference to its partner. Destruction runs in reverse, so
    // the scopes end first.
    std::unique_ptr<Runtime::PreferenceStore> store;
    Runtime::ScopedPreferenceStore useStore;
    ManualWallClock clock{DateTime(2024, 6, 1, 10, 0, 0)};
    ScopedWallClock useClock;
    std::shared_ptr<UserData> user;
    const Velk::Sdb::VelkSetting* setting = nullptr;
    ScriptedAds ads;
    int cloudSaves = 0;
};

TEST_F(HubEconomy, RentOfTheOwnedBuildings) {
    ASSERT_NE(setting, nullptr);
    // Indices 0 to 2 are read through Rent below, which does not check them.
    ASSERT_GE(setting->buildingInfos.size(), 3u);
    EXPECT_TRUE(VelkGameUtil::AddAllBuildingMoney({}, 1).IsZero());
    EXPECT_TRUE(VelkGameUtil::AddAllBuildingMoney({}, 5).IsZero());
    EXPECT_EQ(VelkGameUtil::AddAllBuildingMoney({2, 0}, 1), Rent({0, 2}));
    // A multiplier of zero or below acts like 1: the plain rent is paid, neither nothing nor a
    // negative sum.
    for (const int plain : {0, -3, 1})
        EXPECT_EQ(VelkGameUtil::AddAllBuildingMoney({0, 2}, plain), Rent({0, 2})) << plain;
    // Rent adds repeats, so listing the pair three times gives three times its rent.
    EXPECT_EQ(VelkGameUtil::AddAllBuildingMoney({0, 2}, 3), Rent({0, 2, 0, 2, 0, 2}));
    // An index listed twice counts once; one the table lacks counts nothing.
    EXPECT_EQ(VelkGameUtil::AddAllBuildingMoney({1, 1, 999, -1}, 1), Rent({1}));
}

TEST_F(HubEconomy, CollectingRentRestartsTheCooldownAndSaves) {
    *user->gameMoney = Money::FromInt64(5 * kMan);
    RecordingBar bar;
    VelkGameUtil::EarnMoneyAndResetTime(*user, Money::FromInt64(3 * kMan), &bar);
    EXPECT_EQ(*user->gameMoney, Money::FromInt64(8 * kMan));
    // The cooldown is counted from the current time, which the manual clock holds at 10:00
    // throughout, so the comparison can be exact.
    EXPECT_EQ(user->nextCanEarnMoneyTime, clock.Now().AddMinutes(setting->earnMoneyCoolTimeMinute));
    EXPECT_EQ(cloudSaves, 1);
    // The pattern stops after the 8, so it does not depend on what the saved list holds next.
    // 80,000 is 0 plus 8 units of 10,000.
    EXPECT_NE(store->GetString("UserData", "").find(R"("gameMoney":{"unitList":[0,8])"), std::string::npos)
        << store->GetString("UserData", "");
    // The bar receives the new total of 80,000, not the 30,000 earned, with the punch flag on and
    // the particles flag off.
    EXPECT_EQ(bar.calls, std::vector<std::string>{"money 80000 at 0.000000,0.000000 punch"});

    // The first purchase starts the cooldown without money and without a bar.
    VelkGameUtil::EarnMoneyAndResetTime(*user, Money(), nullptr);
    EXPECT_EQ(*user->gameMoney, Money::FromInt64(8 * kMan));
    // The count has not been reset since the first call, so 2 means that collecting zero money
    // saves once as well.
    EXPECT_EQ(cloudSaves, 2);
}

TEST_F(HubEconomy, MoneyCopiesAndPercentRaises) {
    Money negative = Money::FromInt64(-12 * kMan);
    // The copy drops the sign: -12 * kMan comes back as 12 * kMan.
    EXPECT_EQ(VelkGameUtil::CopyMoney(negative), Money::FromInt64(12 * kMan));
    // The pair is the raised total and the increase alone. Ten percent of 100,000,000 is
    // 10,000,000, which is 1000 * kMan.
    const auto [raised, increase] = VelkGameUtil::GetAddedMoneyPercent(Money::FromInt64(kEok), 10);
    EXPECT_EQ(raised, Money::FromInt64(kEok + 1000 * kMan));
    EXPECT_EQ(increase, Money::FromInt64(1000 * kMan));
    const auto [same, none] = VelkGameUtil::GetAddedMoneyPercent(Money::FromInt64(30 * kMan), 0);
    EXPECT_EQ(same, Money::FromInt64(30 * kMan));
    EXPECT_TRUE(none.IsZero());
    // The increase is measured from the magnitude: a negative balance raises from its size.
    const auto [fromDebt, gain] = VelkGameUtil::GetAddedMoneyPercent(Money::FromInt64(-30 * kMan), 20);
    // The size of the debt is 30 * kMan and 20 percent of it is 6 * kMan, so the result is a
    // positive 36 * kMan.
    EXPECT_EQ(fromDebt, Money::FromInt64(36 * kMan));
    EXPECT_EQ(gain, Money::FromInt64(6 * kMan));
}

TEST_F(HubEconomy, GemsAreSpentOnlyWhenThereAreEnough) {
    user->diamond.val = 30;
    RecordingBar bar;
    // One gem short: the refusal must leave the balance, the bar and the save alone, not just
    // return false.
    EXPECT_FALSE(VelkGameUtil::UseGemsAndSave(31, &bar));
    EXPECT_EQ(user->diamond.val, 30);
    EXPECT_TRUE(bar.calls.empty());
    EXPECT_EQ(cloudSaves, 0);

    EXPECT_TRUE(VelkGameUtil::UseGemsAndSave(30, &bar)) << "exactly enough";
    EXPECT_EQ(user->diamond.val, 0);
    // The bar is given the balance that remains, not the number of gems spent.
    EXPECT_EQ(bar.calls, std::vector<std::string>{"gem 0"});
    EXPECT_EQ(cloudSaves, 1);
}

TEST_F(HubEconomy, FreeRefillIsOfferedAtZeroMoneyWhileOneIsLeftToday) {
    struct Case {
        const char* name;
        DateTime lastRefill;
        int countBefore;
        std::int64_t money;
        bool offered;
        int countAfter;
        int saves;
    };
    const DateTime today = clock.Now();
    const int max = setting->freeRefillMaxCount;
    // The cases use max - 1 as the count before the check, which needs at least one refill a day
    // to stay non-negative.
    ASSERT_GE(max, 1);
    // A change of day sets the count to zero and saves once, whether or not the popup is then
    // offered. The offer needs zero money and a count below max, and making it neither raises the
    // count nor saves. The clock stands at 10:00, so an hour earlier is still today.
    const Case cases[] = {
        {"a new day resets even with money", today.AddDays(-1), max, 5 * kMan, false, 0, 1},
        {"a new day at zero money", today.AddDays(-1), max, 0, true, 0, 1},
        {"today, all used", today.AddHours(-1), max, 0, false, max, 0},
        {"today, one left", today.AddHours(-1), max - 1, 0, true, max - 1, 0},
        {"today, one left, with money", today.AddHours(-1), max - 1, 1, false, max - 1, 0},
        {"the same day a year ago is another day", DateTime(2023, 6, 2, 9, 0, 0), max, 0, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 2024 is a leap year, so 1 June is its day 153, as 2 June is in 2023. Comparing the day
        // of the year without the year would take the two dates for the same day and keep the
        // used-up count.
        ASSERT_EQ(DateTime(2023, 6, 2).DayOfYear(), today.DayOfYear())
            << "the case needs the same day of the year";
        user->freeRefillData.lastRefillDateTime = c.lastRefill;
        user->freeRefillData.curRefillCount = c.countBefore;
        *user->gameMoney = Money::FromInt64(c.money);
        // The cases share one fixture, so the counter starts again for each.
        cloudSaves = 0;
        EXPECT_EQ(VelkGameUtil::CheckFreeRefillPopup(), c.offered);
        EXPECT_EQ(user->freeRefillData.curRefillCount, c.countAfter);
        EXPECT_EQ(cloudSaves, c.saves);
    }
}

// A scene with a popup canvas, the popup manager and the named popups.
struct PopupScene {
    Runtime::Harness h;
    Runtime::Transform* root = nullptr;
    // Not owned: root and capsule point to objects in the harness's world and are valid as long as
    // h is.
    OpenCapsulePopup* capsule = nullptr;

    // The named popups are plain PopupBase objects, enough for tests that look only at which name
    // is queued or showing. The capsule popup is built in every scene.
    explicit PopupScene(std::initializer_list<const char*> names) {
        Runtime::World& w = h.world();
        Runtime::GameObject& canvas = w.CreateUiObject("Canvas");
        canvas.AddComponent<Runtime::Canvas>();
        canvas.AddComponent<Runtime::CanvasScaler>();
        Runtime::GameObject& popupRoot = w.CreateUiObject("PopupRoot", &canvas.transform());
        popupRoot.rectTransform()->StretchToParent();
        root = &popupRoot.transform();
        capsule = &DEZoveDaz::UI::BuildPopup<OpenCapsulePopup>(w, *root);
        for (const char* name : names)
            DEZoveDaz::UI::BuildPopup<DEZoveDaz::UI::PopupBase>(w, *root, {}, name);
        ZIDer::Popup::PopupManagerSettings2 settings;
        settings.isOnlyOnePopup = true;
        PopupManager2::Instance()->PreInit({root->gameObject().rectTransform()}, settings);
        h.Step();
    }
};

TEST_F(HubEconomy, TheFreeCapsuleOpensOnlyForARewardedEndOfItsOwnPlacement) {
    PopupScene scene({});
    Velk::Sdb::CapsuleGachaData free = setting->GetCapsuleGachaData(Velk::Sdb::CapsuleType::FreeCapsule);
    int rewarded = 0;
    VelkGameUtil::OpenFreeGacha(free, [&] { ++rewarded; });
    free.frequencyDataArr.clear();  // the caller's copy may change or go: the helper keeps its own
    ASSERT_EQ(ads.shown, std::vector<std::string>{"FreeCapsule"});

    // A rewarded end for another placement and an unrewarded end for the right one must both be
    // ignored. The third end below goes through the same callback, so a rejected end must not use
    // it up.
    ads.End("CoinEvent", true);
    ads.End("FreeCapsule", false);
    // Thirty steps give a wrongly opened popup time to appear before the checks.
    scene.h.Step(30);
    EXPECT_EQ(rewarded, 0);
    EXPECT_TRUE(scene.capsule->opened.empty());
    EXPECT_FALSE(scene.capsule->IsShown);

    ads.End("FreeCapsule", true);
    // The completion action and UpdateData have both run by the time End returns. Only the showing
    // needs further steps, so it is waited for below.
    EXPECT_EQ(rewarded, 1);
    ASSERT_EQ(scene.capsule->opened.size(), 1u);
    EXPECT_EQ(scene.capsule->opened[0], std::make_pair(Velk::Sdb::CapsuleType::FreeCapsule, 1));
    EXPECT_TRUE(scene.h.StepUntil([&] { return scene.capsule->IsShown; }, 120));

    // Without a completion action.
    VelkGameUtil::OpenFreeGacha(free, {});
    ads.End("FreeCapsule", true);
    // An empty action has to be skipped, as calling it would throw. The record still holds the
    // first opening, so the second makes two.
    EXPECT_EQ(scene.capsule->opened.size(), 2u);
}

TEST_F(HubEconomy, CoinOfferChoosesThePopupOfTheGradesOffer) {
    PopupScene scene({"CoinEventPopup", "CoinEventClaimPopup"});
    ZanpoTest::LogCapture log;
    const auto rules = SdbManager::GetSdbOrNull<Zanpo::Sdb::GameSetting>();
    *user->gameMoney = Money::FromInt64(30 * kMan);
    EXPECT_FALSE(VelkGameUtil::CheckAndShowCoinEventPopup(false)) << "no video ready";

    ads.ready = {"CoinEvent"};
    struct Case {
        int percent;
        const char* popup;
    };
    int grade = 0;
    auto info = rules->GetBettingInfoByYourMoney(*user->gameMoney, grade);
    // The record is the one the helper reads, not a copy, so writing its percent steers the next
    // call. The loaded value is kept in order to put it back afterwards.
    const int shipped = info->coinEventPercent;
    // The claim popup takes over between 9999 and 10000. Zero and negative percentages offer
    // nothing, even with a video ready.
    for (const Case& c : {Case{9999, "CoinEventPopup"}, Case{10000, "CoinEventClaimPopup"},
                          Case{20, "CoinEventPopup"}, Case{0, nullptr}, Case{-5, nullptr}}) {
        SCOPED_TRACE(c.percent);
        info->coinEventPercent = c.percent;
        // Nothing steps the scene inside the loop, so the previous case's popup would still be
        // waiting and spoil the size check.
        PopupManager2::Instance()->waitingPopupQueue.clear();
        log.Clear();
        EXPECT_EQ(VelkGameUtil::CheckAndShowCoinEventPopup(true), c.popup != nullptr);
        const auto& waiting = PopupManager2::Instance()->waitingPopupQueue;
        if (c.popup != nullptr) {
            ASSERT_EQ(waiting.size(), 1u);
            EXPECT_EQ(waiting[0].popupName, c.popup);
        } else {
            EXPECT_TRUE(waiting.empty());
            EXPECT_EQ(log.Count("0%라서 패스!"), 1);
        }
    }
    info->coinEventPercent = shipped;

    // Without waiting the offer shows at once.
    info->coinEventPercent = 15;
    // The last case of the loop queued nothing, so the popup that shows must come from this call.
    EXPECT_TRUE(VelkGameUtil::CheckAndShowCoinEventPopup(false));
    EXPECT_TRUE(
        scene.h.StepUntil([] { return PopupManager2::Instance()->TopShowingPopup() != nullptr; }, 60));
    EXPECT_EQ(PopupManager2::Instance()->TopShowingPopup()->name(), "CoinEventPopup");
    info->coinEventPercent = shipped;
}

TEST_F(HubEconomy, RemovingRefillAndCapsuleOffersKeepsTheRestInOrder) {
    PopupScene scene({});
    auto& waiting = PopupManager2::Instance()->waitingPopupQueue;
    for (const char* name : {"DailyGiftPopup", "FreeRefillPopup", "StartEventPopup", "CapsuleEventPopup",
                             "FreeRefillPopup", "DailyGiftPopup"})
        waiting.push_back({ZIDer::Popup::PopupAction::Show, name, 0.0f});
    // Both FreeRefillPopup entries and the CapsuleEventPopup go, leaving three of the six. The two
    // DailyGiftPopup entries must both survive, so duplicates of other names are not merged.
    VelkGameUtil::RemoveAllRefillAndCoinPopup();
    std::vector<std::string> names;
    for (const auto& entry : waiting)
        names.push_back(entry.popupName);
    EXPECT_EQ(names, (std::vector<std::string>{"DailyGiftPopup", "StartEventPopup", "DailyGiftPopup"}));
}

TEST(VelkGameUtilTest, UiHitTestLetsFeeTagsThrough) {
    Runtime::Harness h;
    Runtime::World& w = h.world();
    Runtime::GameObject& canvas = w.CreateUiObject("Canvas");
    canvas.AddComponent<Runtime::Canvas>();
    canvas.AddComponent<Runtime::CanvasScaler>();
    // Places a 200 by 200 image at an offset from its parent's centre; a null parent means the
    // canvas.
    auto place = [&](const char* name, Runtime::Vector2 pos,
                     Runtime::Transform* parent) -> Runtime::GameObject& {
        Runtime::GameObject& o = w.CreateUiObject(name, parent != nullptr ? parent : &canvas.transform());
        o.rectTransform()->SetSizeDelta({200, 200});
        o.rectTransform()->SetAnchoredPosition(pos);
        o.AddComponent<Runtime::Image>();
        return o;
    };
    Runtime::GameObject& tag = place("FeeTag", {-400, 0}, nullptr);
    tag.AddComponent<Velk::FeeButtonTag>();
    // The picture carries no FeeButtonTag of its own, so it is let through only because its parent
    // has one.
    place("Coin", {0, 0}, &tag.transform()).rectTransform()->SetSizeDelta({80, 80});  // inside the tag
    place("Button", {400, 0}, nullptr);
    // Added after Button at the same place, so it is drawn on top and hit first.
    place("TagOverButton", {400, 0}, nullptr).AddComponent<Velk::FeeButtonTag>();
    h.Step();

    struct Case {
        const char* name;
        Runtime::Vector2 screen;
        bool onUi;
        std::size_t hits;
    };
    // The canvas centre is at (960, 540), so an offset of -400 puts the fee tag at x 560. The
    // point (960, 900) lies 360 above the centre, outside the images, which reach 100 from theirs.
    // Hits on tags are still listed, which is why two hits can go with a false result.
    const Case cases[] = {
        {"on the map", {960, 900}, false, 0},
        {"on a fee tag and its picture", {960 - 400, 540}, false, 2},
        {"on a tag over a button", {960 + 400, 540}, true, 2},
    };
    // Reused across the cases, so IsOnUIObject has to clear it: appending would leave four entries
    // after the last case instead of two.
    std::vector<Runtime::GameObject*> hits;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.Input().Queue({Runtime::InputEvent::Kind::PointerMove, Runtime::KeyCode::None, c.screen});
        // The queued pointer move takes effect in this step, so the hit test has to come after it.
        h.Step();
        EXPECT_EQ(VelkGameUtil::IsOnUIObject(w, hits), c.onUi);
        EXPECT_EQ(hits.size(), c.hits);
    }
    // The list is left from the last case: the tag comes first and the button beneath it is what
    // makes the result true.
    EXPECT_EQ(hits[0]->name(), "TagOverButton") << "topmost first";
}

TEST(VelkGameUtilTest, ColoursDatesAndLists) {
    struct Case {
        const char* html;
        Runtime::Color expected;
    };
    // Short forms double each digit, so #0f08 reads as 00 ff 00 88, and a form without alpha is
    // opaque. Names ignore case. A wrong digit count, a non-hex digit or a word that merely starts
    // with a colour name gives all zeros, alpha included.
    const Case cases[] = {
        {"#63150a", {0x63 / 255.0f, 0x15 / 255.0f, 0x0a / 255.0f, 1}},
        {"#FFFFFF80", {1, 1, 1, 128 / 255.0f}},
        {"#f00", {1, 0, 0, 1}},
        {"#0f08", {0, 1, 0, 0x88 / 255.0f}},
        {"Red", {1, 0, 0, 1}},
        {"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
        {"#12345", {0, 0, 0, 0}},
        {"#gg0000", {0, 0, 0, 0}},
        {"reddish", {0, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        const Runtime::Color got = VelkGameUtil::ToColor(c.html);
        EXPECT_FLOAT_EQ(got.r, c.expected.r);
        EXPECT_FLOAT_EQ(got.g, c.expected.g);
        EXPECT_FLOAT_EQ(got.b, c.expected.b);
        EXPECT_FLOAT_EQ(got.a, c.expected.a);
    }

    EXPECT_EQ(VelkGameUtil::ToYYYYmmdd(DateTime(2024, 3, 7, 23, 59, 0)), "2024.03.07");
    // The year is padded to four digits.
    EXPECT_EQ(VelkGameUtil::ToYYYYmmdd(DateTime(987, 12, 31)), "0987.12.31");
    EXPECT_EQ(VelkGameUtil::GetPeriod(DateTime(2024, 12, 30), DateTime(2025, 1, 9)), "2024.12.30-2025.01.09");

    std::vector<int> list{7, 7, 7};
    int next = 0;
    VelkGameUtil::ClearAndAddWithCount(list, 2, [&] { return next++; });
    // The old three sevens are gone, and the generator ran exactly twice, giving 0 and 1.
    EXPECT_EQ(list, (std::vector<int>{0, 1}));
    VelkGameUtil::ClearAndAddWithCount(list, 0, [&] { return next++; });
    // A count of zero still clears the list.
    EXPECT_TRUE(list.empty());
}

}  // namespace
