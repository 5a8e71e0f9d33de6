// The capsule gacha on the virtual clock: paid capsules through the capsule section, the weighted draw of
// the opening popup on a seeded random source, the hand-over to the coin popup, and tables that lack
// prices or weights.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>

#include "HubPopupsTestSupport.h"
#include "base/EngineRandom.h"
#include "engine/GameObject.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "support/LogCapture.h"

namespace {

using Data::Money;
using DEZoveDaz::Util::ScopedRandomSource;
using DEZoveDaz::Util::SeededRandomSource;
using HubPopupsTest::HubScene;
using HubPopupsTest::kMan;
using HubPopupsTest::Won;
using Velk::Sdb::CapsuleGachaData;
using Velk::Sdb::CapsuleType;
using ZIDer::Popup::PopupManager2;

// The tests press the capsule section or call the opening function directly, then compare the
// popup's drawn amounts with the money in the save. The draw and the credit happen at the press,
// before any animation; the opening popup then passes the same list to the coin popup, which only
// shows it. That is why the money is noted early and compared again at the end. A seeded random
// source has to be in place before the press. The last tests cover refusals, which must leave
// gems, money and cloud saves unchanged.
Money Sum(const std::vector<Money>& amounts) {
    Money total;
    for (const Money& m : amounts)
        total.AddMoney(m);
    return total;
}

// Pairs are weight first, then amount: {{3.0f, 1}, {1.0f, 2}} makes a capsule that should give 1
// in three draws out of four.
CapsuleGachaData Capsule(std::vector<std::pair<float, std::int64_t>> outcomes) {
    CapsuleGachaData c;
    c.capsuleType = CapsuleType::GoldCapsule;
    c.gemPrice = 10;
    for (const auto& [weight, amount] : outcomes)
        c.frequencyDataArr.push_back({weight, Won(amount)});
    return c;
}

// Ten gold capsules bought with exactly the gems they cost, opened on a seeded source; the amounts drawn.
std::vector<Money> OpenTenGold(HubScene& s, std::uint64_t seed) {
    // The source lives only until this function returns. That is enough, because the draw is made
    // inside the press below and the list is returned by value.
    SeededRandomSource source(seed);
    ScopedRandomSource useSource(source);
    const CapsuleGachaData& gold = s.Setting().GetCapsuleGachaData(CapsuleType::GoldCapsule);
    s.user->diamond.val = gold.gemPrice * 10;
    *s.user->gameMoney = Won(100 * kMan);
    s.popups.gachaSection->OnPressedGoldCapsule(10);
    // A fatal ASSERT returns without a value and so does not compile in a function that returns a
    // list; hence EXPECT.
    EXPECT_TRUE(s.StepUntilShowing("OpenCapsulePopup"));
    return s.popups.openCapsule->RandomGetMoneyList();
}

TEST(CapsuleGacha, TenGoldCapsulesAreDrawnFromTheTableAndCreditedOnce) {
    HubScene s;
    const CapsuleGachaData& gold = s.Setting().GetCapsuleGachaData(CapsuleType::GoldCapsule);
    SeededRandomSource source(7);
    ScopedRandomSource useSource(source);
    s.user->diamond.val = gold.gemPrice * 10;  // exactly enough
    *s.user->gameMoney = Won(100 * kMan);

    s.popups.gachaSection->OnPressedGoldCapsule(10);
    // Gems spent and the amounts credited before anything plays, each saved with the cloud copy.
    EXPECT_EQ(s.user->diamond.val, 0);
    // One save belongs to the spent gems and one to the credited money. The same count is checked
    // at the end, so showing the reward must not save again.
    EXPECT_EQ(s.cloudSaves, 2);
    // Copied before the popup opens, so the comparison below proves that the credit did not wait
    // for the animation.
    const Money afterDraw = *s.user->gameMoney;
    ASSERT_TRUE(s.StepUntilShowing("OpenCapsulePopup"));
    const std::vector<Money> drawn = s.popups.openCapsule->RandomGetMoneyList();
    ASSERT_EQ(drawn.size(), 10u);
    Money expected = Won(100 * kMan);
    expected.AddMoney(Sum(drawn));
    EXPECT_EQ(afterDraw, expected);
    // The sum alone could match by chance; this also requires every single amount to be an outcome
    // in the table.
    for (const Money& m : drawn) {
        EXPECT_TRUE(std::any_of(gold.frequencyDataArr.begin(), gold.frequencyDataArr.end(),
                                [&](const auto& outcome) { return outcome.money == m; }))
            << m.ToDecimalString() << " is no outcome of the gold capsule";
    }
    EXPECT_TRUE(s.h.Find("PopupCanvas/PopupRoot/OpenCapsulePopup/Popup/Capsule/TenCountTag")->activeSelf());

    // The clip's end hands the amounts to the coin popup, which shows them without crediting again.
    ASSERT_TRUE(s.StepUntilShowing("RewardCoinPopup"));
    // The lists must agree in order and content, so the amounts are handed over and not drawn a
    // second time.
    EXPECT_EQ(s.popups.rewardCoin->CurMoneyList(), drawn);
    s.h.StepSeconds(2.0);
    ASSERT_TRUE(s.popups.rewardCoin->IsShown);
    s.popups.rewardCoin->OnPressedOkButton();
    ASSERT_TRUE(s.StepUntilQuiet());
    EXPECT_EQ(*s.user->gameMoney, afterDraw);
    EXPECT_EQ(s.cloudSaves, 2);
    // The last call to the bar carries the full new total, not the amount won.
    EXPECT_EQ(s.bar->calls.back(), "money " + afterDraw.ToDecimalString() + " punch coins");
}

// The braces destroy the first scene before the second is built. Both runs therefore start from a
// fresh scene and a fresh source, and only the seed is shared.
TEST(CapsuleGacha, TheSameSeedDrawsTheSameCapsules) {
    std::vector<Money> first;
    {
        HubScene s;
        first = OpenTenGold(s, 2024);
    }
    HubScene s;
    EXPECT_EQ(OpenTenGold(s, 2024), first);
}

TEST(CapsuleGacha, OutcomesAreDrawnByTheirWeights) {
    struct Case {
        const char* name;
        std::vector<std::pair<float, std::int64_t>> outcomes;
        // An amount may be left out when the others settle it: in the second case, once 2 has a
        // share of 0, the rest must be 3.
        std::map<std::int64_t, std::pair<double, double>> shareRange;  // amount: least and most share
    };
    const Case cases[] = {
        {"only the middle weighs", {{0.0f, 1}, {5.0f, 2}, {0.0f, 3}}, {{2, {1.0, 1.0}}}},
        {"a zero weight is never drawn",
         {{1.0f, 1}, {0.0f, 2}, {1.0f, 3}},
         {{1, {0.4, 0.6}}, {2, {0.0, 0.0}}}},
        {"three to one", {{3.0f, 1}, {1.0f, 2}}, {{1, {0.71, 0.79}}, {2, {0.21, 0.29}}}},
    };
    // With 2000 draws, a true share of 0.75 has a standard deviation of about 0.01, so the range
    // 0.71 to 0.79 is some four deviations wide on each side. The fixed seed makes the result the
    // same on every run.
    constexpr int kDraws = 2000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HubScene s;
        SeededRandomSource source(99);
        ScopedRandomSource useSource(source);
        const Money before = *s.user->gameMoney;
        // The capsule is passed in directly, so neither the shipped table nor the section's
        // buttons affect the weights under test.
        ASSERT_TRUE(Velk::Popup::OpenCapsule(Capsule(c.outcomes), kDraws));
        ASSERT_TRUE(s.StepUntilShowing("OpenCapsulePopup"));
        const std::vector<Money> drawn = s.popups.openCapsule->RandomGetMoneyList();
        ASSERT_EQ(drawn.size(), static_cast<std::size_t>(kDraws));
        Money expected = before;
        expected.AddMoney(Sum(drawn));
        EXPECT_EQ(*s.user->gameMoney, expected);
        // A range of {0.0, 0.0} tolerates not one draw of that amount, and {1.0, 1.0} demands that
        // every draw gives it.
        for (const auto& [amount, range] : c.shareRange) {
            const double share =
                static_cast<double>(std::count(drawn.begin(), drawn.end(), Won(amount))) / kDraws;
            EXPECT_GE(share, range.first) << amount;
            EXPECT_LE(share, range.second) << amount;
        }
    }
}

