// The hub's HUD as the hub screen builds and prepares it: the currency bar's displays and layouts, its
// section buttons, the rent button on the wall clock, the side buttons, the building notice, the profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "HubViewsFixture.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "foundation/staticdata/SdbManager.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/hud/BottomButtonAligner.h"
#include "hub/hud/EarnMoneyButton.h"
#include "hub/hud/ParticleAttractorLinear.h"
#include "hub/hud/ProfileButton.h"
#include "hub/hud/TopMoneyBar.h"
#include "hub/hud/TopMoneySection.h"
#include "playerdata/GameSetting.h"
#include "records/ZanpoGlobalValue.h"

namespace {

using Data::Money;
using HubViewsTest::Fixture;
using Velk::UI::MoneyBarType;
using Velk::UI::MoneyType;
namespace VelkGameUtil = Zanpo::Util::VelkGameUtil;

// Gold in these tests is counted in steps of ten thousand, the Korean 만, so the 30만 a new player
// starts with is 30 * kMan = 300,000.
constexpr std::int64_t kMan = 10'000;
const std::string kScreen = "Canvas/VelkScreen/";
const std::string kBar = "Canvas/VelkScreen/TopBarRoot/TopBar/";

// Throws with the path in the message when the text is absent, so a renamed object fails the test
// by name and callers can keep a plain reference without a null check.
Runtime::Text& TextOf(const Fixture& f, const std::string& path) {
    Runtime::Text* text = f.h.FindComponent<Runtime::Text>(path);
    if (text == nullptr) {
        throw std::runtime_error("no text at " + path);
    }
    return *text;
}

// Chime, coins and punch are separate expectations because they answer to separate arguments: with
// a growing amount the punch follows the punch flag, while chime and coins follow the particles
// flag. A smaller amount gives none of them, even with both flags set.
TEST(Hud, GoldGrowsWithCoinsAndAPunchAndShrinksQuietly) {
    struct Case {
        std::int64_t to;
        Runtime::Vector2 start;
        bool punch, particles;
        bool chime, coins, punched;
    };
    // clang-format off
    const Case cases[] = {
        {10 * kMan, {0, 0},     true,  true,  false, false, false},  // less: only the text changes
        {50 * kMan, {0, 0},     true,  true,  true,  true,  true},   // more: coins from the bar's centre
        {50 * kMan, {300, 200}, false, true,  true,  true,  false},  // coins from the given point
        {50 * kMan, {0, 0},     true,  false, false, false, true},   // no coins asked
    };
    // clang-format on
    for (const Case& c : cases) {
        // A new fixture for each case keeps the amount compared against at 300,000; with a shared
        // one, the second 500,000 would no longer be growth.
        Fixture f;  // shows the new player's 30만
        Velk::UI::TopMoneyBar& bar = f.hud->topMoneyBar;
        Zanpo::Util::ParticleAttractorLinear& coins = *bar.coinParticle;
        const Money to = Money::FromInt64(c.to);
        bar.UpdateMoney(to, c.start, c.punch, c.particles);
        Runtime::Text& text = TextOf(f, kBar + "GoldSection/Text");
        // The text has to hold the new amount before any frame runs, also when a punch or coins
        // are under way.
        EXPECT_EQ(text.text(), to.GetShortenMoney(true, false));
        EXPECT_EQ(Runtime::Tweens::IsTweening(text.transform()), c.punched) << c.to;
        EXPECT_EQ(coins.IsAttracting(), c.coins) << c.to;
        if (c.coins) {
            // A start of exactly (0, 0) means no start was given, so the coins are expected at
            // centerTrs; (300, 200) is taken as it stands with z 0.
            const Runtime::Vector3 expected = c.start.x == 0 && c.start.y == 0
                                                  ? bar.centerTrs->Position()
                                                  : Runtime::Vector3{c.start.x, c.start.y, 0};
            EXPECT_NEAR(coins.transform().Position().x, expected.x, 0.01f);
            EXPECT_NEAR(coins.transform().Position().y, expected.y, 0.01f);
        }
        // The tween, the attraction and the start position are read before this frame, since
        // stepping would move them on; the chime is counted after it.
        f.h.Step();
        EXPECT_EQ(f.Played("Coin_Get"), c.chime ? 1 : 0) << c.to;
        EXPECT_EQ(bar.ShownMoney(), to);
    }
}

TEST(Hud, CoinsFlyIntoTheGoldIconAndTheAttractionEnds) {
    Fixture f;
    Velk::UI::TopMoneyBar& bar = f.hud->topMoneyBar;
    Zanpo::Util::ParticleAttractorLinear& coins = *bar.coinParticle;
    bar.UpdateMoney(Money::FromInt64(90 * kMan), {200, 200}, true, true);
    // The coins need frames to be born. Without the count check below, an empty system would make
    // farthest() return 0 and the later comparison would say nothing about flight.
    f.h.Step(2);
    Runtime::ParticleSystem& ps = *coins.System();
    ASSERT_GT(ps.particleCount(), 0);
    const Runtime::Vector3 icon = f.hud->coinIcon.Position();
    // Measures the live coin that lies farthest from the icon in x and y, so one straggler is
    // enough to keep the value large. With no coins left it returns 0.
    auto farthest = [&] {
        float d = 0;
        for (const Runtime::Particle& p : ps.particles()) {
            const Runtime::Vector3 at = ps.WorldPosition(p);
            d = std::max(d, std::hypot(at.x - icon.x, at.y - icon.y));
        }
        return d;
    };
    const float early = farthest();
    f.h.StepSeconds(0.85);
    // Passes when the remaining coins have closed in to under a quarter of the early distance, or
    // when none are left; the wait that follows then checks that the attraction itself ends.
    EXPECT_LT(farthest(), early * 0.25f);
    EXPECT_TRUE(f.h.StepUntil([&] { return !coins.IsAttracting(); }, 120));
}

TEST(Hud, LightningChimesOnlyWhenItGrows) {
    Fixture f;  // shows 3
    Velk::UI::TopMoneyBar& bar = f.hud->topMoneyBar;
    // The second number is a running total, not a count per step: 3 equals what is shown, 2 is
    // less, 9 brings the first chime, and 9 again must leave the total at 1.
    const std::pair<int, int> steps[] = {{3, 0}, {2, 0}, {9, 1}, {9, 1}};  // value, chimes so far
    for (const auto& [value, chimes] : steps) {
        bar.UpdateLightning(value, true);
        f.h.Step();
        EXPECT_EQ(TextOf(f, kBar + "LightningSection/Text").text(), std::to_string(value));
        EXPECT_EQ(f.Played("Lightning_Get"), chimes) << value;
    }
    // With false as the second argument the text and ShownGem() must still take the new value.
    bar.UpdateGem(12, false);
    EXPECT_EQ(TextOf(f, kBar + "DiamondSection/Text").text(), "12");
    EXPECT_EQ(bar.ShownGem(), 12);
}

// One bar goes through the four layouts in turn, so each has to undo the one before: the shop
// layout hides lightning, and the building layout must bring it back while hiding gold and
// diamonds.
TEST(Hud, TheFrontPopupChoosesTheBarLayout) {
    struct Case {
        MoneyBarType type;
        const char* canvas;
        float gold, gems, lightning;  // anchored x; NAN: hidden
    };
    // NaN marks a hidden section because no real position can equal it. It also differs from
    // itself, so it has to be tested with isnan and never with ==.
    const float hidden = std::nanf("");
    // clang-format off
    const Case cases[] = {
        {MoneyBarType::ShopBar,     "TopBarCanvas", -780, -370, hidden},
        {MoneyBarType::BuildingBar, "TopBarCanvas", hidden, hidden, -190},
        {MoneyBarType::MatchBar,    "TopBarCanvas", -370, hidden, hidden},
        {MoneyBarType::NormalBar,   "Canvas",       -970, -560, -190},
    };
    // clang-format on
    Fixture f;
    Velk::UI::TopMoneyBar& bar = f.hud->topMoneyBar;
    for (const Case& c : cases) {
        bar.UpdateBarType(c.type);
        // The root's name tells which canvas the bar hangs under; the normal layout comes last, so
        // it also proves the way back from TopBarCanvas to Canvas.
        EXPECT_EQ(bar.transform().Root()->gameObject().name(), c.canvas);
        const std::pair<MoneyType, float> expected[] = {
            {MoneyType::Gold, c.gold}, {MoneyType::Diamond, c.gems}, {MoneyType::Lightning, c.lightning}};
        for (const auto& [type, x] : expected) {
            Velk::UI::TopMoneySection& section = *bar.Section(type);
            EXPECT_EQ(section.gameObject().activeSelf(), !std::isnan(x)) << static_cast<int>(c.type);
            // A hidden section has no required position, so only shown ones are measured.
            if (!std::isnan(x)) {
                EXPECT_EQ(section.transform().AsRect()->AnchoredPosition().x, x);
            }
        }
    }
}

TEST(Hud, ASectionOpensItsShopTabOnlyWhileTheBarButtonsAreOn) {
    Fixture f;
    std::vector<MoneyType> opened;
    f.hud->topMoneyBar.onPressedSection = [&](MoneyType t) { opened.push_back(t); };
    ASSERT_TRUE(f.h.Tap(kBar + "DiamondSection"));
    ASSERT_TRUE(f.h.Tap(kBar + "LightningSection"));
    f.hud->topMoneyBar.SetIsButtonEnable(false);  // a tutorial runs
    EXPECT_FALSE(f.h.Tap(kBar + "GoldSection"));
    // Calling the handler directly goes around the engine's tap, so the switched-off state has to
    // hold here too: opened must still contain just the two earlier sections.
    f.hud->topMoneyBar.OnPressedTopBarSection(0);
    EXPECT_EQ(opened, (std::vector<MoneyType>{MoneyType::Diamond, MoneyType::Lightning}));
}

// Milliseconds are cut down to whole seconds, never rounded up: 59,999 ms reads 00:59. The hours
// field appears from one hour on, so 1,800,000 ms is 30:00 and 3,723,000 ms is 01:02:03.
TEST(Hud, RentCountdownTexts) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {(3600 + 2 * 60 + 3) * 1000LL, "01:02:03"},
        {59 * 1000LL, "00:59"},
        {59 * 1000LL + 999, "00:59"},
        {30 * 60 * 1000LL, "30:00"},
        {26 * 3600 * 1000LL, "26:00:00"},  // the whole hours: a day is not dropped
        {0, "00:00"},
    };
    for (const auto& [ms, text] : cases) {
        EXPECT_EQ(Velk::UI::EarnMoneyButton::GetLeftTimeForButton(ms), text) << ms;
    }
}

