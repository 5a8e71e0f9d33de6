// The result popup: what a win, a loss and a draw show, the ways out (each closes once and tells the
// match controller how the user goes on), the lightning panel and the big-win fireworks.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MatchPopupsTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "foundation/ui/PopupManager2.h"
#include "records/ZanpoGlobalValue.h"
#include "support/LogCapture.h"

namespace {

using namespace Zanpo::UI::Popup;
using MatchPopupsTest::PopupsScene;
using Zanpo::Ingame::Engine::GameResultType;
using Zanpo::Util::LightningAreaData;

constexpr const char* kPopup = "PopupCanvas/PopupRoot/GameResultPopup/Popup/Content/";

// Sets only the outcome and the base score. Everything else keeps ResultData's defaults, so a bare
// Win(5) brings no doubling with it.
ResultData Win(int baseScore) {
    ResultData r;
    r.isWin = true;
    r.baseScore = baseScore;
    return r;
}

// Keeps the fields in step with each other: the scaled count is basic x scale, and a boost is on
// only above scale 1. Award(3, 2, 2, 5) gives 3 scaled to 6, in match 2 of 5; Award(3) gives 3 and
// 3 without a boost.
LightningAreaData Award(int basic, int scale = 1, int used = 0, int allowed = 0) {
    LightningAreaData l;
    l.basicLightningCount = basic;
    l.scaledLightningCount = basic * scale;
    l.lightningScale = scale;
    l.curMatchCount = used;
    l.maxMatchCount = allowed;
    l.isBoost = scale > 1;
    return l;
}

// The base is built before the members, so the popup that p refers to exists when p is bound. A
// test that needs an untouched popup makes a new Result.
struct Result : PopupsScene {
    GameResultPopup& p = *popups.gameResult;

