/*
 * Runs the table from seating the players to the end of the session. After PreInit has wired the
 * parts together, BeforeGameProcess seats the user at index 0 and a generated opponent at index 1,
 * starts a game with InitGame and sleeps until IsPlaying turns false. It then reads the flags and
 * results left by that game and leaves, replays a draw, changes the opponent through
 * RanOutOfMoneyProcess or simply restarts. InitGame sets IsPlaying again, and that is what sends
 * the loop back to waiting. The save record and the game settings may be absent, and the steps
 * that use them check for it.
 */
#include "match/flow/InGameController.h"

#include <string>

#include "base/EngineRandom.h"
#include "base/Log.h"
#include "base/RandomUtil.h"
#include "base/WallClock.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "foundation/extensions/CollectionExtensions.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/economy/HubAds.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/staticdata/VelkSetting.h"
#include "match/flow/TurnManager.h"
#include "match/missions/MissionController.h"
#include "match/popups/InterstitialGate.h"
#include "playerdata/GameSetting.h"
#include "playerdata/GameUtil.h"
#include "playerdata/UserData.h"
#include "records/MissionType.h"
#include "records/ZanpoGlobalValue.h"
#include "services/remotesettings/RemoteConfigProvider.h"
#include "table/CardSpriteManager.h"
#include "table/board/HwatooBoard.h"
#include "table/panel/PlayerInfoSlot.h"
#include "table/staticdata/ZanpoGameResources.h"