TEST(Hud, TheRentButtonFollowsTheWallClock) {
    Fixture f;
    f.user->haveBuildingIndexList = {0, 1};
    // Stepping frames does not move the manual clock, so 90 seconds ahead reads exactly 01:30
    // after the next step; only AdvanceSeconds brings the rent closer.
    f.user->nextCanEarnMoneyTime = f.clock.Now().AddSeconds(90);
    Velk::UI::EarnMoneyButton& earn = f.hud->earnMoneyButton;
    Runtime::GameObject& bubble = *f.h.Find(kScreen + "EarnMoneyButton/RentBubble");
    Runtime::Text& left = TextOf(f, kScreen + "EarnMoneyButton/TimeLeftText");
    f.h.Step();
    EXPECT_FALSE(earn.ButtonOf()->interactable());
    EXPECT_TRUE(left.enabled());
    EXPECT_EQ(left.text(), "01:30");
    EXPECT_FALSE(earn.earnMoneyTextImage->enabled());
    EXPECT_FALSE(bubble.activeSelf());

    f.clock.AdvanceSeconds(90);  // due at the very moment, as the fee tags count it
    f.h.Step();
    EXPECT_TRUE(earn.ButtonOf()->interactable());
    EXPECT_FALSE(left.enabled());
    EXPECT_TRUE(earn.earnMoneyTextImage->enabled());
    ASSERT_TRUE(bubble.activeSelf());
    // The expected sum comes from the same table helper for buildings 0 and 1, so a change of
    // rents in the table does not break the test.
    EXPECT_EQ(TextOf(f, kScreen + "EarnMoneyButton/RentBubble/EarnMoneyText").text(),
              VelkGameUtil::AddAllBuildingMoney({0, 1}, 1).GetShortenMoney(true, false));
    int presses = 0;
    earn.onPressed = [&] { ++presses; };
    EXPECT_TRUE(f.h.Tap(kScreen + "EarnMoneyButton"));
    EXPECT_EQ(presses, 1);

    // Without a building the bubble never shows, due or not.
    f.user->haveBuildingIndexList.clear();
    // The due rent above has left the bubble on, so it is switched off by hand; the three frames
    // must then not bring it back.
    bubble.SetActive(false);
    f.h.Step(3);
    EXPECT_FALSE(bubble.activeSelf());

    // While a tutorial holds it, the button is left as it is.
    earn.SetIsButtonEnable(false);
    // Rent half an hour away would normally grey the button out. That it stays interactable after
    // a frame shows that the update leaves it alone while it is held.
    f.user->nextCanEarnMoneyTime = f.clock.Now().AddMinutes(30);
    f.h.Step();
    EXPECT_TRUE(earn.ButtonOf()->interactable());
}

