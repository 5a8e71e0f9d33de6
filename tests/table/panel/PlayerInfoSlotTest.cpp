// A seat's panel as the panel builder makes it: the score box switch at 10 with the punch, the counters'
// dimmed 1, the seat's record, the first-player mark and the release.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "records/Money.h"
#include "support/LogCapture.h"
#include "table/mission/WidgetTestSupport.h"
#include "table/panel/PlayerInfoSlot.h"
#include "table/panel/PlayerPanelScene.h"

namespace {

using Zanpo::Ingame::PlayerStatistics;
using Zanpo::Ingame::Client::PlayerInfoSlot;
using Zanpo::Ingame::Client::UserInformation;
using Zanpo::UI::SpriteNumberRenderer;

// A built panel that has been through PreInit, under a "Table" object of its own. The slot is
// built in the world of s, so s has to be declared first.
struct PanelScene {
    WidgetTest::WidgetScene s;
    PlayerInfoSlot& slot;

    // Without earned money the panel is built with no text for it, which is how the last test gets
    // such a panel.
    explicit PanelScene(bool withEarnMoney = true)
        : slot(Zanpo::Ingame::Client::PlayerPanelScene::BuildPanel(
              s.w.CreateUiObject("Table", &s.scene.table), "Panel", {1680, 165}, withEarnMoney)) {
        slot.PreInit();
    }
};

// The digits a renderer shows, as text ("" for none).
std::string Digits(const SpriteNumberRenderer& r) {
    std::string out;
    for (const auto& ref : r.Shown()) {
        const std::string name = ref->numberImage->sprite()->name();
        // Keeps what follows the last underscore of the sprite's name: "score_digit_7" gives "7".
        // Digits are joined in the order they were placed, so 12 reads "12".
        out += name.substr(name.rfind('_') + 1);
    }
    return out;
}

bool Punched(const SpriteNumberRenderer& r) {
    for (const auto& ref : r.Shown()) {
        if (ref->transform().LocalScale().x > 1.01f) {
            return true;
        }
    }
    return false;
}

// The sprite's name tells which of the two boxes is behind the score.
std::string BoxSprite(const PlayerInfoSlot& slot) {
    return slot.scoreBoxBgImage->sprite() ? slot.scoreBoxBgImage->sprite()->name() : "none";
}

// All steps run on one panel, because whether a score punches depends on the score before it.
TEST(PlayerInfoSlot, TheScoreMovesToTheBigBoxAt10AndPunchesOnlyWhenItRises) {
    PanelScene f;
    struct Step {
        int score;
        std::string small, big, box;
        bool bigColour;
        bool punch;
    };
    // The set-up score lies below 9, so the first row already counts as a rise. The second 12 is
    // equal and the 0 is a fall, so neither punches. The fall to 0 also has to bring back the
    // small box and its colour.
    const Step steps[] = {
        {9, "9", "", "score_box", false, true},      {10, "", "10", "score_box_big", true, true},
        {12, "", "12", "score_box_big", true, true}, {12, "", "12", "score_box_big", true, false},
        {0, "0", "", "score_box", false, false},  // a new game
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.score);
        f.slot.UpdateScore(step.score);
        // Long enough for a punch to show and short enough that it has not ended.
        f.s.StepSeconds(0.1);
        EXPECT_EQ(Digits(*f.slot.scoreSpriteNumber), step.small);
        EXPECT_EQ(Digits(*f.slot.bigScoreSpriteNumber), step.big);
        EXPECT_EQ(BoxSprite(f.slot), step.box);
        EXPECT_EQ(f.slot.scoreSuffixText->color(), step.bigColour ? f.slot.nonZeroColor : f.slot.zeroColor);
        // Looks at the renderer that holds the digits in this step. The other is empty, and
        // Punched is false for an empty one whatever happened.
        EXPECT_EQ(Punched(*(step.small.empty() ? f.slot.bigScoreSpriteNumber : f.slot.scoreSpriteNumber)),
                  step.punch);
        EXPECT_EQ(f.slot.oldScore, step.score);
        // Lets the punch run out. Otherwise the digits could still be enlarged from one step when
        // the next expects no punch.
        f.s.StepSeconds(0.5);
    }
    // Were the two colours equal, the colour checks above would pass without telling the boxes
    // apart.
    EXPECT_NE(f.slot.zeroColor, f.slot.nonZeroColor);
}

// A count of 0 and a count of 1 both show the digit 1, so only the group's alpha tells them apart:
// 0.3 for none, 1 for one.
TEST(PlayerInfoSlot, TheStatisticsFillTheCountersAndAZeroCountShowsADimmed1) {
    PanelScene f;
    PlayerStatistics statistics;
    statistics.score = 3;
    statistics.goCount = 2;
    statistics.shakingCount = 0;
    statistics.ppukCount = 1;
    f.slot.UpdateStatistics(statistics);
    struct Counter {
        const char* what;
        const SpriteNumberRenderer& renderer;
        const Runtime::CanvasGroup* group;
        std::string digits;
        float alpha;
    };
    // The rows refer to the live renderers and groups, so the same table serves again after the
    // clear.
    const Counter counters[] = {
        {"goes", *f.slot.goText, f.slot.goGroup.Get(), "2", 1.0f},
        {"shakes", *f.slot.shakeText, f.slot.shakeGroup.Get(), "1", 0.3f},
        {"ppuks", *f.slot.ppukText, f.slot.ppukGroup.Get(), "1", 1.0f},
    };
    for (const Counter& c : counters) {
        SCOPED_TRACE(c.what);
        // An assertion that stops the test, because the group is dereferenced just below.
        ASSERT_NE(c.group, nullptr) << "the counter's group is found at set-up";
        EXPECT_EQ(Digits(c.renderer), c.digits);
        EXPECT_FLOAT_EQ(c.group->alpha(), c.alpha);
    }
    EXPECT_EQ(Digits(*f.slot.scoreSpriteNumber), "3");
    // A cleared score shows a real 0, unlike the counters, which go back to the dimmed 1.
    f.slot.ClearAllScores();
    EXPECT_EQ(Digits(*f.slot.scoreSpriteNumber), "0");
    for (const Counter& c : counters) {
        EXPECT_EQ(Digits(c.renderer), "1") << c.what;
        EXPECT_FLOAT_EQ(c.group->alpha(), 0.3f) << c.what;
    }
}

