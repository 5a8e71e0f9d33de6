// Whole visits to the card table through the real scene: games played by presses on the card views and the
// popup buttons only, on the virtual clock, checked against the rules engine at every turn of the user and
// settled into the save; the auto-play button; the away catch-up after a pause; a game left by quitting.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "BoardGameDriver.h"
#include "TableVisit.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Time.h"
#include "foundation/save/FastJson.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "match/popups/GameResultPopup.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/reachability/IReachability.h"
#include "platform/remotesettings/IRemoteSettings.h"
#include "playerdata/GameData.h"
#include "playerdata/GameSetting.h"
#include "playerdata/UserData.h"
#include "records/ZanpoGlobalValue.h"
#include "services/remotesettings/RemoteConfigProvider.h"
#include "support/TempFolder.h"

namespace {

using MatchFlowTest::Player;
using MatchFlowTest::TableVisit;
using MatchFlowTest::VisitOptions;
using Zanpo::Ingame::Engine::GameResultType;

Zanpo::UI::Popup::GameResultPopup& ResultPopup(TableVisit& v) {
    return *v.h.world().FindObjectOfType<Zanpo::UI::Popup::GameResultPopup>(true);
}

TEST(MatchFlow, GamesPlayedByPressesFollowTheRulesAndSettleIntoTheSave) {
    Platform::FakeAnalytics analytics;
    Platform::ScopedService<Platform::IAnalytics> useAnalytics{analytics};
    TableVisit v;
    Player person(v, 5);
    const Data::Money before = *DEZoveDaz::Data::GameDataManager2::GetData<Data::UserData>()->gameMoney;
    int settled = 0;
    for (int game = 0; game < 3; ++game) {
        ASSERT_TRUE(person.PlayToResult(900.0)) << "game " << game << " did not reach its result";
        const GameResultType result = ResultPopup(v).ResultType();
        const auto& seats = v.Flow().SeatInformation();
        // The user's seat holds the save record's own money: the result moved it, and the save has it.
        EXPECT_EQ(*seats[0].userMoney, v.SavedMoney()) << "game " << game;
        if (result != GameResultType::Draw)
            ++settled;
        EXPECT_EQ(v.SavedMatches(), settled) << "game " << game;
        // A decided game reports the money and the match count it left.
        const auto& events = analytics.Events();
        if (result != GameResultType::Draw) {
            ASSERT_GE(events.size(), 2u);
            EXPECT_EQ(events[events.size() - 2].name, "UserMoney");
            EXPECT_EQ(events.back().name, "MatchCount");
            ASSERT_EQ(events.back().parameters.size(), 1u);
            EXPECT_EQ(events.back().parameters[0].second, Platform::AnalyticsValue(std::int64_t{settled}));
        }
        EXPECT_EQ(static_cast<int>(events.size()), 2 * settled) << "a draw reports nothing";
        ASSERT_TRUE(v.h.Tap("PopupCanvas/PopupRoot/GameResultPopup/Popup/Content/ContinueButton"));
        ASSERT_TRUE(v.h.StepUntil([&] { return v.Controller().IsPlaying; }, 64 * 60))
            << "no next game after game " << game;
    }
    EXPECT_TRUE(person.mismatches.empty()) << person.mismatches.front();
    EXPECT_GT(person.turnsChecked, 10);
    EXPECT_GT(person.cardsPressed, 10);
    EXPECT_TRUE(v.gateCalls.empty()) << "continuing never leaves the table";
    EXPECT_NE(before, v.SavedMoney()) << "three games moved no money";
}

TEST(MatchFlow, TheAutoPlayButtonPlaysTheUsersSeatToTheResult) {
    TableVisit v;
    Player person(v, 9);
    // Only the first-player draw is answered by hand; then the auto-play button, once the deal shows it.
    ASSERT_TRUE(v.h.StepUntil(
        [&] {
            auto* button = v.Board().autoPlayButtonObj.Get();
            if (button != nullptr && button->activeInHierarchy())
                return true;
            if (v.Ready("SelectFirstPlayerPopup"))
                person.Step();
            return false;
        },
        64 * 120));
    ASSERT_TRUE(v.h.Tap("Canvas/ScreenRoot/InGameScreen/Table/AutoPlayButton"));
    EXPECT_TRUE(Zanpo::ZanpoGlobalValue::isAutoPlaying);
    const int touchedBefore = person.cardsPressed;
    ASSERT_TRUE(v.h.StepUntil([&] { return v.Ready("GameResultPopup"); }, 64 * 900));
    EXPECT_EQ(person.cardsPressed, touchedBefore);
    EXPECT_TRUE(
        BoardTest::CompareWithEngine(v.Board(), *v.Board().playerCardManagerList, v.Engine()).empty());
    // A result reached during auto play sends the opponent away after it.
    ASSERT_TRUE(v.h.Tap("PopupCanvas/PopupRoot/GameResultPopup/Popup/Content/ContinueButton"));
    ASSERT_TRUE(v.h.StepUntil([&] { return v.Controller().WillOutBot || v.Controller().IsPlaying; }, 64 * 5));
}

TEST(MatchFlow, TimeAwayIsCaughtUpAtTheFastScaleThenHandedBack) {
    TableVisit v;
    Player person(v, 3);
    // Play until the user's first turn, then leave the app for longer than the table waits.
    ASSERT_TRUE(person.PlayToUsersTurn(120.0));
    const auto setting = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Zanpo::Sdb::GameSetting>();
    ASSERT_TRUE(setting && setting->turnBySeconds > 0);
    const int away = static_cast<int>(setting->waitUserMaxSeconds) + 30;
    v.h.SendPause(true);
    v.wallClock.AdvanceSeconds(away);
    v.h.SendPause(false);
    const int turns = away / setting->turnBySeconds;
    ASSERT_GT(turns, 0);
    EXPECT_EQ(v.Flow().AutoPlayTurnCount(), turns);
    EXPECT_TRUE(Zanpo::ZanpoGlobalValue::isAutoPlaying);
    EXPECT_FLOAT_EQ(Runtime::Time::TimeScale(), setting->autoPlayTimeScale);
    EXPECT_TRUE(v.h.Find("Canvas/ScreenRoot/InGameScreen/DontTouch")->activeInHierarchy());
    // The missed turns are played without the user, then play comes back at the normal speed.
    ASSERT_TRUE(
        v.h.StepUntil([&] { return v.Flow().AutoPlayTurnCount() == 0 || v.Flow().IsGameEnd(); }, 64 * 600));
    if (!v.Flow().IsGameEnd()) {
        EXPECT_FALSE(Zanpo::ZanpoGlobalValue::isAutoPlaying);
        EXPECT_FLOAT_EQ(Runtime::Time::TimeScale(), 1.0f);
        EXPECT_FALSE(v.h.Find("Canvas/ScreenRoot/InGameScreen/DontTouch")->activeInHierarchy());
    }
    // A pause no longer than the table waits changes nothing.
    v.h.SendPause(true);
    v.wallClock.AdvanceSeconds(static_cast<double>(setting->waitUserMaxSeconds));
    v.h.SendPause(false);
    EXPECT_EQ(v.Flow().AutoPlayTurnCount(), 0);
}

TEST(MatchFlow, AGameLeftByQuittingKeepsItsSimulatedResultForTheNextStart) {
    ZanpoTest::TempFolder dir;
    const std::string file = (dir / "preferences.sqlite3").string();
    Zanpo::Ingame::Engine::GameResultType simulated = GameResultType::Draw;
    Data::Money simulatedMoney;
    {
        VisitOptions options;
        options.saveFile = file;
        TableVisit v(options);
        Player person(v, 11);
        // A few turns of the user, then the program goes away mid-game.
        ASSERT_TRUE(person.PlayUntil([&] { return person.turnsChecked >= 3; }, 600.0));
        const auto gameData = DEZoveDaz::Data::GameDataManager2::GetData<Data::GameData>();
        ASSERT_TRUE(gameData->simulatedResultData.has_value()) << "no simulated result saved during the game";
        simulated = gameData->simulatedResultData->gameResultType;
        simulatedMoney = gameData->simulatedResultData->matchMoney;
    }
    // The next start reads the same record from the file.
    auto store = Runtime::PreferenceStore::OpenFile(file);
    const std::string text = store->GetString("GameData");
    const Data::GameData stored = DEZoveDaz::Data::FastJson::Deserialize<Data::GameData>(text);
    ASSERT_TRUE(stored.simulatedResultData.has_value()) << text;
    EXPECT_EQ(stored.simulatedResultData->gameResultType, simulated);
    EXPECT_EQ(stored.simulatedResultData->matchMoney, simulatedMoney);
}

TEST(MatchFlow, TheExitButtonDuringAGameLeavesAfterItsResult) {
    TableVisit v;
    Player person(v, 21);
    // The first-player draw done, at the user's first turn.
    ASSERT_TRUE(person.PlayToUsersTurn(120.0));
    const std::string exit = "Canvas/ScreenRoot/InGameScreen/Hud/ExitButton";
    ASSERT_TRUE(v.h.Tap(exit));
    EXPECT_TRUE(v.Controller().WillExitGame());
    EXPECT_EQ(v.h.FindComponent<Runtime::Text>(exit + "/Caption")->text(), "나가기 취소");
    ASSERT_TRUE(v.h.Tap(exit));
    EXPECT_FALSE(v.Controller().WillExitGame()) << "a second press withdraws the request";
    ASSERT_TRUE(v.h.Tap(exit));
    ASSERT_TRUE(person.PlayToResult(900.0));
    ASSERT_TRUE(v.h.Tap("PopupCanvas/PopupRoot/GameResultPopup/Popup/Content/ContinueButton"));
    v.h.StepSeconds(3.0);
    ASSERT_EQ(v.gateCalls.size(), 1u) << "continuing with an exit pending leaves through the gate";
    EXPECT_TRUE(v.gateCalls[0]);
    EXPECT_FALSE(v.Controller().IsLooping());
}

}  // namespace

