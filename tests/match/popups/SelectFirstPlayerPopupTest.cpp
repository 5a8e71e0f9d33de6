// The first-player draw: the deal-out, the opponent's pick, the user's pick by touch, by auto-play and
// by time-out, who starts, and the taps it ignores.
#include <gtest/gtest.h>

#include <deque>

#include "MatchPopupsTestSupport.h"
#include "base/EngineRandom.h"
#include "engine/GameObject.h"
#include "foundation/ui/PopupManager2.h"
#include "records/ZanpoGlobalValue.h"

namespace {

using namespace Zanpo::UI::Popup;
using MatchPopupsTest::PopupsScene;

constexpr const char* kCards = "PopupCanvas/PopupRoot/SelectFirstPlayerPopup/Popup/Board/CardPos";

// Answers the integer draws a test queues (the lowest value once the queue is empty) and the float draws
// with the lowest value of their range.
class QueuedRandom final : public DEZoveDaz::Util::RandomSource {
public:
    std::deque<int> ints;
    int Range(int minInclusive, int) override {
        if (ints.empty()) {
            return minInclusive;
        }
        const int v = ints.front();
        ints.pop_front();
        return v;
    }
    float Range(float minInclusive, float) override { return minInclusive; }
    float Value() override { return 0.0f; }
};

struct Draw : PopupsScene {
    SelectFirstPlayerPopup& p = *popups.selectFirstPlayer;

