/*
 * Drives one game of Go-Stop as a frame-stepped routine: the deal, the chongtong check, then a
 * loop of turns until isGameEnd is set. In a turn the chosen card lands in CurSelectedCard,
 * written by the table, the timer, auto play or the opponent's brain, and the loop picks the play
 * routine from what the slot holds. PreInit comes first, then the seats, then Init for a game and
 * Release before the next. The projected outcome is saved along the way, and time spent away is
 * caught up by auto play under its own time scale.
 */
#include "match/flow/TurnManager.h"

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <utility>

#include "base/EngineRandom.h"
#include "base/Log.h"
#include "base/WallClock.h"
#include "engine/Time.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/InfoTextPool.h"
#include "foundation/ui/PopupManager2.h"
#include "gostop/brains/LevelAi.h"
#include "gostop/engine/AnswerSlots.h"
#include "match/flow/AiDebugArea.h"
#include "match/flow/ZanpoAutoPlayUi.h"
#include "match/missions/MissionController.h"
#include "match/popups/AnnouncementPopups.h"
#include "match/popups/SelectFirstPlayerPopup.h"
#include "playerdata/GameData.h"
#include "playerdata/GameSetting.h"
#include "playerdata/UserData.h"
#include "records/ZanpoGlobalValue.h"
#include "table/board/HwatooBoard.h"
#include "table/hint/CardTimer.h"