TEST(Hud, SideButtonsLineUpWithTheCapsuleVideoTheRefillAndTheLogin) {
    Fixture f;
    Velk::UI::BottomButtonAligner& aligner = f.hud->bottomButtonAligner;
    Runtime::GameObject& capsule = *f.h.Find(kScreen + "SideButtons/FreeCapsuleButton");
    Runtime::GameObject& placeholder = *f.h.Find(kScreen + "SideButtons/FreeCapsuleUnloadButton");
    Runtime::GameObject& coinGift = *f.h.Find(kScreen + "SideButtons/CoinGiftButton");
    Runtime::GameObject& invite = *f.h.Find(kScreen + "SideButtons/InviteButton");
    // A sixth button joins the row.
    Runtime::GameObject& sixth =
        f.h.world().CreateUiObject("SixthButton", &f.h.Find(kScreen + "SideButtons")->transform());
    aligner.bottomButtonTransforms.emplace_back(sixth.rectTransform());
    aligner.AlignButtons(false);
    std::vector<float> xs;
    for (const auto& rect : aligner.bottomButtonTransforms) {
        xs.push_back(rect->AnchoredPosition().x);
    }
    // The row starts at 140 and advances 208 per button, so the sixth lands at 140 + 5 * 208 =
    // 1180; the added button gets its place from its position in the list.
    EXPECT_EQ(xs, (std::vector<float>{140, 348, 556, 764, 972, 1180}));
    EXPECT_FALSE(capsule.activeSelf());
    EXPECT_TRUE(placeholder.activeSelf());

    // The fake's state is set before the event is raised, so a listener that asks the service
    // during the event already finds a video. The placeholder and the real button then swap.
    f.ads.SetRewardedAvailable(true);
    f.ads.RaiseAvailability(true);
    f.h.Step(2);
    EXPECT_TRUE(capsule.activeSelf());
    EXPECT_FALSE(placeholder.activeSelf());

    // The gift needs both an empty purse and a true argument to AlignButtons, whatever the login;
    // the invite needs a Federation login. The invite sits at 470 beside a shown gift and drops to
    // 275 without one, and its position is set even while it is hidden, as the Guest row shows.
    struct Case {
        bool zeroMoney;
        bool update;
        Zanpo::LoginType login;
        bool gift, invites;
        float inviteY;
    };
    // clang-format off
    const Case cases[] = {
        {true,  true,  Zanpo::LoginType::Federation, true,  true,  470},
        {true,  false, Zanpo::LoginType::Federation, false, true,  275},
        {false, true,  Zanpo::LoginType::Federation, false, true,  275},
        {true,  true,  Zanpo::LoginType::Guest,      true,  false, 470},
    };
    // clang-format on
    for (const Case& c : cases) {
        *f.user->gameMoney = c.zeroMoney ? Money() : Money::FromInt64(30 * kMan);
        Zanpo::ZanpoGlobalValue::loginType = c.login;
        aligner.AlignButtons(c.update);
        EXPECT_EQ(coinGift.activeSelf(), c.gift);
        EXPECT_EQ(invite.activeSelf(), c.invites);
        EXPECT_EQ(invite.rectTransform()->AnchoredPosition().y, c.inviteY);
    }
    // The login type is a static that outlives the fixture, so it is put back to Guest for the
    // tests that run later in the same process.
    Zanpo::ZanpoGlobalValue::loginType = Zanpo::LoginType::Guest;

    Runtime::GameObject& insurance = *f.h.Find(kScreen + "InsuranceButton");
    f.user->insuranceData.endInsuranceTime = f.clock.Now().AddDays(1);
    aligner.UpdateInsuranceButton();
    EXPECT_TRUE(insurance.activeSelf());
    f.user->insuranceData.endInsuranceTime = f.clock.Now().AddSeconds(-1);
    aligner.UpdateInsuranceButton();
    EXPECT_FALSE(insurance.activeSelf());
}