namespace {

// An opponent change goes through the interstitial gate (without leaving the table) only when the remote
// settings allow an interstitial in the game; the new opponent is seated either way.
TEST(MatchFlow, AnOpponentChangeShowsAnInterstitialOnlyWhenTheRemoteSettingsAllowIt) {
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "allowed" : "not allowed");
        Zanpo::RemoteConfigProvider::ResetForTesting();
        Platform::FakeRemoteSettings remote;
        Platform::FakeReachability reachability;
        Platform::ScopedService<Platform::IRemoteSettings> useRemote{remote};
        Platform::ScopedService<Platform::IReachability> useReachability{reachability};
        TableVisit v;
        remote.Script({Platform::ConfigOrigin::Remote, nlohmann::json{{"IsShowingAdInGame", allowed}}});
        ASSERT_TRUE(Zanpo::RemoteConfigProvider::Instance().Init({3, 30}));
        v.h.Step(3);
        ASSERT_EQ(Zanpo::RemoteConfigProvider::Instance().IsShowingAdInGame(), allowed);
        ASSERT_TRUE(v.h.StepUntil([&] { return v.Ready("SelectFirstPlayerPopup"); }, 64 * 60));
        Zanpo::Ingame::InGameController& controller = v.Controller();
        const Runtime::RoutineHandle change = controller.StartRoutine(controller.RanOutOfMoneyProcess(1));
        ASSERT_TRUE(v.h.StepUntil([&] { return !change.IsRunning(); }, 64 * 30));
        EXPECT_EQ(v.gateCalls, allowed ? std::vector<bool>{false} : std::vector<bool>{})
            << "an interstitial when allowed, and the table stays";
        EXPECT_TRUE(controller.IsContinue);
    }
    Zanpo::RemoteConfigProvider::ResetForTesting();
}

}  // namespace