// Makes the record of a seat. The money is written through a pointer that the record already
// holds, while the earnings are a plain value.
UserInformation Seat(const std::string& name, std::int64_t money, std::int64_t earned, int portrait) {
    UserInformation info;
    info.userName = name;
    *info.userMoney = Data::Money::FromInt64(money);
    info.earnMoney = Data::Money::FromInt64(earned);
    info.portraitIndex = portrait;
    return info;
}

TEST(PlayerInfoSlot, TheSeatsRecordShowsItsNameMoneyEarningsAndPortraitAndTheReleaseEmptiesThePanel) {
    PanelScene f;
    // PreInit hides the portrait, and it stays hidden until a record with a usable index arrives.
    EXPECT_FALSE(f.slot.portraitImage->gameObject().activeSelf()) << "hidden after set-up";
    const UserInformation info = Seat("고스톱왕", 320'000'000, -15'000'000, 3);
    f.slot.UpdateUserInfo(info);
    EXPECT_EQ(f.slot.userNameText->text(), "고스톱왕");
    // The expected text comes from the same shortening call, so this checks which amount and which
    // options the label uses, not the wording of the amount.
    EXPECT_EQ(f.slot.userMoneyText->text(), info.userMoney->GetShortenMoney(true, false));
    EXPECT_EQ(f.slot.userEarnMoneyText->text(), info.earnMoney.GetShortenMoney(true, false));
    // The earnings are negative here, and the sign has to survive the shortening.
    EXPECT_EQ(f.slot.userEarnMoneyText->text().front(), '-');
    EXPECT_TRUE(f.slot.portraitImage->gameObject().activeSelf());
    // The index picks the picture by number: 3 gives portrait_03.
    EXPECT_EQ(f.slot.portraitImage->sprite()->name(), "portrait_03");
    // Both labels are kept to their room: the money within 0.5 and 1.2, the name within 0.6 and 1.
    const float moneyScale = f.slot.userMoneyText->transform().LocalScale().x;
    const float nameScale = f.slot.userNameText->transform().LocalScale().x;
    EXPECT_GE(moneyScale, 0.5f);
    EXPECT_LE(moneyScale, 1.2f);
    EXPECT_GE(nameScale, 0.6f);
    EXPECT_LE(nameScale, 1.0f);

    f.slot.UpdateFirstMarkImage(true);
    EXPECT_TRUE(f.slot.firstMarkImage->gameObject().activeSelf());
    f.slot.UpdateFirstMarkImage(false);
    EXPECT_FALSE(f.slot.firstMarkImage->gameObject().activeSelf());

    // A score of 11 puts the digits in the big box first, so the release has to empty that one and
    // bring the 0 back to the small one, not merely reset a small score.
    f.slot.UpdateScore(11);
    f.slot.Release();
    EXPECT_EQ(f.slot.userNameText->text(), "");
    EXPECT_EQ(f.slot.userMoneyText->text(), "");
    EXPECT_EQ(f.slot.userEarnMoneyText->text(), "");
    EXPECT_FALSE(f.slot.portraitImage->gameObject().activeSelf());
    EXPECT_EQ(Digits(*f.slot.scoreSpriteNumber), "0");
    EXPECT_EQ(Digits(*f.slot.bigScoreSpriteNumber), "");
}

// One part that cannot be shown must not keep the others from showing: the name and money are
// checked in every row.
TEST(PlayerInfoSlot, APanelWithoutEarningsOrWithAnUnknownPortraitShowsWhatItCan) {
    struct Case {
        const char* what;
        bool withEarnMoney;
        int portrait;
        bool portraitShown;
        int errorLines;
    };
    // Of the three indices without a picture, 8 logs one line, while -1 and -7 hide the portrait
    // silently. The first row has a good portrait and lacks only the earnings text, which is no
    // error.
    const Case cases[] = {
        {"no earned-money text", false, 5, true, 0},
        {"a portrait past the table", true, 8, false, 1},
        {"no portrait chosen yet", true, -1, false, 0},
        {"a negative portrait of another kind", true, -7, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PanelScene f(c.withEarnMoney);
        // Capturing starts once the panel is set up, so only lines logged by the update are
        // counted.
        ZanpoTest::LogCapture log;
        f.slot.UpdateUserInfo(Seat("봇", 50'000'000, 0, c.portrait));
        EXPECT_EQ(f.slot.userNameText->text(), "봇");
        EXPECT_FALSE(f.slot.userMoneyText->text().empty());
        // The reference to the text is none exactly when the panel was built without it; the
        // update must cope with that.
        EXPECT_EQ(f.slot.userEarnMoneyText.IsNone(), !c.withEarnMoney);
        EXPECT_EQ(f.slot.portraitImage->gameObject().activeSelf(), c.portraitShown);
        EXPECT_EQ(log.Count("no portrait", false), c.errorLines);
    }
}

}  // namespace