    void Start(bool isFirstMatch) {
        ZIDer::Popup::PopupManager2::Instance()->ShowPopup("SelectFirstPlayerPopup", 0);
        p.UpdateData(isFirstMatch);
        ASSERT_TRUE(h.StepUntil([&] { return Showing("SelectFirstPlayerPopup"); }, 120));
    }
    std::vector<int> Months() const {
        std::vector<int> months;
        for (const auto& card : p.DrawnCards()) {
            months.push_back(card.number);
        }
        return months;
    }
    bool Tap(int index) { return h.Tap(std::string(kCards) + std::to_string(index)); }
};

TEST(SelectFirstPlayerPopup, TheFirstMatchDealsElevenEightAndFiveAndTheUserAlwaysStarts) {
    for (int tapped : {0, 1}) {
        SCOPED_TRACE(tapped);
        Draw d;
        d.Start(true);
        EXPECT_EQ(d.Months(), (std::vector<int>{11, 8, 5}));
        // Locked through the deal-out: 0.4 s, three moves 0.15 s apart, 0.05 s.
        d.Tap(tapped);
        EXPECT_EQ(d.p.UserPickIndex(), -1);
        ASSERT_TRUE(d.h.StepUntil([&] { return d.p.AiPickIndex() >= 0; }, 64 * 2));
        EXPECT_NEAR(d.Now(), 1.0, 1.0);  // no opponent delay on the first match
        EXPECT_EQ(d.p.AiPickIndex(), 2);
        EXPECT_EQ(d.p.LeftIndexList(), (std::vector<int>{0, 1}));
        ASSERT_TRUE(d.Tap(tapped));
        EXPECT_EQ(d.p.UserPickIndex(), tapped);
        const double decided = d.Now();
        EXPECT_NEAR(d.StepWhileShowing("SelectFirstPlayerPopup"), 1.3, 3.0 / 64) << decided;
        EXPECT_EQ(d.p.FirstPlayerIndex, 0);
        // Each card's month label: months 12 or 9 for the user, 6 for the opponent.
        EXPECT_EQ(d.p.firstCardDecorations[2]->monthText->text(), "6월");
        EXPECT_EQ(d.p.firstCardDecorations[static_cast<std::size_t>(tapped)]->monthText->text(),
                  tapped == 0 ? "12월" : "9월");
        EXPECT_TRUE(d.p.firstCardDecorations[static_cast<std::size_t>(tapped)]->firstMark->activeSelf());
        EXPECT_FALSE(d.p.firstCardDecorations[2]->firstMark->activeSelf());
    }
}

TEST(SelectFirstPlayerPopup, ATapDuringTheOpponentsDelayOpensTheUsersCardFirst) {
    QueuedRandom random;
    // Three cards drawn out of the twelve (list indices), then the opponent's pick among the two left.
    random.ints = {3, 0, 5, 1};
    DEZoveDaz::Util::ScopedRandomSource scoped(random);
    Draw d;
    d.Start(false);
    EXPECT_EQ(d.Months(), (std::vector<int>{3, 0, 7}));
    d.h.StepSeconds(0.4 + 0.45 + 0.05 + 1.0 / 32);  // the deal-out is over; the opponent waits 0.8 s
    EXPECT_FALSE(d.p.IsAnimating());
    ASSERT_TRUE(d.Tap(2));
    EXPECT_EQ(d.p.UserPickIndex(), 2);
    EXPECT_EQ(d.p.AiPickIndex(), -1);
    ASSERT_TRUE(d.h.StepUntil([&] { return d.p.AiPickIndex() >= 0; }, 64));
    EXPECT_EQ(d.p.AiPickIndex(), 1) << "the second of the two cards left";
    d.StepWhileShowing("SelectFirstPlayerPopup");
    EXPECT_EQ(d.p.FirstPlayerIndex, 0);  // August against January
}

TEST(SelectFirstPlayerPopup, TheOpponentStartsWithTheHigherMonth) {
    QueuedRandom random;
    random.ints = {2, 9, 0, 1};  // months 2, 10, 0; the opponent takes index 1 (month 11)
    DEZoveDaz::Util::ScopedRandomSource scoped(random);
    Draw d;
    d.Start(false);
    ASSERT_TRUE(d.h.StepUntil([&] { return d.p.AiPickIndex() >= 0; }, 64 * 4));
    EXPECT_EQ(d.p.AiPickIndex(), 1);
    d.Tap(1);
    EXPECT_EQ(d.p.UserPickIndex(), -1) << "the opponent's card cannot be taken";
    ASSERT_TRUE(d.Tap(0));
    EXPECT_EQ(d.p.UserPickIndex(), 0);
    d.p.OnPressedCard(2);  // a second pick is ignored
    EXPECT_EQ(d.p.LeftIndexList(), std::vector<int>{2});
    d.StepWhileShowing("SelectFirstPlayerPopup");
    EXPECT_EQ(d.p.FirstPlayerIndex, 1);
    EXPECT_TRUE(d.p.firstCardDecorations[1]->firstMark->activeSelf());
}

TEST(SelectFirstPlayerPopup, AutoPlayPicksForTheUserInTheFrameAfterTheOpponent) {
    Draw d;
    Zanpo::ZanpoGlobalValue::isAutoPlaying = true;
    d.Start(false);
    ASSERT_TRUE(d.h.StepUntil([&] { return d.p.AiPickIndex() >= 0; }, 64 * 4));
    EXPECT_EQ(d.p.UserPickIndex(), -1);
    d.h.Step();
    EXPECT_GE(d.p.UserPickIndex(), 0);
    EXPECT_NE(d.p.UserPickIndex(), d.p.AiPickIndex());
}

TEST(SelectFirstPlayerPopup, TheUserCannotStallTheDraw) {
    // With the lowest random values the timer starts at 0.8 s and the opponent waits 0.8 s; the user's
    // card is chosen once the timer reaches GameSetting.popupWaitMaxSec (10 s).
    QueuedRandom random;
    DEZoveDaz::Util::ScopedRandomSource scoped(random);
    Draw d;
    d.Start(false);
    ASSERT_TRUE(d.h.StepUntil([&] { return d.p.AiPickIndex() >= 0; }, 64 * 4));
    const double aiPicked = d.Now();
    ASSERT_TRUE(d.h.StepUntil([&] { return d.p.UserPickIndex() >= 0; }, 64 * 12));
    EXPECT_NEAR(d.Now() - aiPicked, 10.0 - 0.8, 2.0 / 64);
    d.h.PressBackKey();
    EXPECT_TRUE(d.Showing("SelectFirstPlayerPopup"));
    d.StepWhileShowing("SelectFirstPlayerPopup");
    EXPECT_FALSE(d.Showing("SelectFirstPlayerPopup"));
}

TEST(SelectFirstPlayerPopup, EveryShowingStartsOverWithTheSameThreeViews) {
    Draw d;
    for (int round = 0; round < 2; ++round) {
        d.Start(true);
        ASSERT_TRUE(d.h.StepUntil([&] { return d.p.AiPickIndex() >= 0; }, 64 * 2));
        d.Tap(0);
        d.StepWhileShowing("SelectFirstPlayerPopup");
        ASSERT_EQ(d.p.CardViews().size(), 3u);
    }
    int views = 0;
    for (auto* t : d.p.hwatooRoot->Children()) {
        views += t->gameObject().name().rfind("hwatoo", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(views, 3) << "the pool's views are reused";
    EXPECT_EQ(d.PlayedSounds(), (std::vector<std::string>{"Card_Flip", "Card_Flip", "Event_Selecting_Pick",
                                                          "Event_Selecting_Pick", "Event_Selecting_First",
                                                          "Card_Flip", "Card_Flip", "Event_Selecting_Pick",
                                                          "Event_Selecting_Pick", "Event_Selecting_First"}));
}

}  // namespace