TEST(CapsuleGacha, SkippingAndTheClipsEndHandTheAmountsOnOnce) {
    HubScene s;
    ASSERT_TRUE(Velk::Popup::OpenCapsule(s.Setting().GetCapsuleGachaData(CapsuleType::FreeCapsule), 1));
    ASSERT_TRUE(s.StepUntilShowing("OpenCapsulePopup"));
    // The amount is already credited when the popup shows, so any change after this point would be
    // a second credit.
    const Money credited = *s.user->gameMoney;
    s.popups.openCapsule->OnPressedSkip();
    s.popups.openCapsule->OnPressedSkip();
    // The clip's end can still arrive after a skip; together with the two skips that makes three
    // requests for one hand-over.
    s.popups.openCapsule->OnInAnimationDone();
    ASSERT_TRUE(s.StepUntilShowing("RewardCoinPopup"));
    // The wait gives a repeated hand-over time to appear; it would play the reward sound again or
    // bring the opening popup back.
    s.h.StepSeconds(3.0);
    const auto sounds = s.PlayedSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Capsule_Reward"), 1);
    EXPECT_FALSE(s.Showing("OpenCapsulePopup"));
    EXPECT_EQ(s.popups.rewardCoin->CurMoneyList().size(), 1u);
    EXPECT_EQ(*s.user->gameMoney, credited);
}