namespace Zanpo::Ingame {

using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::Util::Log;
using Runtime::NextFrame;
using Runtime::WaitSeconds;
using Runtime::WaitWhile;
using Zanpo::Util::GameUtil::CurSelectedCard;
using ZIDer::Popup::PopupManager2;

namespace {

DEZoveDaz::Sound::SoundManager* Sound() {
    return DEZoveDaz::Sound::SoundManager::Instance();
}

}  // namespace

// ---- set-up ---------------------------------------------------------------------------------------------

void TurnManager::PreInit(Client::HwatooBoard& hwatooBoard,
                          Engine::AllCardGenerateManager& allCardGenerateManager,
                          std::vector<Client::PlayerCardManager>& playerCardManagers,
                          std::vector<Runtime::Ref<Client::PlayerInfoSlot>> playerInfoSlots,
                          MissionController& missionController, DEZoveDaz::UI::InfoTextPool& infoTextPool) {
    _hwatooBoard = &hwatooBoard;
    _missionController = &missionController;
    _allCardGenerateManager = &allCardGenerateManager;
    _playerCardManagers = &playerCardManagers;
    _playerInfoSlots = std::move(playerInfoSlots);
    // The engine and the seat records must exist before the brains and the resolver below, which
    // are built from them.
    _engine = std::make_unique<Engine::ZanpoEngine>();
    _players = {Player(0, Network::PlayerType::HUMAN), Player(1, Network::PlayerType::AI)};
    _ai = std::make_unique<NormalAi>(*_engine, _players[1], _players[0], allCardGenerateManager);
    _autoPlayLogic = std::make_unique<AutoPlayLogic>(*_engine);
    _match.missions = &missionController;
    // The resolver is not given the opponent's brain here. SaveGameSimulatedResultData passes the
    // current one on each call, so SetAIBrain can replace it freely.
    _zanpoResolver = std::make_unique<Engine::ZanpoResolver>(*_engine, _players, _seatInformation,
                                                             *_autoPlayLogic, _match);
    // -1 means that nobody has won yet; Init turns it into seat 0.
    _lastWinnerIndex = -1;
    _gameSetting = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Sdb::GameSetting>();
    _gameResources = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Sdb::ZanpoGameResources>();
    if (!_gameSetting)
        Log::Error("TurnManager: GameSetting is not loaded");
    if (!_gameResources)
        Log::Error("TurnManager: ZanpoGameResources is not loaded");
    _infoTextPool = &infoTextPool;
    const Runtime::Vector2 centre = BoardCentre();
    _goAndStopPos = {centre.x, centre.y - 20.0f};
    if (Runtime::GameObject* blocker = dontTouchObj.Get())
        blocker->SetActive(false);
    if (Client::CardTimer* timer = cardTimer.Get())
        timer->PreInit();
    if (ZanpoAutoPlayUi* overlay = zanpoAutoPlayUi.Get())
        overlay->PreInit();
    if (AiDebugArea* debug = aiDebugArea.Get())
        debug->PreInit();
    _startPauseTime = DEZoveDaz::Util::WallClock::LocalNow();
}

void TurnManager::SetUserPlayer(Client::UserInformation userInfo) {
    // The record is stored first because the panel refresh gets only the seat index and has to
    // find the new data in place.
    _seatInformation[static_cast<std::size_t>(_userIndex)] = std::move(userInfo);
    UpdateUserInformation(_userIndex);
}

// Seats the opponent and also replaces its brain. Do this between games: a new brain gets its Init
// from the next Init and its cards from DealHandOff, so one swapped in during a game would know
// neither.
void TurnManager::SetAiPlayer(Client::UserInformation aiInfo, AIDifficulty difficulty) {
    _seatInformation[static_cast<std::size_t>(_aiIndex)] = std::move(aiInfo);
    UpdateUserInformation(_aiIndex);
    SetAIBrain(difficulty);
}

void TurnManager::SetAIBrain(AIDifficulty aiDifficulty) {
    // Before PreInit there is no engine or card set to build a brain from, so the call does
    // nothing.
    if (!_engine || _allCardGenerateManager == nullptr)
        return;
    switch (aiDifficulty) {
        case AIDifficulty::Hard:
            _ai = std::make_unique<HardAi>(*_engine, _players[1], _players[0], *_allCardGenerateManager);
            break;
        case AIDifficulty::Normal:
            _ai = std::make_unique<NormalAi>(*_engine, _players[1], _players[0], *_allCardGenerateManager);
            break;
        case AIDifficulty::Easy:
            _ai = std::make_unique<EasyAi>(*_engine, _players[1], _players[0], *_allCardGenerateManager);
            break;
        // Any other difficulty keeps the brain that is already there, so _ai does not become null.
        default:
            break;
    }
}

const Engine::PlayerAgent& TurnManager::GetPlayerAgent(int playerIndex) const {
    // Reads through the engine pointer, so PreInit must have run. The index goes through at(),
    // which checks its range.
    return _engine->PlayerAgents.at(static_cast<std::size_t>(playerIndex));
}

// ---- one game --------------------------------------------------------------------------------------------

void TurnManager::Init(int nagariCount, bool isTestMode, bool isCheckFirstPlayer,
                       Sdb::GameDifficultyType difficulty) {
    _match.nagariCount = nagariCount;
    // The stake is read anew for each game, so a change of the global value takes effect with the
    // next Init.
    _match.bettingInfo = ZanpoGlobalValue::curBettingInfo;
    // Must be set before ResetData, which ends in StopProceedGameWithoutUser and there picks the
    // time scale from this flag.
    _isTestMode = isTestMode;
    if (_lastWinnerIndex == -1)
        _lastWinnerIndex = 0;
    ResetData();
    UpdateAllUserInformation();
    if (ZanpoAutoPlayUi* overlay = zanpoAutoPlayUi.Get())
        overlay->HideAutoPlayUi();
    // Both brains are initialised after ResetData, since that resets them too.
    _ai->Init(isTestMode);
    _autoPlayLogic->Init();
    _turnRoutine = StartRoutine(TurnProcess(isCheckFirstPlayer, difficulty));
}

void TurnManager::Release() {
    // The routine is stopped before the data is cleared; otherwise it could resume in the middle
    // of a turn on an engine that has been reset.
    StopRoutine(_turnRoutine);
    ResetData();
}

// Clears what belongs to one game. The last winner and the seat information are left alone, so the
// starter and the players' money carry over to the next game.
void TurnManager::ResetData() {
    _engine->Reset();
    for (Player& player : _players)
        player.Reset();
    _ai->Reset();
    _autoPlayLogic->Reset();
    isGameEnd = false;
    _isPlaying = false;
    _isChongTong = false;
    _autoPlayTurnCount = 0;
    // Also switches auto play off and restores the time scale, so a catch-up cannot run on into
    // the next game.
    StopProceedGameWithoutUser();
}

// Plays the whole game. A pass of the loop is one pick; a bonus card or a refused card goes round
// again without OnTurnEnd, so the turn stays open until a normal play or a bomb flip completes it.
Runtime::Routine TurnManager::TurnProcess(bool isCheckFirstPlayer,
                                          Sdb::GameDifficultyType gameDifficultyType) {
    _isPlaying = true;
    if (AiDebugArea* debug = aiDebugArea.Get())
        debug->Clear();
    SaveGameSimulatedResultData();
    if (isCheckFirstPlayer)
        co_await CheckFirstPlayerRoutine();

    Sound()->PlayEffect("Game_Start");
    const auto userData = GameDataManager2::GetData<Data::UserData>();
    // With no user record or no win/loss record this is false, so missing data is not taken for a
    // first game.
    const bool isUserFirstGame = userData && userData->winLose && userData->winLose->GetTotalMatch() == 0;
    // Runs after the first-player draw because that draw writes _lastWinnerIndex, which is passed
    // in here as the starter.
    _engine->StartGame(_players, _lastWinnerIndex, gameDifficultyType, isUserFirstGame);
    UpdateAllPlayerStatistics();
    UpdateFirstMarkPlayer(_engine->firstPlayerIndex);
    SaveGameSimulatedResultData();

    co_await DealHandOff();
    co_await CheckChongTong();
    // A chongtong ends the game before any turn is played, so only the turn lines are left to
    // switch off.
    if (_isChongTong) {
        _hwatooBoard->StopAllTurnLine();
        co_return;
    }
    _missionController->CheckMission(*_engine);
    co_await NextFrame();
    _missionController->ShowCurBoard();
    co_await WaitSeconds(1.3f);
    _hwatooBoard->StopAllTurnLine();

    bool bonusCardReturn = false;
    while (!isGameEnd) {
        // Saved again before each pick, so if the game breaks off, the stored outcome dates from
        // the latest pick.
        SaveGameSimulatedResultData();
        Player* curPlayer = &_players[static_cast<std::size_t>(_engine->currentPlayerIndex)];
        OnTurnStart(curPlayer, bonusCardReturn);
        co_await CardPickRoutine(curPlayer);
        const auto& answer = CurSelectedCard.Get();
        // The card is copied out of the slot before the play routines run. An empty slot and an
        // answer without a card both give nullopt here, and both lead to OnFlipBombCard below.
        const std::optional<ZanpoCard> card = answer ? answer->zanpoCard : std::nullopt;
        if (card && card->IsBonusCard()) {
            co_await OnFlipBonusCardAck(curPlayer);
            // Tells OnTurnStart that this is the same turn going on, so the turn sound is not
            // played again.
            bonusCardReturn = true;
            continue;
        }
        bonusCardReturn = false;
        if (card) {
            co_await OnSelectCardAck(curPlayer);
            if (_refusedPlay) {
                // The engine refused the card: nothing was played, the same seat picks again.
                _refusedPlay = false;
                bonusCardReturn = true;
                continue;
            }
        } else {
            co_await OnFlipBombCard(curPlayer);
        }
        co_await OnTurnEnd(curPlayer);
        // Completed turns of either seat count, bonus and refused picks do not. With a count of 6
        // and alternating seats, each seat plays three turns before control returns to the user.
        if (_autoPlayTurnCount > 0) {
            --_autoPlayTurnCount;
            if (_autoPlayTurnCount == 0)
                StopProceedGameWithoutUser();
        }
    }
}

Runtime::Routine TurnManager::CheckFirstPlayerRoutine() {
    UpdateFirstMarkPlayer(-1);
    auto* popup = PopupManager2::Instance()->ShowPopup<UI::Popup::SelectFirstPlayerPopup>(0.0f);
    if (auto userData = GameDataManager2::GetData<Data::UserData>()) {
        // Read before the flag is cleared below, so the popup still learns that this is the first
        // match. The cleared flag is saved at once and not left until the game ends.
        const bool isFirstMatch = userData->isFirstAiMatch.val;
        if (popup != nullptr)
            popup->UpdateData(isFirstMatch);
        if (isFirstMatch) {
            userData->isFirstAiMatch.val = false;
            GameDataManager2::SaveData<Data::UserData>(true);
        }
    } else if (popup != nullptr) {
        popup->UpdateData(false);
    }
    co_await WaitAndHidePopup("SelectFirstPlayerPopup");
    // The popup may be gone with its scene; then the last starter stays.
    if (auto* shown = dynamic_cast<UI::Popup::SelectFirstPlayerPopup*>(
            PopupManager2::Instance()->Find("SelectFirstPlayerPopup")))
        _lastWinnerIndex = shown->FirstPlayerIndex;
}

// Swaps an engine card for the matching entry of the view's card set. No match gives nullopt and a
// log line, and the caller chooses the replacement.
std::optional<Engine::ZanpoCard> TurnManager::ViewCard(const ZanpoCard& card) const {
    if (const ZanpoCard* found = _allCardGenerateManager->FindCardOrNull(card)) {
        return *found;
    }
    Log::Error("Cannot Find the card.. " + std::to_string(card.number) + ", " +
               Engine::ToString(card.paeType) + ", " + std::to_string(card.position));
    return std::nullopt;
}

// Hands the same deal to two sides: the board gets the view's cards, the two brains get the
// engine's own.
Runtime::Routine TurnManager::DealHandOff() {
    std::deque<ZanpoCard> floor;
    for (const ZanpoCard& card : _engine->distributed_floor_cards) {
        // A card the view's set does not hold is logged; the engine's card is shown in its place, so the
        // table still matches the rules.
        floor.push_back(ViewCard(card).value_or(card));
    }
    std::map<int, std::deque<ZanpoCard>> hands;
    for (const Player& player : _players) {
        auto& queue = hands[player.PlayerIndex];
        for (const ZanpoCard& card :
             _engine->distributed_players_cards[static_cast<std::size_t>(player.PlayerIndex)])
            queue.push_back(ViewCard(card).value_or(card));
    }
    const auto& dealtFloor = _engine->distributed_floor_cards;
    const auto& dealtHands = _engine->distributed_players_cards;
    // The spans only point into the engine's containers and copy nothing. They are used before the
    // co_await below, while the deal is still unchanged.
    const std::span<const ZanpoCard> floorCards(dealtFloor.data(), dealtFloor.size());
    const std::array<std::span<const ZanpoCard>, 2> handCards = {
        std::span<const ZanpoCard>(dealtHands[0].data(), dealtHands[0].size()),
        std::span<const ZanpoCard>(dealtHands[1].data(), dealtHands[1].size())};
    _ai->DistributeCards(floorCards, handCards);
    _autoPlayLogic->DistributeCards(floorCards, handCards);
    co_await _hwatooBoard->DistributeCards(std::move(floor), std::move(hands), _engine->firstPlayerIndex);
}

void TurnManager::OnTurnStart(Player* player, bool bonusCardReturn) {
    // CardPickRoutine waits only while the slot is empty, so a card left from the previous pick
    // would be taken as this seat's answer.
    CurSelectedCard.Clear();
    _hwatooBoard->SetTurnLine(player->PlayerIndex);
    if (IsUser(player->PlayerType)) {
        if (!bonusCardReturn)
            Sound()->PlayEffect("Event_TurnStart");
        _hwatooBoard->RefreshHintMark();
        _hwatooBoard->canCardTouch = true;
    }
}

// Returns once the seat has answered. The user's seat waits for a touch, the timer or auto play,
// whichever fills the slot first; in test mode it plays its first card, and the opponent asks its
// brain.
Runtime::Routine TurnManager::CardPickRoutine(Player* curPlayer) {
    const int seat = curPlayer->PlayerIndex;
    if (IsUser(curPlayer->PlayerType)) {
        if (_isTestMode) {
            co_await WaitSeconds(0.5f);
            if (Client::Hwatoo* view = _hwatooBoard->GetFirstHwatooFromUserForTest(seat)) {
                CurSelectedCard.TryWrite(Util::CardData(view->CurCard, view->slot, 1));
                // A view without a card stands for a bomb card. It leaves the table here, and
                // TurnProcess then goes to the flip branch.
                if (!view->CurCard)
                    _hwatooBoard->RemoveOneBombCard(seat);
            }
        } else {
            if (Client::CardTimer* timer = cardTimer.Get()) {
                // The callback may fire seconds later, so it keeps a Ref and looks the board up
                // again then, in case the board has gone with its scene.
                const Runtime::Ref<Client::HwatooBoard> board = _hwatooBoard;
                timer->PlayTimer(6.0f, seat, [board](int playerIndex) {
                    if (Client::HwatooBoard* b = board.Get())
                        b->SetRandomCardToCurSelectedCard(playerIndex);
                });
            }
            if (ZanpoGlobalValue::isAutoPlaying)
                co_await WaitSeconds(0.5f);
            // The condition does work as well as test: at each check it lets auto play fill an
            // empty slot, then reports whether the slot is still empty. Auto play can therefore
            // take over in the middle of a wait, and if its brain has no card, the next check asks
            // again.
            co_await WaitWhile([this, seat] {
                if (ZanpoGlobalValue::isAutoPlaying && CurSelectedCard.IsEmpty()) {
                    HideIfShowing("AskShakingPopup");
                    const std::optional<Util::CardData> auto_ = _autoPlayLogic->GetCard();
                    // The order matters: the bomb card is removed only if the slot accepted this
                    // answer, so an answer that came first does not cost the seat a bomb card.
                    if (auto_ && CurSelectedCard.TryWrite(*auto_) && !auto_->zanpoCard)
                        _hwatooBoard->RemoveOneBombCard(seat);
                }
                return CurSelectedCard.IsEmpty();
            });
            // A timer left running after a quick answer could put a random card into the slot
            // during a later pick.
            if (Client::CardTimer* timer = cardTimer.Get())
                timer->StopTimer();
            if (ZanpoGlobalValue::autoPutCardCount > 1) {
                if (ZanpoAutoPlayUi* overlay = zanpoAutoPlayUi.Get())
                    overlay->ShowAutoPlayUi();
            }
        }
    } else {
        co_await WaitSeconds(DEZoveDaz::Util::EngineRandom::Range(0.3f, 0.8f));
        const std::optional<Util::CardData> answer = _ai->GetCard();
        if (answer) {
            CurSelectedCard.TryWrite(*answer);
            if (!answer->zanpoCard)
                _hwatooBoard->RemoveOneBombCard(seat);
        } else {
            // The slot stays empty in this case, so TurnProcess treats the pick like a bomb flip
            // and the game does not hang.
            Log::Error("TurnManager: the opponent gave no card");
        }
    }
    // The user's seat loses its touch once its card is known.
    _hwatooBoard->canCardTouch = false;
    _engine->CurTurnState = Engine::TurnState::PutCard;
}

// Works out whether the popup will be up once the queue has run: it starts from what shows now and
// applies the queued actions in order, the last one deciding. Shown with a Hide queued gives
// false, so nothing is added; shown with Hide then Show gives true and a new hide is queued.
// CardPickRoutine calls this at repeated checks, and without the queue scan it would pile up
// hides.
void TurnManager::HideIfShowing(const std::string& popupName) {
    auto* manager = PopupManager2::Instance();
    const auto& showing = manager->showingPopupList;
    bool wanted = std::find(showing.begin(), showing.end(), popupName) != showing.end();
    for (const ZIDer::Popup::PopupActionData& action : manager->PendingActions()) {
        if (action.popupName != popupName)
            continue;
        if (action.actionType == ZIDer::Popup::PopupAction::Show)
            wanted = true;
        else if (action.actionType == ZIDer::Popup::PopupAction::Hide)
            wanted = false;
    }
    if (wanted)
        manager->HidePopup(popupName, 0.0f);
}

// Only waits until the popup is gone; the hide itself must come from elsewhere. The name is taken
// by value because the routine outlives the caller's argument, and the lambda points at that copy.
Runtime::Routine TurnManager::WaitAndHidePopup(std::string waitingPopupName) {
    // Gives a popup just asked for time to enter the showing list. Without the pause the test
    // below could find it absent and end at once.
    co_await WaitSeconds(0.6f);
    const auto isShowing = [name = &waitingPopupName] {
        const auto& list = PopupManager2::Instance()->showingPopupList;
        return !list.empty() && std::find(list.begin(), list.end(), *name) != list.end();
    };
    co_await WaitWhile(isShowing);
}

Runtime::Routine TurnManager::ShowOtherWaitingPopupAndWait(Sdb::OtherWaitingType waitingType) {
    if (auto* popup = PopupManager2::Instance()->ShowPopup<UI::Popup::OtherWaitingPopup>(0.0f)) {
        const std::string text =
            _gameResources ? _gameResources->GetOtherWaitingTextDic(waitingType) : std::string();
        popup->UpdateData(text, ZanpoGlobalValue::isAutoPlaying);
    }
    // Runs even when no popup could be made; the wait then ends after the opening pause.
    co_await WaitAndHidePopup("OtherWaitingPopup");
}

// Takes the scene's centre mark first, then the board's deck slot, and the origin if neither is
// there.
Runtime::Vector2 TurnManager::BoardCentre() const {
    if (const Runtime::Transform* centre = boardCenterTrs.Get()) {
        const Runtime::Vector3 p = centre->Position();
        return {p.x, p.y};
    }
    if (const Client::HwatooBoard* board = _hwatooBoard.Get()) {
        if (const Runtime::Transform* deck = board->deckSlot.Get()) {
            const Runtime::Vector3 p = deck->Position();
            return {p.x, p.y};
        }
    }
    return {};
}

Runtime::Vector2 TurnManager::EventPos() const {
    // The shift grows with the screen scale: at scale 1.5 a card at x = 100 gives x = 190, with y
    // unchanged.
    return lastCardPos + Runtime::Vector2{60.0f * _hwatooBoard->screenScale, 0.0f};
}

// ---- money between games ----------------------------------------------------------------------------------

int TurnManager::GetRunOutOfMoneyUserIndex() const {
    const Data::Money zero;
    const Data::Money* stake = _match.bettingInfo ? &_match.bettingInfo->bettingMoney : nullptr;
    // Seat 0 is tested first, so if both seats are short, the user is reported. A seat without a
    // money record counts as having zero.
    for (const Player& player : _players) {
        const Client::UserInformation& info = _seatInformation[static_cast<std::size_t>(player.PlayerIndex)];
        const Data::Money& money = info.userMoney ? *info.userMoney : zero;
        // Holding exactly the stake is enough: with a stake of 100, 100 stays and 99 is out.
        // Without betting info only zero or negative money counts.
        if (money.IsZero() || money.isMinus || (stake != nullptr && money < *stake))
            return player.PlayerIndex;
        if (player.PlayerIndex == _aiIndex && info.earnMoney < ZanpoGlobalValue::limitMinusMoney350)
            return player.PlayerIndex;
    }
    if (auto userData = GameDataManager2::GetData<Data::UserData>()) {
        // Written as "not below", so reaching the limit exactly already counts. It comes after the
        // seats, so an opponent short of money is reported before the user's daily limit.
        if (!(userData->curTodayLoseMoney < userData->curMaxLimitLoseMoney))
            return _userIndex;
    }
    return -1;
}

bool TurnManager::IsAiGetOutByLose() const {
    const Client::UserInformation& info = _seatInformation[static_cast<std::size_t>(_aiIndex)];
    if (!info.winLose || !_gameSetting)
        return false;
    const int percent = _gameSetting->GetAiOutLoseStreakPercent(*info.winLose);
    // Each call draws anew, so two calls in a row can disagree; ask once and keep the answer. At 0
    // percent the result is false, as the draw starts at 0.
    return DEZoveDaz::Util::EngineRandom::Range(0, 100) < percent;
}

// ---- away, auto play, abandon -----------------------------------------------------------------------------

void TurnManager::OnApplicationPause(bool paused) {
    if (!_isPlaying)
        return;
    const DEZoveDaz::Util::DateTime now = DEZoveDaz::Util::WallClock::LocalNow();
    if (paused) {
        _startPauseTime = now;
        return;
    }
    const double away = now.SecondsSince(_startPauseTime);
    Log::Info("diffTime: " + std::to_string(away) + " s");
    // The absence must be longer than the limit; exactly the limit changes nothing. Fractions of a
    // second are dropped, so 65.9 s is passed on as 65.
    if (_gameSetting && away > static_cast<double>(_gameSetting->waitUserMaxSeconds)) {
        StartProceedGameWithoutUser(static_cast<int>(away), _gameSetting->turnBySeconds,
                                    _gameSetting->autoPlayTimeScale);
    }
}

void TurnManager::StartProceedGameWithoutUser(int totalSeconds, int secondsByTurn, float fastTimeScale) {
    if (isGameEnd)
        return;
    ZanpoGlobalValue::isAutoPlaying = true;
    Runtime::Time::SetTimeScale(fastTimeScale);
    if (Runtime::GameObject* blocker = dontTouchObj.Get())
        blocker->SetActive(true);
    // Adds to turns still owed from an earlier absence: with 4 left, 65 s at 10 s a turn adds 6
    // and makes 10. The check above prevents a division by zero.
    if (secondsByTurn > 0)
        _autoPlayTurnCount += totalSeconds / secondsByTurn;
}

void TurnManager::StopProceedGameWithoutUser() {
    ZanpoGlobalValue::isAutoPlaying = false;
    // Test mode goes back to its own fast scale of 100, not to normal speed.
    Runtime::Time::SetTimeScale(_isTestMode ? 100.0f : 1.0f);
    if (Runtime::GameObject* blocker = dontTouchObj.Get())
        blocker->SetActive(false);
    _autoPlayTurnCount = 0;
}

void TurnManager::SaveGameSimulatedResultData() {
    auto gameData = GameDataManager2::GetData<Data::GameData>();
    // PreInit makes the brain and the resolver together, so a brain being present means the
    // resolver used below is there too.
    if (!gameData || !_ai)
        return;
    _zanpoResolver->GetGameResult(*_ai, _simulated);
    gameData->simulatedResultData = _simulated;
    // The level is checked first so that the money texts are not built when nobody will read them.
    if (Log::IsWritten(DEZoveDaz::Util::LogLevel::Debug)) {
        Log::Debug("----------- SIMULATED -------------");
        Log::Debug("----------");
        Log::Debug(std::string("RESULT: ") + Engine::ToString(_simulated.gameResultType) +
                   ", money: " + _simulated.matchMoney.GetShortenMoney(false, false) +
                   ", other: " + _simulated.aiMoney.GetShortenMoney(false, false));
    }
    GameDataManager2::SaveData<Data::GameData>(true);
}

void TurnManager::DeleteResultData() {
    auto gameData = GameDataManager2::GetData<Data::GameData>();
    if (!gameData)
        return;
    // Emptying the field changes only the loaded record; the save that follows is needed for the
    // stored one to lose the result as well.
    gameData->simulatedResultData.reset();
    GameDataManager2::SaveData<Data::GameData>(true);
}

}  // namespace Zanpo::Ingame
