// The end of a turn and of a game: the mission update and the kookjin question, the engine's end tests
// with the go/stop question, three ppuks, the draw when the deck runs out, four of a month at the deal,
// and the two result steps that show the result, move the match money, count wins and losses and save.
#include <map>
#include <string>
#include <vector>

#include "base/Log.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/ui/InfoTextPool.h"
#include "foundation/ui/PopupManager2.h"
#include "gostop/engine/AnswerSlots.h"
#include "gostop/engine/GameUtil.h"
#include "match/flow/AiDebugArea.h"
#include "match/flow/TurnManager.h"
#include "match/missions/MissionController.h"
#include "match/popups/AnnouncementPopups.h"
#include "match/popups/AskGoAndStopPopup.h"
#include "match/popups/AskKookjinPopup.h"
#include "match/popups/GameResultPopup.h"
#include "playerdata/GameSetting.h"
#include "playerdata/GameUtil.h"
#include "playerdata/UserData.h"
#include "records/ZanpoGlobalValue.h"
#include "services/notifications/AnalyticsUtil.h"
#include "table/GameUtil.h"
#include "table/TableInfoTextShowData.h"
#include "table/board/HwatooBoard.h"

namespace Zanpo::Ingame {

using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::Util::Log;
using Runtime::NextFrame;
using Runtime::WaitSeconds;
using Runtime::WaitWhile;
using Zanpo::Util::GameUtil::CurGoAndStopData;
using Zanpo::Util::GameUtil::CurKookjinData;
using ZIDer::Popup::PopupManager2;

namespace {

// Carries a turn from its last card to the next seat or to the result screen. OnTurnEnd checks the
// missions, settles the kookjin and runs CheckGameFinish, which leads to a win, a draw, a go/stop
// question or the next turn. Questions pass through two shared slots, CurKookjinData and
// CurGoAndStopData: the slot is cleared, the AI, auto play or a popup is left to answer, and the
// coroutine waits until the slot is filled. CheckChongTong can reach the same two result routines
// straight from the dealt cards.
DEZoveDaz::Sound::SoundManager* Sound() {
    return DEZoveDaz::Sound::SoundManager::Instance();
}

// The first month of the list with four or more cards: its cards of the list are appended to outList.
template <class List>
bool IsFourCard(const List& cards, std::vector<Engine::ZanpoCard>& outList) {
    // The months are kept in the order they first appear, because the map alone would give them
    // sorted by number. For 9, 3, 9, 3, 3, 3 the counts are 2 and 4, so 9 is passed over and the
    // four 3s are appended. Without such a month outList stays as it was, which lets
    // CheckChongTong gather several lists in one vector.
    std::vector<std::uint8_t> months;
    std::map<std::uint8_t, int> counts;
    for (const Engine::ZanpoCard& card : cards) {
        if (counts[card.number]++ == 0)
            months.push_back(card.number);
    }
    for (std::uint8_t month : months) {
        if (counts[month] >= 4) {
            for (const Engine::ZanpoCard& card : cards) {
                if (card.number == month)
                    outList.push_back(card);
            }
            return true;
        }
    }
    return false;
}

}  // namespace

// ---- turn end ---------------------------------------------------------------------------------------------

Runtime::Routine TurnManager::OnTurnEnd(Player* curPlayer) {
    // The kookjin has to be settled before the end tests, since a yes moves a card to the pee and
    // the tests should see the hand as it then stands. Passing true lets the turn move on when
    // nothing ends the game.
    _missionController->CheckMission(*_engine);
    co_await KookjinProcess(curPlayer);
    co_await CheckGameFinish(curPlayer, true);
}

// The order counts: the panel refresh needs currentPlayerIndex to name the seat that has just
// played, so the seat changes last.
void TurnManager::NextTurn() {
    UpdatePlayerStatistics(_engine->currentPlayerIndex);
    _engine->ClearTurnData();
    _engine->MoveToNextPlayer();
}

Runtime::Routine TurnManager::KookjinProcess(Player* curPlayer) {
    const int seat = _engine->currentPlayerIndex;
    const Engine::PlayerAgent& agent = _engine->PlayerAgents[static_cast<std::size_t>(seat)];
    // The question needs a kookjin, a score of at least 5 and a pee count of at least 8. A score
    // of 5 with 8 pee passes both number tests; 4 with 8, or 5 with 7, ends the routine before the
    // slot is touched.
    if (!_engine->HasKookjin(seat) || agent.score < 5 || agent.GetPeeCount(false) < 8 ||
        agent.IsYeolCountFiveAndFiveScore())
        co_return;
    // An answer left from an earlier question would end the wait below at once, so the slot is
    // emptied before any branch writes to it.
    CurKookjinData.Clear();
    const bool isUser = IsUser(curPlayer->PlayerType);
    if (!isUser) {
        // The answer is in the slot before the waiting popup shows, so the popup only gives the
        // opponent visible thinking time and the wait further down passes straight through.
        CurKookjinData.TryWrite(_ai->GetChoiceKookjin());
        co_await ShowOtherWaitingPopupAndWait(Sdb::OtherWaitingType::SelectKookjin);
    } else if (_isTestMode) {
        co_await WaitSeconds(0.4f);
        UI::Popup::KookjinData yes;
        yes.isUsingKookjin = true;
        CurKookjinData.TryWrite(yes);
    } else if (ZanpoGlobalValue::isAutoPlaying) {
        CurKookjinData.TryWrite(_autoPlayLogic->GetChoiceKookjin());
        co_await WaitSeconds(0.7f);
    } else {
        PopupManager2::Instance()->ShowPopup("AskKookjinPopup", 0.0f);
    }
    // Auto play is tested again on each poll because it can be switched on while the user's popup
    // is open. The popup is then hidden and auto play answers, unless an answer is already in the
    // slot.
    co_await WaitWhile([this, isUser] {
        if (ZanpoGlobalValue::isAutoPlaying) {
            HideIfShowing("AskKookjinPopup");
            if (isUser && CurKookjinData.IsEmpty())
                CurKookjinData.TryWrite(_autoPlayLogic->GetChoiceKookjin());
        }
        return CurKookjinData.IsEmpty();
    });
    co_await OnAnswerKookjinToPee(curPlayer, CurKookjinData.Get().value_or(UI::Popup::KookjinData()));
}

// Applies a kookjin answer to the agent first and to the board afterwards. An agent without a
// kookjin among its yeol is left alone, so OnGameResult can call this for the loser without a test
// of its own.
Runtime::Routine TurnManager::OnAnswerKookjinToPee(Player* curPlayer, UI::Popup::KookjinData kookjinData) {
    Engine::PlayerAgent& agent = AgentOf(*curPlayer);
    if (!agent.IsHaveKookjinYeol())
        co_return;
    // The agent is told of a no as well as a yes; only a yes goes on to move the card.
    agent.KookjinSelected();
    if (!kookjinData.isUsingKookjin)
        co_return;
    agent.MoveKookjinToPee();
    UpdatePlayerStatistics(curPlayer->PlayerIndex);
    co_await _hwatooBoard->MoveKookjinToPee(curPlayer->PlayerIndex);
}

// ---- end tests and go/stop
// -----------------------------------------------------------------------------------

Runtime::Routine TurnManager::CheckGameFinish(Player* curPlayer, bool nextTurn) {
    UpdatePlayerStatistics(_engine->currentPlayerIndex);
    // The tests run in a fixed order: go/stop, then the engine's finish, then three ppuks. Each
    // branch returns, so one call reaches at most one result, and NextTurn below is reached only
    // when none of them holds.
    if (_engine->IsTimeToAskGoStop()) {
        // After the last turn a go would have nothing left to play for, so the seat wins without
        // being asked.
        if (_engine->IsLastTurn()) {
            co_await OnGameResult(curPlayer, false);
            co_return;
        }
        Player& other = OtherOf(*curPlayer);
        // A provisional result, worked out as if curPlayer stopped now, gives the popup and the AI
        // the money at stake. Nothing is moved here; OnGameResult works it out afresh. Without
        // betting info the amount is a default Money.
        const UI::Popup::ResultData record =
            Util::GameUtil::GetResultData(*curPlayer, other, _players[static_cast<std::size_t>(_userIndex)],
                                          _match.nagariCount, _isChongTong, *_missionController);
        int score = 0;
        int multiplier = 0;
        const Data::Money money =
            _match.bettingInfo ? Util::GameUtil::GetTotalMoney(record, score, multiplier, *_match.bettingInfo)
                               : Data::Money();
        const Client::UserInformation& user = _seatInformation[static_cast<std::size_t>(_userIndex)];
        const Client::UserInformation& ai = _seatInformation[static_cast<std::size_t>(_aiIndex)];
        CurGoAndStopData.Clear();
        if (IsUser(curPlayer->PlayerType)) {
            if (_isTestMode) {
                // The AI's logic answers for the user here, so the seats are mirrored against the
                // opponent's call below: the opposing player is the AI's seat and the user's
                // bankroll comes first.
                CurGoAndStopData.TryWrite(_ai->GetGoAndStop(_players[static_cast<std::size_t>(_aiIndex)],
                                                            money, *user.userMoney, *ai.userMoney));
                co_await WaitSeconds(1.0f);
            } else if (ZanpoGlobalValue::isAutoPlaying) {
                CurGoAndStopData.TryWrite(_autoPlayLogic->GetGoAndStop(*curPlayer));
            } else if (auto* popup =
                           PopupManager2::Instance()->ShowPopup<UI::Popup::AskGoAndStopPopup>(0.0f)) {
                // The popup gets the number of the go that a yes would make: with a goCount of 2
                // it is given 3.
                popup->UpdateData(AgentOf(*curPlayer).goCount + 1, money, *user.userMoney, *ai.userMoney);
            }
        } else {
            const UI::Popup::GoAndStopData answer = _ai->GetGoAndStop(
                _players[static_cast<std::size_t>(_userIndex)], money, *ai.userMoney, *user.userMoney);
            if (AiDebugArea* debug = aiDebugArea.Get()) {
                for (const std::string& line : answer.logArray)
                    debug->Log(line);
            }
            CurGoAndStopData.TryWrite(answer);
            co_await ShowOtherWaitingPopupAndWait(Sdb::OtherWaitingType::SelectGoStop);
        }
        co_await WaitWhile([] { return CurGoAndStopData.IsEmpty(); });
        co_await GoOrStopProcess(curPlayer, CurGoAndStopData.Get().value_or(UI::Popup::GoAndStopData()));
        co_return;
    }
    if (_engine->IsFinished()) {
        Log::Info("나가리~~~~!");
        co_await OnNagariResult(false);
        co_return;
    }
    if (_engine->IsThreePPuk()) {
        // The seven points must be on the score before OnGameResult starts, because the result
        // data is built there.
        AgentOf(*curPlayer).score += 7;
        co_await OnGameResult(curPlayer, false);
        co_return;
    }
    if (nextTurn)
        NextTurn();
}

// A stop leads to the result. A go passes the turn itself, because CheckGameFinish returns right
// after this routine and does not reach its own NextTurn.
Runtime::Routine TurnManager::GoOrStopProcess(Player* curPlayer, UI::Popup::GoAndStopData goAndStopData) {
    if (!goAndStopData.isGo) {
        co_await OnGameResult(curPlayer, false);
        co_return;
    }
    Engine::PlayerAgent& agent = AgentOf(*curPlayer);
    agent.AddGoCount(1);
    UpdateAllUserInformation();
    co_await WaitSeconds(IsUser(curPlayer->PlayerType) ? 0.0f : 1.0f);
    // The count already includes this go, so the effect starts with the fifth: 4 + 1 passes the
    // test, 3 + 1 does not.
    if (agent.goCount > 4)
        _hwatooBoard->PlayFocusEffect();
    Sound()->PlayEffect("Event_Go", 0.1f);
    const float seconds = _infoTextPool.Get() != nullptr
                              ? _infoTextPool->ShowInfoText(
                                    "Go", Client::GoInfoTextShowData(
                                              agent.goCount, IsUser(curPlayer->PlayerType), _goAndStopPos))
                              : 0.0f;
    co_await WaitSeconds(seconds);
    NextTurn();
}

// ---- four of a month at the deal -------------------------------------------------------------------------

Runtime::Routine TurnManager::CheckChongTong() {
    // One vector collects the fours of the floor, the user and the AI, in that order, for a single
    // popup. The three flags remember who held them, and all three searches run before anything is
    // decided.
    std::vector<ZanpoCard> fours;
    const bool floorHas = IsFourCard(_engine->distributed_floor_cards, fours);
    const bool userHas =
        IsFourCard(_engine->distributed_players_cards[static_cast<std::size_t>(_userIndex)], fours);
    const bool aiHas =
        IsFourCard(_engine->distributed_players_cards[static_cast<std::size_t>(_aiIndex)], fours);
    if (!fours.empty()) {
        if (auto* popup = PopupManager2::Instance()->ShowPopup<UI::Popup::ChongTongPopup>(0.0f)) {
            std::vector<SpritePtr> sprites;
            for (const ZanpoCard& card : fours)
                sprites.push_back(Util::GameUtil::GetHwatooSprite(card));
            popup->UpdateData(sprites, aiHas);
        }
        co_await WaitAndHidePopup("ChongTongPopup");
    }
    // This test has to come before the single-hand ones: a user's four together with a four on the
    // floor is a draw, and would count as the user's win if userHas were tested first.
    if ((userHas && aiHas) || floorHas) {
        _isChongTong = true;
        co_await WaitSeconds(1.0f);
        co_await OnNagariResult(true);
    } else if (userHas) {
        _isChongTong = true;
        // The ten points go on first, so that both the panel refresh and the result that follows
        // include them.
        AgentOf(_players[static_cast<std::size_t>(_userIndex)]).score += 10;
        UpdatePlayerStatistics(_userIndex);
        co_await WaitSeconds(1.0f);
        co_await OnGameResult(&_players[static_cast<std::size_t>(_userIndex)], true);
    } else if (aiHas) {
        _isChongTong = true;
        AgentOf(_players[static_cast<std::size_t>(_aiIndex)]).score += 10;
        UpdatePlayerStatistics(_aiIndex);
        co_await WaitSeconds(0.4f);
        co_await OnGameResult(&_players[static_cast<std::size_t>(_aiIndex)], true);
    }
}

// ---- results ---------------------------------------------------------------------------------------------

Data::Money TurnManager::AddWinnerPlayerMoneyAndGetMoney(const Player& winner, const Player& loser,
                                                         const Data::Money& money) {
    // Both seats must have their userMoney set, as it is dereferenced without a test.
    Client::UserInformation& winnerInfo = _seatInformation[static_cast<std::size_t>(winner.PlayerIndex)];
    Client::UserInformation& loserInfo = _seatInformation[static_cast<std::size_t>(loser.PlayerIndex)];
    // The settlement rule looks at both bankrolls, so the amount moved can differ from the money
    // passed in; it is returned for callers that show it. What one seat gains the other gives: an
    // amount of 700 is added to the winner's bankroll and earnings and subtracted from the
    // loser's.
    const Data::Money amount = Util::GameUtil::GetMatchMoneyAndAddBanMoneyIfUserLose(
        loser.PlayerIndex == _userIndex, *winnerInfo.userMoney, *loserInfo.userMoney, money);
    winnerInfo.userMoney->AddMoney(amount);
    winnerInfo.earnMoney.AddMoney(amount);
    loserInfo.userMoney->SubMoney(amount);
    loserInfo.earnMoney.SubMoney(amount);
    UpdateAllUserInformation();
    return amount;
}

// Ends a won game: stops play, settles the loser's kookjin, shows the result, moves the money,
// counts the win and the loss, then saves. Each step uses what the earlier ones left, so the order
// matters.
Runtime::Routine TurnManager::OnGameResult(Player* winner, bool isChongTong) {
    // Read before StopProceedGameWithoutUser runs, so the popup is told the mode that held when
    // the game ended.
    const bool wasAutoPlaying = ZanpoGlobalValue::isAutoPlaying;
    StopProceedGameWithoutUser();
    DeleteResultData();
    co_await NextFrame();

    isGameEnd = true;
    _isPlaying = false;
    _hwatooBoard->StopAllTurnLine();
    Player* loser = &OtherOf(*winner);
    // The loser is not asked: a kookjin still among its yeol is moved to the pee as if it had said
    // yes. This has to happen before GetResultData below, which works from the final hands.
    UI::Popup::KookjinData asDoublePee;
    asDoublePee.isUsingKookjin = true;
    co_await OnAnswerKookjinToPee(loser, asDoublePee);

    if (!isChongTong) {
        Sound()->PlayEffect("Event_Stop", 0.1f);
        const float seconds =
            _infoTextPool.Get() != nullptr
                ? _infoTextPool->ShowInfoText("Stop", DEZoveDaz::UI::InfoTextShowData{_goAndStopPos, 0.0f})
                : 0.0f;
        co_await WaitSeconds(seconds);
    }

    auto* popup = PopupManager2::Instance()->ShowPopup<UI::Popup::GameResultPopup>(0.0f);
    std::optional<Util::LightningAreaData> lightning;
    if (IsUser(winner->PlayerType) && _gameSetting)
        lightning = Util::GameUtil::AddAndGetLightningCountWithScale(_gameSetting->getWinLightningCount);
    const UI::Popup::ResultData record =
        Util::GameUtil::GetResultData(*winner, *loser, _players[static_cast<std::size_t>(_userIndex)],
                                      _match.nagariCount, isChongTong, *_missionController);
    Data::Money money;
    // The popup works out the money while it fills itself. Without a popup the same record goes
    // through GetTotalMoney, so the settlement does not depend on the popup being shown.
    if (popup != nullptr) {
        money = popup->UpdateData(record, wasAutoPlaying, lightning);
    } else if (_match.bettingInfo) {
        int score = 0;
        int multiplier = 0;
        money = Util::GameUtil::GetTotalMoney(record, score, multiplier, *_match.bettingInfo);
    }
    // Test mode moves no money. The popup is then given the amount really moved rather than the
    // one computed from the record, since the settlement rule may change it.
    const Data::Money moved =
        _isTestMode ? Data::Money() : AddWinnerPlayerMoneyAndGetMoney(*winner, *loser, money);
    if (popup != nullptr)
        popup->UpdateGetMoney(moved);

    if (InfoOf(*winner).winLose)
        InfoOf(*winner).winLose->AddWin();
    if (InfoOf(*loser).winLose)
        InfoOf(*loser).winLose->AddLose();
    if (auto userData = GameDataManager2::GetData<Data::UserData>()) {
        if (userData->gameMoney)
            Util::AnalyticsUtil::SendUserMoney(*userData->gameMoney);
        Util::AnalyticsUtil::SendMatchCount(userData->winLose ? userData->winLose->GetTotalMatch() : 0);
        // The flag is reset ahead of SaveData so that it is stored in the same save as the empty
        // bankroll.
        if (userData->gameMoney && userData->gameMoney->IsZero())
            userData->isShowedRebirthPopup.val = false;
        GameDataManager2::SaveData<Data::UserData>(true);
    }
    UpdateAllUserInformation();
    _lastWinnerIndex = winner->PlayerIndex;
    if (_isTestMode && popup != nullptr)
        popup->OnPressedContinue();
}

// Ends a drawn game. Unlike OnGameResult it moves no money, counts no win or loss and leaves
// _lastWinnerIndex alone.
Runtime::Routine TurnManager::OnNagariResult(bool /*isChongTong*/) {
    const bool wasAutoPlaying = ZanpoGlobalValue::isAutoPlaying;
    isGameEnd = true;
    _isPlaying = false;
    StopProceedGameWithoutUser();
    auto* popup = PopupManager2::Instance()->ShowPopup<UI::Popup::GameResultPopup>(0.0f);
    // The number passed includes this draw, so a nagariCount of 0 is given as 1. The match's own
    // count is not changed here.
    if (popup != nullptr)
        popup->UpdateDataWithDraw(_match.nagariCount + 1, wasAutoPlaying);
    if (_isTestMode && popup != nullptr)
        popup->OnPressedContinue();
    co_await NextFrame();
}

}  // namespace Zanpo::Ingame