    // The data goes in right after ShowPopup, before this helper steps a frame; then the popup has
    // 120 steps to appear. Showing turns true while the in-animation still runs, so callers that
    // need it finished step another second. A failed ASSERT leaves only this function, not the
    // calling test.
    void Show(const std::function<void()>& fill) {
        ZIDer::Popup::PopupManager2::Instance()->ShowPopup("GameResultPopup", 0);
        fill();
        ASSERT_TRUE(h.StepUntil([&] { return Showing("GameResultPopup"); }, 120));
    }
    // Shown and its in-animation over.
    void ShowWon() {
        Show([&] { p.UpdateData(Win(5), false, Award(3)); });
        h.StepSeconds(1.0);
    }
};

// The two baks double once each, so 9 x 4 = 36 points; at the scene's stake of 300만 a point that
// is 10800만, written 1억800만. Money takes the units first and the amounts second: {1, 2}, {800, 1}
// is 800만 plus 1억.
TEST(GameResultPopup, AWinShowsItsFormulaMoneyAndLightning) {
    Result s;
    ResultData r = Win(9);
    r.isPeeBak = true;
    r.isKwangBak = true;
    s.Show([&] { EXPECT_EQ(s.p.UpdateData(r, false, Award(3)), Data::Money({1, 2}, {800, 1})); });
    EXPECT_EQ(s.p.detailText->text(), "9점 x 4배 = 36점");
    EXPECT_EQ(s.p.totalMoneyText->text(), "+1억800만");
    EXPECT_FLOAT_EQ(s.p.popupRootRectTrs->SizeDelta().y, 700);
    EXPECT_FLOAT_EQ(s.p.scoreBoxRectTrs->SizeDelta().y, 370);
    // Both layouts stay in the popup and alpha decides which one is seen, so one must be 1 and the
    // other 0.
    EXPECT_FLOAT_EQ(s.p.normalCaseGroup->alpha(), 1);
    EXPECT_FLOAT_EQ(s.p.drawCaseGroup->alpha(), 0);
    EXPECT_TRUE(s.p.lightningArea->gameObject().activeSelf());
    EXPECT_EQ(s.p.ResultType(), GameResultType::Win);
    // The amount that changed hands replaces the amount the game was worth.
    s.p.UpdateGetMoney(Data::Money({1}, {2500}));
    EXPECT_EQ(s.p.totalMoneyText->text(), "+2500만");
    // A win that brings nothing keeps its plus sign.
    s.p.UpdateGetMoney(Data::Money());
    EXPECT_EQ(s.p.totalMoneyText->text(), "+0");
    // Only the first sound is fixed here, since others may follow it; the loss below compares the
    // whole list.
    EXPECT_EQ(s.PlayedSounds().front(), "Game_Win");
}

// isWin stays at its default, which makes this a loss. 7 x 2 = 14 points at 300만 come to 4200만,
// shown with a minus. Both boxes are 100 lower than for a win: 700 becomes 600 and 370 becomes
// 270.
TEST(GameResultPopup, ALossShowsTheSmallerLayoutWithoutLightning) {
    Result s;
    ResultData r;
    r.baseScore = 7;
    r.goCount = 3;  // the third go doubles
    s.Show([&] { s.p.UpdateData(r, false, std::nullopt); });
    EXPECT_EQ(s.p.detailText->text(), "7점 x 2배 = 14점");
    EXPECT_EQ(s.p.totalMoneyText->text(), "-4200만");
    EXPECT_FLOAT_EQ(s.p.popupRootRectTrs->SizeDelta().y, 600);
    EXPECT_FLOAT_EQ(s.p.scoreBoxRectTrs->SizeDelta().y, 270);
    EXPECT_FALSE(s.p.lightningArea->gameObject().activeSelf());
    // The extra second gives a late sound time to play, so the exact list also shows that no
    // lightning sound follows.
    s.h.StepSeconds(1.0);
    EXPECT_EQ(s.PlayedSounds(), std::vector<std::string>{"Game_Lose"});
}

// The multiplier doubles with the count and stops growing at 3: counts 1, 2 and 3 give 2, 4 and 8,
// and 4 still gives 8.
TEST(GameResultPopup, TheDrawNamesTheNextGamesMultiplier) {
    const std::pair<int, const char*> cases[] = {
        {1, "다음판 2배!"}, {2, "다음판 4배!"}, {3, "다음판 8배!"}, {4, "다음판 8배!"}};
    // One popup takes the four counts in turn and is not shown, so each call has to overwrite the
    // text before it, and filling in a draw must be silent.
    Result s;
    for (const auto& [count, text] : cases) {
        SCOPED_TRACE(count);
        s.p.UpdateDataWithDraw(count, false);
        EXPECT_EQ(s.p.drawNagariMultiplyText->text(), text);
        EXPECT_FLOAT_EQ(s.p.drawCaseGroup->alpha(), 1);
        EXPECT_FLOAT_EQ(s.p.normalCaseGroup->alpha(), 0);
        EXPECT_EQ(s.p.ResultType(), GameResultType::Draw);
    }
    EXPECT_TRUE(s.PlayedSounds().empty());
}

// Each row gets a fresh scene: show a win, take one way out, compare what the controller and the
// gate heard, then try the ways out again and expect the call counts to stand still.
TEST(GameResultPopup, EveryWayOutClosesOnceAndTellsTheController) {
    // The last two are races: in one both inputs reach the same frame, in the other the two
    // handlers are called back to back.
    enum class Way {
        Continue,
        Exit,
        BackKey,
        TimeOut,
        Resume,
        ContinueAndBackKeyInOneFrame,
        ExitThenContinue
    };
    struct Case {
        const char* what;
        Way way;
        bool willOutBot;
        bool exitPending;
        bool isContinue;  // what the controller hears
        int gatePasses;   // leaves through the interstitial gate
    };
    // The two flags change a continue differently. After an auto-played game the controller hears
    // isContinue false but the gate is not passed; with an exit pending isContinue stays true and
    // the gate is passed once.
    const Case cases[] = {
        {"continue", Way::Continue, false, false, true, 0},
        {"continue after an auto-played game", Way::Continue, true, false, false, 0},
        {"continue while an exit is pending", Way::Continue, false, true, true, 1},
        {"exit", Way::Exit, false, false, false, 1},
        {"back key", Way::BackKey, false, false, false, 1},
        {"time-out", Way::TimeOut, false, false, false, 1},
        {"app resume", Way::Resume, false, false, false, 1},
        {"continue and the back key in one frame", Way::ContinueAndBackKeyInOneFrame, false, false, true, 0},
        {"exit, then continue", Way::ExitThenContinue, false, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Result s;
        s.controller->willExitGame = c.exitPending;
        s.Show([&] { s.p.UpdateData(Win(4), c.willOutBot, Award(2)); });
        // Ends the in-animation before a button is tapped. The time-out row counts on from here:
        // still open 9.5 s later, closed by 10.5 s.
        s.h.StepSeconds(1.0);
        const std::string root = "PopupCanvas/PopupRoot/GameResultPopup/Popup/Content/";
        switch (c.way) {
            case Way::Continue:
                ASSERT_TRUE(s.h.Tap(root + "ContinueButton"));
                break;
            case Way::Exit:
                ASSERT_TRUE(s.h.Tap(root + "ExitButton"));
                break;
            case Way::BackKey:
                s.h.PressBackKey();
                break;
            case Way::TimeOut:
                s.h.StepSeconds(9.5);
                EXPECT_TRUE(s.controller->isPlaying) << "closed before its time";
                s.h.StepSeconds(1.0);
                break;
            case Way::Resume:
                s.h.SendPause(true);
                s.h.SendPause(false);
                break;
            // The four events are queued before a single step so that one frame handles them all.
            // The tap is first in the queue and wins: the row expects a continue and no gate pass.
            case Way::ContinueAndBackKeyInOneFrame: {
                const Runtime::Vector2 at =
                    s.h.Find(root + "ContinueButton")->rectTransform()->WorldRect().Center();
                s.w.Input().Queue({Runtime::InputEvent::Kind::PointerDown, Runtime::KeyCode::None, at});
                s.w.Input().Queue({Runtime::InputEvent::Kind::PointerUp, Runtime::KeyCode::None, at});
                s.w.Input().Queue({Runtime::InputEvent::Kind::KeyDown, Runtime::KeyCode::Escape, {}});
                s.w.Input().Queue({Runtime::InputEvent::Kind::KeyUp, Runtime::KeyCode::Escape, {}});
                s.h.Step();
                break;
            }
            // No frame passes between the calls, so the first has to block the second at once, not
            // when the popup has finished closing.
            case Way::ExitThenContinue:
                s.p.OnPressedExit();
                s.p.OnPressedContinue();
                break;
        }
        EXPECT_FALSE(s.controller->isPlaying);
        EXPECT_EQ(s.controller->resultType, GameResultType::Win);
        EXPECT_EQ(s.controller->isContinue, c.isContinue);
        // True only for the continue row that carries the flag; the other ways out report false.
        EXPECT_EQ(s.controller->willOutBot, c.way == Way::Continue && c.willOutBot);
        // The round brackets make a vector of gatePasses elements, each true: {true} for 1, empty
        // for 0. Number and argument of the gate calls are thus checked together.
        EXPECT_EQ(s.gateCalls, std::vector<bool>(static_cast<std::size_t>(c.gatePasses), true));
        // Everything after the first way out does nothing.
        s.p.OnPressedContinue();
        s.p.OnPressedExit();
        s.h.PressBackKey();
        s.h.SendPause(true);
        s.h.SendPause(false);
        // Longer than the time-out, so a countdown still running would show up as a second call.
        s.h.StepSeconds(11.0);
        EXPECT_EQ(s.controller->resultTypeCalls, 1);
        EXPECT_EQ(s.gateCalls.size(), static_cast<std::size_t>(c.gatePasses));
        EXPECT_FALSE(s.Showing("GameResultPopup"));
    }
}

// Show returns while the popup is still coming in and no second is added, so the key arrives
// mid-animation. It counts as an exit and passes the gate.
TEST(GameResultPopup, TheBackKeyDuringTheInAnimationLeaves) {
    Result s;
    s.Show([&] { s.p.UpdateData(Win(5), false, Award(3)); });
    s.h.PressBackKey();
    EXPECT_FALSE(s.controller->isPlaying);
    EXPECT_FALSE(s.controller->isContinue);
    EXPECT_EQ(s.gateCalls, std::vector<bool>{true});
}

// In test mode the popup continues within a second instead of waiting out the usual ten or so. The
// resume is sent before that, while the game must still be on.
TEST(GameResultPopup, TestModeContinuesByItselfAndStaysAtTheTableOnResume) {
    Result s;
    s.controller->testMode = true;
    s.Show([&] { s.p.UpdateDataWithDraw(1, false); });
    s.h.SendPause(true);
    s.h.SendPause(false);
    EXPECT_TRUE(s.controller->isPlaying) << "a resume in test mode does not leave";
    s.h.StepSeconds(1.0);
    EXPECT_FALSE(s.controller->isPlaying);
    EXPECT_TRUE(s.controller->isContinue);
    EXPECT_EQ(s.controller->resultType, GameResultType::Draw);
    EXPECT_TRUE(s.gateCalls.empty());
}

// The count starts at the basic 3 and turns into the scaled 6 only when the badge animation is
// over. Scale 2 uses the first badge sprite.
TEST(GameResultPopup, TheLightningPanelWithABoost) {
    Result s;
    LightningArea& area = *s.p.lightningArea;
    s.Show([&] { s.p.UpdateData(Win(5), false, Award(3, 2, 2, 5)); });
    EXPECT_EQ(area.curBoostInfoText->text(), "획득: 3 \n <color=#FFF208>x2배 부스터</color>");
    EXPECT_EQ(area.curBoostCountText->text(), "<color=#FFF208>2/5판</color>");
    EXPECT_EQ(area.lightningCountText->text(), "3");
    EXPECT_EQ(area.boostIcon->sprite(), area.lightningBoostSprites[0]);
    EXPECT_TRUE(area.boostRootObj->activeSelf());
    // The clip's lightning event: the badge springs in, then the scaled count shows.
    ASSERT_TRUE(s.h.StepUntil([&] { return area.IsAnimating(); }, 64));
    // IsAnimating is false before the animation as well as after it, so the start has to be seen
    // before the end is waited for.
    ASSERT_TRUE(s.h.StepUntil([&] { return !area.IsAnimating(); }, 64));
    EXPECT_EQ(area.lightningCountText->text(), "6");
    EXPECT_NEAR(area.boostIcon->transform().LocalScale().x, 0.35f, 1e-4);
    const auto sounds = s.PlayedSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Lightning_Get"), 1);
    // The bubble opens and closes over 0.3 s.
    area.OnPressedBoostInfo();
    // Leaves 0.05 s of margin; the same handler opens the bubble and closes it.
    s.h.StepSeconds(0.35);
    EXPECT_NEAR(area.boostInfoTrs->LocalScale().x, 1.0f, 1e-4);
    area.OnPressedBoostInfo();
    s.h.StepSeconds(0.35);
    EXPECT_NEAR(area.boostInfoTrs->LocalScale().x, 0.0f, 1e-4);

    ZanpoTest::LogCapture log;
    // Init may run again on a used area. A scale that has no badge logs once and hides the icon.
    area.Init(true, Award(3, 9, 1, 3));
    EXPECT_EQ(log.Count("LightningArea: no boost badge for the scale 9"), 1);
    EXPECT_FALSE(area.boostIcon->enabled());
    // Without a boost the whole boost part goes and the count is shown at once; nothing of the
    // boosts before may remain.
    area.Init(true, Award(4));
    EXPECT_FALSE(area.boostRootObj->activeSelf());
    EXPECT_EQ(area.lightningCountText->text(), "4");
}

// 29 and 30 lie on either side of the big-win limit. Times are seen only at whole steps of 1/64 s,
// hence the tolerances: 0.7 s is 44.8 steps, so the earliest step that can show it is the 45th.
TEST(GameResultPopup, ABigWinStartsAFireworkEvery0_7SecondsEachRepeatingWithItsLifetimesAnd2Seconds) {
    struct Case {
        int baseScore;
        bool bigWin;
    };
    for (const Case& c : {Case{29, false}, Case{30, true}}) {
        SCOPED_TRACE(c.baseScore);
        Result s;
        s.Show([&] { s.p.UpdateData(Win(c.baseScore), false, Award(3)); });
        EXPECT_EQ(s.p.IsBigWin(), c.bigWin);
        ASSERT_TRUE(s.h.StepUntil([&] { return s.p.winningEffectTrs->LocalScale().x > 0; }, 64));
        const double effect = s.Now();
        // Each firework of a big win counts as running from the start, even while it still waits
        // for its turn to play.
        for (std::size_t i = 0; i < s.p.bigWinParticles.size(); ++i) {
            EXPECT_EQ(s.p.bigWinParticles[i]->IsRunning(), c.bigWin) << i;
        }
        if (!c.bigWin) {
            continue;
        }
        // Firework i plays its start particle i x 0.7 s after the winning effect began.
        BigWinParticleEffect& second = *s.p.bigWinParticles[1];
        ASSERT_TRUE(s.h.StepUntil([&] { return second.startParticle->isPlaying(); }, 64 * 2));
        EXPECT_NEAR(s.Now() - effect, 0.7, 1.5 / 64);
        const double started = s.Now();
        const double period = second.GetEffectingTime() + 2.0;
        s.h.StepSeconds(0.1);
        ASSERT_TRUE(s.h.StepUntil([&] { return second.endParticle->isPlaying(); }, 64 * 2));
        // The end particle takes over when the longest-lived start particle is due to be gone,
        // hence the maximum.
        EXPECT_NEAR(s.Now() - started, second.startParticle->main.startLifetime.max, 1.5 / 64);
        const Runtime::Vector2 v = second.startParticle->velocityOverLifetime.velocity;
        // The end particle sits where the start particle's flight ends: a y velocity of 3 over 0.5
        // s would give 150.
        EXPECT_NEAR(second.EndParticleLocalPos().y, v.y * second.startParticle->main.startLifetime.max * 100,
                    1e-3);
        // First wait for the stop: the next wait would return at once if the first round were
        // still playing.
        ASSERT_TRUE(s.h.StepUntil([&] { return !second.startParticle->isPlaying(); }, 64 * 4));
        ASSERT_TRUE(s.h.StepUntil([&] { return second.startParticle->isPlaying(); }, 64 * 5));
        EXPECT_NEAR(s.Now() - started, period, 2.0 / 64);
        // Hidden: the fireworks stop and clear.
        s.p.OnPressedContinue();
        // The popup has to be gone before the check. IsAlive also covers particles left over after
        // the emission stops.
        s.StepWhileShowing("GameResultPopup");
        for (const auto& e : s.p.bigWinParticles) {
            EXPECT_FALSE(e->IsRunning());
            EXPECT_FALSE(e->endParticle->IsAlive());
        }
    }
}

// The stake is dropped after the scene is built and the award is missing as well. Each gap is
// logged once, the game is worth zero, and the player can still leave.
TEST(GameResultPopup, WithoutItsTablesItStillCloses) {
    Result s;
    Zanpo::ZanpoGlobalValue::curBettingInfo.reset();
    ZanpoTest::LogCapture log;
    s.Show([&] { EXPECT_TRUE(s.p.UpdateData(Win(5), false, std::nullopt).IsZero()); });
    EXPECT_EQ(log.Count("GameResultPopup: no stake grade is chosen; the game is worth nothing"), 1);
    EXPECT_EQ(log.Count("LightningArea: a won game without its lightning award; none is shown"), 1);
    s.h.StepSeconds(1.0);
    s.h.PressBackKey();
    EXPECT_FALSE(s.controller->isPlaying);
}

}  // namespace