TEST(Hud, TheBuildingNoticeShowsWhenTheNextBuildingIsAffordable) {
    Fixture f;
    // Prices are read from the loaded table, so the cases sit exactly on the second building's
    // price and one below it, whatever the table says.
    const Velk::Sdb::VelkSetting& setting = *VelkGameUtil::Setting();
    const int first = setting.buildingInfos[0].buildingLightningPrice;
    const int second = setting.buildingInfos[1].buildingLightningPrice;
    std::vector<int> all;
    for (int i = 0; i < static_cast<int>(setting.buildingInfos.size()); ++i) {
        all.push_back(i);
    }
    struct Case {
        std::vector<int> owned;
        int lightning;
        bool on;
    };
    // Owning the whole list leaves no next building, so even 100,000 lightning shows no notice. In
    // the duplicate case the list has two entries but one building; going by its length would ask
    // for the third building's price.
    const Case cases[] = {
        {{}, 3, first <= 3},
        {{0}, second, true},
        {{0}, second - 1, false},
        {all, 100000, false},
        // A saved list with an index twice: the next building is still the second one.
        {{0, 0}, second, true},
    };
    Runtime::Animator& animator = *f.hud->bottomButtonAligner.buildingButtonAnimator;
    Runtime::GameObject& dot = *f.h.Find(kScreen + "SideButtons/BuildingListButton/NotiIcon");
    for (const Case& c : cases) {
        f.user->haveBuildingIndexList = c.owned;
        f.user->lightning.val = c.lightning;
        f.hud->bottomButtonAligner.UpdateBuildingNotiIcon();
        // The animator gets a frame to take up the new state before its name is read.
        f.h.Step();
        EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, c.on ? "On" : "Off") << c.lightning;
        EXPECT_EQ(dot.activeSelf(), c.on) << c.lightning;
    }
}