TEST(CapsuleGacha, GemsShortOpenTheGemShopAndSpendNothing) {
    HubScene s;
    const CapsuleGachaData& vip = s.Setting().GetCapsuleGachaData(CapsuleType::VIPCapsule);
    int shopOpened = 0;
    s.popups.gachaSection->openGemShop = [&] { ++shopOpened; };
    // One gem below the price is the tightest shortage; the exact price is enough in the first
    // test.
    s.user->diamond.val = vip.gemPrice - 1;
    s.popups.gachaSection->OnPressedVipCapsule(1);
    EXPECT_EQ(shopOpened, 1);
    EXPECT_EQ(s.user->diamond.val, vip.gemPrice - 1);
    EXPECT_EQ(s.cloudSaves, 0);
    EXPECT_FALSE(Velk::Popup::Kit::IsShowingOrQueued("OpenCapsulePopup"));
}

// Each case damages the loaded table in one way. Index 1 is the gold capsule's entry, so
// `resize(1)` keeps only the entry before it and takes gold out of the table.
TEST(CapsuleGacha, ATableWithoutPricesOrWeightsSellsNothing) {
    struct Case {
        const char* name;
        std::function<void(Velk::Sdb::VelkSetting&)> spoil;
        const char* logged;
    };
    const Case cases[] = {
        {"no gem price", [](auto& t) { t.capsuleGachaDataArr[1].gemPrice = 0; }, "has no gem price"},
        {"no outcomes", [](auto& t) { t.capsuleGachaDataArr[1].frequencyDataArr.clear(); },
         "has no outcome with a weight"},
        {"only zero weights",
         [](auto& t) {
             for (auto& o : t.capsuleGachaDataArr[1].frequencyDataArr)
                 o.freq = 0.0f;
         },
         "has no outcome with a weight"},
        {"no gold capsule in the table", [](auto& t) { t.capsuleGachaDataArr.resize(1); },
         "hold no GoldCapsule"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HubScene s;
        auto table = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
        c.spoil(*table);
        ZanpoTest::LogCapture log;
        // The section is set up again so that it meets the damaged table. The capture is already
        // running, so a message logged during this set-up counts as well as one from a press.
        s.popups.gachaSection->PreInit();
        s.user->diamond.val = 1000;
        const Money money = *s.user->gameMoney;
        s.popups.gachaSection->OnPressedGoldCapsule(1);
        s.popups.gachaSection->OnPressedGoldCapsule(10);
        // `logged` is only part of a message, and set-up and two presses may each report it, so at
        // least one match is asked for.
        EXPECT_GE(log.Count(c.logged, false), 1) << log.Joined();
        EXPECT_EQ(s.user->diamond.val, 1000);
        EXPECT_EQ(*s.user->gameMoney, money);
        EXPECT_EQ(s.cloudSaves, 0);
        // Nothing may be waiting in the queue either, as a queued popup would open some frames
        // after the test had looked.
        EXPECT_FALSE(Velk::Popup::Kit::IsShowingOrQueued("OpenCapsulePopup"));
    }
}

}  // namespace