namespace Zanpo::Ingame {

using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::Util::EngineRandom;
using DEZoveDaz::Util::Log;
using Runtime::NextFrame;
using Runtime::WaitSeconds;
using Runtime::WaitWhile;
using ZIDer::Popup::PopupManager2;

namespace {

// Looks the switch up at each call and counts a table that is not loaded as off.
bool IsDevTesting() {
    const auto setting = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
    return setting && setting->isDevTesting;
}

const char* LevelName(AIDifficulty level) {
    switch (level) {
        case AIDifficulty::Easy:
            return "이지";
        case AIDifficulty::Normal:
            return "노말";
        case AIDifficulty::Hard:
            return "하드";
    }
    return "알수 없음";
}

// Labels the deal by whom it favours: VeryEasy reads "favours the user", Hell "favours the bot",
// and a value without a case "unknown".
const char* DeckName(Sdb::GameDifficultyType type) {
    switch (type) {
        case Sdb::GameDifficultyType::VeryEasy:
            return "유저 유리";
        case Sdb::GameDifficultyType::Normal:
            return "노말";
        case Sdb::GameDifficultyType::Hell:
            return "봇 유리";
        default:
            return "알수 없음";
    }
}

// The number of MissionType values: the missions drawn for a game are 1 to this minus one.
constexpr int kMissionTypeCount = 5;

// Searches the popups on display by name. It is cheap enough to serve as the condition of the
// waits in RanOutOfMoneyProcess, which ask again until the popup is gone.
bool IsShowing(const char* popupName) {
    const auto& list = PopupManager2::Instance()->showingPopupList;
    for (const std::string& name : list) {
        if (name == popupName)
            return true;
    }
    return false;
}

}  // namespace

InGameController::InGameController() : _playerCardManagerList(2) {}

// Connects the board, turn manager and mission controller to the shared card and pile managers.
// Those managers are replaced with fresh ones before they are passed on, so the parts start from
// empty state. The order matters: replacing them after the calls would discard whatever the parts
// had set up in them.
void InGameController::PreInit() {
    Client::CardSpriteManager::PreInit();
    _userData = GameDataManager2::GetData<Data::UserData>();
    _allCardGenerateManager = Engine::AllCardGenerateManager();
    _playerCardManagerList.assign(2, Client::PlayerCardManager());
    _curNagariCount = 0;
    _gameSetting = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Sdb::GameSetting>();
    const bool dev = IsDevTesting();
    // The score buttons work only with the developer switch on. It is read once here, so a later
    // change of the switch does not reach them.
    for (const auto& button : addScore100Buttons) {
        if (Runtime::Button* b = button.Get())
            b->SetInteractable(dev);
    }
    for (const auto& slot : playerInfoSlotList) {
        if (Client::PlayerInfoSlot* s = slot.Get())
            s->PreInit();
    }
    turnManager->PreInit(*hwatooBoard, _allCardGenerateManager, _playerCardManagerList, playerInfoSlotList,
                         *missionController, *infoTextPool);
    hwatooBoard->PreInit(_allCardGenerateManager, _playerCardManagerList, turnManager.Get(),
                         missionController.Get());
    missionController->PreInit();
    IsPlaying = false;
    IsContinue = false;
    WillOutBot = false;
}

// Clears what one game leaves behind in the missions, marks, turn lines and leave requests. Both
// InitGame and Release call it, so a restart runs it twice; it has to stay harmless when repeated.
void InGameController::ResetAll() {
    if (MissionController* missions = missionController.Get())
        missions->Reset();
    if (TurnManager* flow = turnManager.Get())
        flow->UpdateFirstMarkPlayer(-1);
    if (Client::HwatooBoard* board = hwatooBoard.Get())
        board->StopAllTurnLine();
    WillOutBot = false;
    SetWillExitGame(false);
}

// Records the wish to leave and shows it on the button, whose text becomes "cancel leaving" while
// the wish stands. The game in progress is not interrupted: BeforeGameProcess looks at the flag
// only after IsPlaying has turned false. A missing sprite leaves the old background in place.
void InGameController::SetWillExitGame(bool willExit) {
    _willExitGame = willExit;
    if (Runtime::Text* text = exitButtonText.Get())
        text->SetText(willExit ? "나가기 취소" : "나가기");
    if (Runtime::Image* bg = exitButtonBg.Get()) {
        const auto& sprite = willExit ? orangeBtnSprite : greenBtnSprite;
        if (sprite)
            bg->SetSprite(sprite);
    }
}

// Starts one game. SetSeed comes before the parts are initialised, both to seed the random sources
// and because the turn manager needs the difficulty it returns.
void InGameController::InitGame(int nagariCount, bool isFirstGame) {
    IsPlaying = true;
    ResetAll();
    const Sdb::GameDifficultyType gameDifficultyType = SetSeed();
    _curNagariCount = nagariCount;
    if (isTestMode)
        Runtime::Time::SetTimeScale(100.0f);
    hwatooBoard->Init();
    turnManager->Init(nagariCount, isTestMode, isFirstGame, gameDifficultyType);
    missionController->Init(static_cast<MissionType>(EngineRandom::Range(1, kMissionTypeCount)));
    if (_userData) {
        // Counts games at their start, draws and replays included, and saves at once so that the
        // count survives a game that is broken off.
        _userData->checkGameCountForInter.val += 1;
        GameDataManager2::SaveData<Data::UserData>(true);
    }
}

// Seeds the random sources and decides whom the deal favours. The settings may propose a
// difficulty from the streak, the stake and the previous difficulty. A player with fewer than two
// matches on record then gets VeryEasy regardless. For others a proposal of Hell stands, and any
// other proposal is replaced by a draw between Hell and Normal whose odds depend on the player's
// money.
Sdb::GameDifficultyType InGameController::SetSeed() {
    const int seed = EngineRandom::Range(0, 999999);
    _lastSeed = seed;
    DEZoveDaz::Util::Random::RandomUtil::InitRandoms(seed, kAllTestRandomTypes, 1000);
    Sdb::GameDifficultyType d = Sdb::GameDifficultyType::Normal;
    const Data::WinLose* winLose = _userData && _userData->winLose ? _userData->winLose.get() : nullptr;
    if (!isTestMode && _gameSetting && ZanpoGlobalValue::curBettingInfo && winLose && _userData) {
        d = _gameSetting->GetDifficulty(winLose->streakType == Data::StreakType::WinStreak,
                                        winLose->streakCount, *ZanpoGlobalValue::curBettingInfo,
                                        _userData->prevGameDiffType.val);
    }
    if (winLose != nullptr && winLose->GetTotalMatch() < 2) {
        // This branch leaves prevGameDiffType untouched, so beginner games do not enter the
        // history that GetDifficulty receives.
        d = Sdb::GameDifficultyType::VeryEasy;
    } else if (_userData) {
        if (d != Sdb::GameDifficultyType::Hell) {
            float p = 0.0f;
            // The conditional yields a temporary, because one of its branches is one. Binding it
            // to a const reference keeps it alive to the end of the block.
            const Data::Money& money = _userData->gameMoney ? *_userData->gameMoney : Data::Money();
            // The larger limit has to be tested first; otherwise a rich player would stop at 0.4.
            // Below both limits p stays 0.
            if (money >= ZanpoGlobalValue::checkMoney300)
                p = 0.5f;
            else if (money >= ZanpoGlobalValue::checkMoney50)
                p = 0.4f;
            d = DEZoveDaz::Extensions::GetValueWithProbability(p) ? Sdb::GameDifficultyType::Hell
                                                                  : Sdb::GameDifficultyType::Normal;
        }
        _userData->prevGameDiffType.val = d;
        GameDataManager2::SaveData<Data::UserData>(true);
    }
    if (Runtime::Text* t = seedNumberText.Get())
        t->SetText(std::to_string(seed));
    if (Runtime::Text* t = aiDifficultyText.Get())
        t->SetText(std::string("봇 난이도: ") + LevelName(ZanpoGlobalValue::curTestAiDifficulty));
    if (Runtime::Text* t = gameModeText.Get())
        t->SetText(std::string("패 난이도: ") + DeckName(d));
    return d;
}

void InGameController::SetAiMatchCount() {
    if (!_gameSetting) {
        _aiMaxMatchCount = 1;
        return;
    }
    const auto& range = _gameSetting->aiMatchCountMinMax;
    // The integer range leaves out its upper end, so 1 is added to make the maximum reachable:
    // with limits 3 and 5 the result is 3, 4 or 5.
    _aiMaxMatchCount = EngineRandom::Range(range.x, range.y + 1);
}

// Clears the table between games. Scores are wiped in any case, but the info slots are released
// only on request: ReStartGame asks for it, the change of opponent does not. _curNagariCount is
// left alone, which ReStartGame relies on.
void InGameController::Release(bool removeInfoSlot) {
    ResetAll();
    hwatooBoard->ResetBoard();
    _allCardGenerateManager.Release();
    turnManager->Release();
    for (Client::PlayerCardManager& piles : _playerCardManagerList)
        piles.Reset();
    for (const auto& slot : playerInfoSlotList) {
        if (Client::PlayerInfoSlot* s = slot.Get()) {
            s->ClearAllScores();
            if (removeInfoSlot)
                s->Release();
        }
    }
}

void InGameController::ReStartGame(bool addNagariCount) {
    Release(true);
    int nagari = 0;
    // After a draw the count rises by one and stops at _nagariMax; after a decided game it starts
    // again from 0.
    if (addNagariCount)
        nagari = _curNagariCount < _nagariMax ? _curNagariCount + 1 : _nagariMax;
    InitGame(nagari, false);
}

// The session coroutine. It passes through the loop once per finished game, and each path either
// leaves the loop or has started a new game before it waits again.
Runtime::Routine InGameController::BeforeGameProcess() {
    const Client::UserInformation user = Util::GameUtil::GetUserInfo();
    const auto& grade = ZanpoGlobalValue::curBettingInfo;
    if (!grade || !_userData) {
        Log::Error("InGameController: no stake grade or no save record; the table cannot start");
        co_return;
    }
    Client::UserInformation ai = Util::GameUtil::GenerateNewAI(*grade, *user.userMoney, *_userData,
                                                               Sdb::ZanpoGameResources::PickAiUserName());
    if (_gameSetting)
        _userData->lastBettingIndex.val = _gameSetting->GetBettingInfoIndex(grade);
    GameDataManager2::SaveData<Data::UserData>(true);
    turnManager->ClearAllUserInformation();
    SetAiMatchCount();
    _loop = true;
    turnManager->SetAiPlayer(std::move(ai), ZanpoGlobalValue::curTestAiDifficulty);
    turnManager->SetUserPlayer(user);

    co_await WaitSeconds(1.0f);
    // Must be true before the first game, since the loop takes a false IsContinue without
    // WillOutBot as a request to leave.
    IsContinue = true;
    InitGame(0, !isTestMode);
    while (_loop) {
        co_await WaitWhile([this] { return IsPlaying; });
        if (_willExitGame || (!IsContinue && !WillOutBot)) {
            // The result popup has already started the leave.
            _loop = false;
            break;
        }
        // Handled before the opponent's remaining matches are counted down, so a draw does not use
        // one up.
        if (CurGameResultType == GameResultType::Draw) {
            ReStartGame(true);
            continue;
        }
        // Counts decided games against this opponent. Starting from 3, it falls to 2, 1 and 0, and
        // the opponent leaves after the third. WillOutBot sets it to 0 and so forces the change at
        // once.
        _aiMaxMatchCount = WillOutBot ? 0 : _aiMaxMatchCount - 1;
        const int ranOut = turnManager->GetRunOutOfMoneyUserIndex();
        if (ranOut == 0) {
            co_await RanOutOfMoneyProcess(0);
            break;
        }
        if (ranOut == 1 || _aiMaxMatchCount <= 0 || turnManager->IsAiGetOutByLose()) {
            co_await RanOutOfMoneyProcess(1);
            // The change of opponent has already started the next game through InitGame, so
            // ReStartGame below must not run as well.
            continue;
        }
        ReStartGame(false);
    }
}

// Handles an emptied seat. For index 0, the user, the session ends: _loop is cleared and both
// seats are emptied. For index 1 the user stays seated while a new opponent is brought in after a
// pause, and the method returns with the next game running. Any other index does nothing.
Runtime::Routine InGameController::RanOutOfMoneyProcess(int ranOutUserIndex) {
    if (ranOutUserIndex == 0) {
        _loop = false;
        if (_userData && _userData->gameMoney && _userData->gameMoney->IsZero())
            _userData->isShowedRebirthPopup.val = false;
        turnManager->ClearAllUserInformation();
        UI::Popup::InterstitialGate::CheckInterAndShow(true);
        co_return;
    }
    if (ranOutUserIndex != 1)
        co_return;
    Release(false);
    turnManager->ClearUserInformation(1);
    PopupManager2::Instance()->ShowPopup("AiComeWaitingPopup", 0.0f);
    co_await WaitSeconds(0.1f);
    // An interstitial at the opponent change only when the remote settings allow it.
    if (RemoteConfigProvider::Instance().IsShowingAdInGame())
        UI::Popup::InterstitialGate::CheckInterAndShow(false);
    const int played = _userData && _userData->winLose ? _userData->winLose->GetTotalMatch() : 0;
    // The limits, in seconds, of the pause before the new opponent arrives. They depend on how
    // many matches the player has on record, or are 1 to 2 without settings.
    const std::pair<float, float> delay =
        _gameSetting ? _gameSetting->GetRandomEnterDelayData(played) : std::pair<float, float>{1.0f, 2.0f};
    if (CheckAndShowCoinEventPopup()) {
        // The waits below end as soon as the named popup is not in the list, so they begin only
        // after a short delay; a popup that is not listed yet would otherwise count as closed.
        co_await WaitSeconds(0.5f);
        co_await WaitWhile([] { return IsShowing("CoinEventPopup") || IsShowing("CoinEventClaimPopup"); });
        co_await NextFrame();
        // The user's money may have grown through the coin event, so seat 0 is refreshed before
        // the game goes on.
        turnManager->UpdateUserInformation(0);
        co_await WaitSeconds(1.0f);
        co_await WaitWhile([] { return IsShowing("RewardCoinPopup"); });
    }
    co_await WaitSeconds(EngineRandom::Range(delay.first, delay.second));
    PopupManager2::Instance()->HidePopup("AiComeWaitingPopup", 0.0f);
    const auto& grade = ZanpoGlobalValue::curBettingInfo;
    if (grade && _userData && _userData->gameMoney) {
        Client::UserInformation ai = Util::GameUtil::GenerateNewAI(*grade, *_userData->gameMoney, *_userData,
                                                                   Sdb::ZanpoGameResources::PickAiUserName());
        turnManager->SetAiPlayer(std::move(ai), ZanpoGlobalValue::curTestAiDifficulty);
    }
    // The new opponent gets a match count of its own; the old one may already be at 0.
    SetAiMatchCount();
    co_await WaitSeconds(1.0f);
    IsContinue = true;
    InitGame(0, !isTestMode);
}

// Offers the coin event if its time has come, a reward video is ready and the popup really opens.
// The next time is moved only after all three succeed, so a failed attempt is tried again at the
// next change of opponent. Shown at 14:00 with an interval of 10 minutes, it can return only after
// 14:10, as the comparison is strict.
bool InGameController::CheckAndShowCoinEventPopup() {
    if (!_userData)
        return false;
    const DEZoveDaz::Util::DateTime now = DEZoveDaz::Util::WallClock::LocalNow();
    if (!(_userData->coinEventData.nextShowCoinPopupTimeInGame < now))
        return false;
    if (!Util::HubAds::Current().IsRewardVideoReady(Util::HubRewardPlacement::CoinEvent))
        return false;
    if (!Zanpo::Util::VelkGameUtil::CheckAndShowCoinEventPopup(false))
        return false;
    const int minutes = RemoteConfigProvider::Instance().CoinEventInGameIntervalMinutesWhenAIExit();
    _userData->coinEventData.nextShowCoinPopupTimeInGame = now.AddMinutes(minutes);
    GameDataManager2::SaveData<Data::UserData>(true);
    return true;
}

void InGameController::OnPressed100Button(bool isMe) {
    if (TurnManager* flow = turnManager.Get())
        flow->AddBugScore(isMe, 100);
}

// Asks for the developer switch at each press, unlike AiDebugArea, which remembers it from its
// set-up. With the switch off, a press hides the area instead of toggling it.
void InGameController::OnPressedDebugArea(Runtime::CanvasGroup& canvasGroup) {
    if (!IsDevTesting()) {
        canvasGroup.SetAlpha(0.0f);
        return;
    }
    canvasGroup.SetAlpha(canvasGroup.alpha() > 0.0f ? 0.0f : 1.0f);
}

}  // namespace Zanpo::Ingame
