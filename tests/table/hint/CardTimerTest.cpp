// The countdown of the user's turn on the virtual clock, with its authored 4-second "Show".
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "foundation/sound/SoundManager.h"
#include "gostop/engine/AnswerSlots.h"
#include "table/hint/CardTimer.h"
#include "table/mission/WidgetTestSupport.h"

namespace {

using Zanpo::Ingame::Client::CardTimer;

// Drives one timer on the virtual clock and logs each completion as a pair of seat and time, so a
// test can check both who was called and when. The scene is declared before the timer because the
// timer's initializer builds its object inside that scene. PreInit runs in the constructor body,
// before any test plays the timer.
struct TimerFixture {
    WidgetTest::WidgetScene s;
    CardTimer& timer = CardTimer::Build(s.w.CreateUiObject("CardTimer", &s.scene.table));
    std::vector<std::pair<int, double>> calls;  // seat, time

    TimerFixture() { timer.PreInit(); }
    // The callback captures this fixture, so the fixture has to stay in place for as long as the
    // timer may still call it.
    CardTimer::OnCompleteTimer Record() {
        return [this](int seat) { calls.emplace_back(seat, Runtime::Time::TimeSinceStart()); };
    }
    double Now() const { return Runtime::Time::TimeSinceStart(); }
    // Asks for playing and looping together: a one-shot sound on the same source is not taken for
    // the tick.
    bool Ticking() const {
        Runtime::AudioSource* sfx = DEZoveDaz::Sound::SoundManager::Instance()->SfxSource();
        return sfx->isPlaying() && sfx->loop();
    }
    std::string State() const { return timer.timerAnimator->GetCurrentAnimatorStateInfo().name; }
};

TEST(CardTimer, TheCallBackGetsTheSeatWhenTheDelayAndTheCountHaveRun) {
    TimerFixture f;
    const double start = f.Now();
    // A delay of 6 s plus the 4 s show gives 10 s. The steps probe both edges: 5.9 s is still the
    // delay, 6.1 s the show, 9.9 s just before the callback and 10.1 s just after it.
    f.timer.PlayTimer(6.0f, 0, f.Record());
    EXPECT_EQ(f.State(), "Reset");
    f.s.StepSeconds(5.9);
    EXPECT_FALSE(f.Ticking());
    f.s.StepSeconds(0.2);
    EXPECT_TRUE(f.Ticking());
    EXPECT_EQ(f.s.CountSound("Timer"), 1);
    EXPECT_EQ(f.State(), "Show");
    f.s.StepSeconds(3.8);
    EXPECT_TRUE(f.calls.empty());
    f.s.StepSeconds(0.2);
    ASSERT_EQ(f.calls.size(), 1u);
    EXPECT_EQ(f.calls[0].first, 0);
    EXPECT_NEAR(f.calls[0].second - start, 10.0, 0.05);
    EXPECT_FALSE(f.Ticking());
    EXPECT_EQ(f.State(), "Reset");
    EXPECT_FALSE(f.timer.IsCounting());
    // Twelve more seconds are longer than a whole 10 s run, so a count that restarted itself would
    // add a second call.
    f.s.StepSeconds(12);
    EXPECT_EQ(f.calls.size(), 1u);
}

TEST(CardTimer, AStopEndsTheCountWithoutTheCallBackAndSilencesTheTick) {
    // 3 s falls inside the delay, before the tick has started; 7 s is one second into the show.
    // That is why the sound count below is 0 for the first and 1 for the second.
    for (double stopAt : {3.0, 7.0}) {
        SCOPED_TRACE(stopAt);
        TimerFixture f;
        f.timer.PlayTimer(6.0f, 1, f.Record());
        f.s.StepSeconds(stopAt);
        f.timer.StopTimer();
        EXPECT_FALSE(f.Ticking());
        EXPECT_EQ(f.State(), "Reset");
        // The stop also empties the stored callback, so a later frame has nothing left to call.
        EXPECT_FALSE(f.timer.onCompleteTimer);
        f.s.StepSeconds(10);
        EXPECT_TRUE(f.calls.empty());
        EXPECT_EQ(f.s.CountSound("Timer"), stopAt < 6 ? 0 : 1);
    }
}

TEST(CardTimer, PlayingAgainRestartsTheCountFromItsDelay) {
    TimerFixture f;
    const double start = f.Now();
    f.timer.PlayTimer(6.0f, 0, f.Record());
    f.s.StepSeconds(7);  // the count has started
    // Played again at 7 s, the count ends at 7 + 6 + 4 = 17 s. The 9.9 s step reaches 16.9 s, well
    // past the 10 s at which the first count would have ended, so a leftover of it would show as
    // an early call.
    f.timer.PlayTimer(6.0f, 0, f.Record());
    EXPECT_EQ(f.State(), "Show");  // the running show stays until the new count starts
    f.s.StepSeconds(9.9);
    EXPECT_TRUE(f.calls.empty());
    f.s.StepSeconds(0.2);
    ASSERT_EQ(f.calls.size(), 1u);
    EXPECT_NEAR(f.calls[0].second - start, 17.0, 0.05);
}

TEST(CardTimer, TheGaugeAndTheSecondsFollowTheShow) {
    TimerFixture f;
    const double start = f.Now();
    f.timer.PlayTimer(0.5f, 0, f.Record());
    // One frame in, the delay is still running: the text is empty and the gauge full, the same
    // resting look that returns after the count.
    f.s.h.Step();
    EXPECT_EQ(f.timer.countText->text(), "");
    EXPECT_FLOAT_EQ(f.timer.gaugeImage->fillAmount(), 1.0f);
    // The seconds are the time left, rounded up: 0.75 s into the show leaves 3.25 s and reads 4,
    // 2.5 s leaves 1.5 s and reads 2. The gauge is the unrounded share left, such as 1 - 2.5 / 4 =
    // 0.375.
    const struct {
        double intoShow;
        const char* seconds;
    } steps[] = {{0.75, "4"}, {2.5, "2"}, {3.75, "1"}};
    for (const auto& step : steps) {
        f.s.h.StepUntil([&] { return f.Now() - start >= 0.5 + step.intoShow; }, 1000);
        EXPECT_EQ(f.timer.countText->text(), step.seconds) << step.intoShow;
        EXPECT_NEAR(f.timer.gaugeImage->fillAmount(), 1.0 - step.intoShow / 4.0, 0.02) << step.intoShow;
    }
    f.s.StepSeconds(0.5);
    EXPECT_EQ(f.calls.size(), 1u);
    EXPECT_EQ(f.timer.countText->text(), "");
    EXPECT_FLOAT_EQ(f.timer.gaugeImage->fillAmount(), 1.0f);
}

// The board knows the real timer by its ICardTimer: the touch that opens the shake question stops the
// count, so the time-out never picks a card while the question is open.
TEST(CardTimer, TheBoardStopsItWhenTheShakeQuestionOpens) {
    using namespace BoardTest;
    using Zanpo::Util::GameUtil::CurSelectedCard;
    BoardFixture f(CoarseFrames());
    f.board->Init();
    CardTimer& timer = CardTimer::Build(f.w.CreateUiObject("CardTimer", &f.table->transform()));
    timer.PreInit();
    f.board->cardTimer = &timer;
    ShakeQuestion& question = RegisterShakeQuestion(f);
    // Three cards of one month in the hand and none put on the floor: touching one of them opens
    // the shake question.
    f.PutInHand(0, f.Card(2, PaeType::KWANG, 0));
    Hwatoo& touched = f.PutInHand(0, f.Card(2, PaeType::TEE, 1));
    f.PutInHand(0, f.Card(2, PaeType::PEE, 2));
    f.h.Step();
    f.board->canCardTouch = true;
    const Runtime::Ref<HwatooBoard> board(f.board);
    timer.PlayTimer(6.0f, 0, [board](int seat) { board->SetRandomCardToCurSelectedCard(seat); });
    f.StepSeconds(7.0);
    // These asserts prove that the count, the show and the tick are running before the touch;
    // without them the checks after it could pass on a timer that never started.
    ASSERT_TRUE(timer.IsCounting());
    ASSERT_EQ(timer.timerAnimator->GetCurrentAnimatorStateInfo().name, "Show");
    ASSERT_TRUE(DEZoveDaz::Sound::SoundManager::Instance()->SfxSource()->loop());

    f.h.TapAt(Pos(touched));
    EXPECT_EQ(question.calls, 1);
    EXPECT_FALSE(timer.IsCounting());
    EXPECT_FALSE(timer.onCompleteTimer);
    EXPECT_EQ(timer.timerAnimator->GetCurrentAnimatorStateInfo().name, "Reset");
    EXPECT_FALSE(DEZoveDaz::Sound::SoundManager::Instance()->SfxSource()->loop()) << "the tick still loops";
    // This runs to about 17 s, past the 10 s at which the count would have picked a card.
    f.StepSeconds(10.0);
    EXPECT_TRUE(CurSelectedCard.IsEmpty()) << "the time-out picked a card while the question was open";
}

}  // namespace