TEST(Hud, TheProfileShowsPortraitGradeAndTheNicknameAsTyped) {
    Fixture f;
    const auto rules = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Zanpo::Sdb::GameSetting>();
    ASSERT_NE(rules, nullptr);
    Velk::UI::ProfileButton& profile = f.hud->profileButton;
    // An index below the table and one beyond it both fall back to the first portrait, so a
    // damaged save still shows a picture.
    const std::pair<int, const char*> portraits[] = {
        {-1, "portrait_00"}, {3, "portrait_03"}, {99, "portrait_00"}};
    // A nickname that looks like markup must appear letter for letter. With rich text on, the tag
    // would be read as a colour and only the character between the tags would be seen.
    f.user->userName.val = "<color=#ff0000>나</color>";
    for (const auto& [index, sprite] : portraits) {
        f.user->portraitIndex.val = index;
        profile.UpdateProfileButton();
        EXPECT_EQ(profile.portraitIcon->sprite()->name(), sprite) << index;
    }
    EXPECT_EQ(f.log.Count("ProfileButton: saved portrait 99 is not in the table", false), 1);
    // The lookup writes the grade's number here, but only the name of the returned entry is
    // compared. It is asked with the same gold the profile shows, so the test follows the table.
    int grade = 0;
    EXPECT_EQ(profile.gradeText->text(),
              rules->GetBettingInfoByYourMoney(*f.user->gameMoney, grade)->gradeName);
    EXPECT_EQ(profile.nicknameText->text(), "<color=#ff0000>나</color>");
    EXPECT_FALSE(profile.nicknameText->supportRichText());
    int presses = 0;
    profile.onPressed = [&] { ++presses; };
    EXPECT_TRUE(f.h.Tap(kScreen + "ProfileButton"));
    EXPECT_EQ(presses, 1);
}

}  // namespace
