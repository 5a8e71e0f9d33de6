// The steps of a turn between the card pick and its end: the played card, the deck flips (again while a
// bonus card comes up), the two-card choices, the card-event banners, a bonus card from the hand, a bomb
// turn and the first-turn bonus.
#include <string>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/ui/PopupManager2.h"
#include "gostop/engine/AnswerSlots.h"
#include "match/flow/TurnManager.h"
#include "match/missions/MissionController.h"
#include "match/popups/AnnouncementPopups.h"
#include "match/popups/ChoiceCardPopup.h"
#include "playerdata/GameUtil.h"
#include "playerdata/UserData.h"
#include "records/ZanpoGlobalValue.h"
#include "table/GameUtil.h"
#include "table/board/HwatooBoard.h"

namespace Zanpo::Ingame {

using DEZoveDaz::Util::Log;
using Runtime::NextFrame;
using Runtime::WaitSeconds;
using Runtime::WaitWhile;
using Zanpo::Util::GameUtil::CurChoiceCardData;
using Zanpo::Util::GameUtil::CurSelectedCard;
using ZIDer::Popup::PopupManager2;
using PaeType = Engine::PaeType;
using CardStatus = Engine::CardStatus;

namespace {

// Plays a turn from the chosen card to the settled table: the engine decides each step first, then
// the board animates what it decided. A hand card goes through OnSelectCardAck and on to the deck
// flips, a bomb turn starts at the flips, and a bonus card from the hand leaves the same seat at
// TurnStart. When one of two cards must be chosen, ChoiceWait holds the coroutine until
// CurChoiceCardData is filled. A settled flip and a choice made after a flip both finish in
// MoveAfterFlipCard, which hands the won cards to the board.
template <class List>
std::vector<Engine::ZanpoCard> ToVector(const List& list) {
    return std::vector<Engine::ZanpoCard>(list.begin(), list.end());
}

template <class List>
std::vector<CardStatus> ToStatuses(const List& list) {
    return std::vector<CardStatus>(list.begin(), list.end());
}

}  // namespace

// The sprites keep the order of the cards, so the first and second pictures in the popup stand for
// targets 0 and 1. A card for which ViewCard gives nothing is drawn from its own value.
std::vector<TurnManager::SpritePtr> TurnManager::GetTargetChoiceCards(
    const std::vector<ZanpoCard>& targetCardsToChoices) const {
    std::vector<SpritePtr> sprites;
    for (const ZanpoCard& card : targetCardsToChoices)
        sprites.push_back(Util::GameUtil::GetHwatooSprite(ViewCard(card).value_or(card)));
    return sprites;
}

// Turns the engine's list of cards taken from each seat into their views on the table. Each view
// found is removed from its pile here, so a second call for the same cards would find none and log
// errors; call it once per settled step.
TurnManager::HwatooRefList TurnManager::GetToTakeFromOthersList() {
    HwatooRefList taken;
    for (int seat = 0; seat < 2; ++seat) {
        const auto* cards = _engine->other_cards_to_player.Find(seat);
        if (cards == nullptr)
            continue;
        Client::PlayerCardManager& piles = (*_playerCardManagers)[static_cast<std::size_t>(seat)];
        for (const ZanpoCard& card : *cards) {
            if (Client::Hwatoo* view = piles.GetCard(card)) {
                piles.Remove(*view);
                // The view goes into the list right after it leaves the pile, and from then on the
                // list is what carries it to the board.
                taken.emplace_back(view);
            } else {
                Log::Error("TurnManager: no view of the taken card " + std::to_string(card.number) +
                           " in the piles of seat " + std::to_string(seat));
            }
        }
    }
    return taken;
}

// ---- the played card
// ----------------------------------------------------------------------------------------

Runtime::Routine TurnManager::OnSelectCardAck(Player* curPlayer) {
    // An empty slot becomes a default card, which is still put to the engine; the engine's result
    // decides whether the play stands.
    const Util::CardData answer = CurSelectedCard.Get().value_or(Util::CardData());
    const ZanpoCard card = answer.zanpoCard.value_or(ZanpoCard());
    const PlayerSelectCardResult result =
        _engine->PlayerPutCard(curPlayer->PlayerIndex, card, answer.slot, answer.isShaking != 0);
    // The outcome is copied into locals before the first co_await, so the animations below work
    // from one fixed picture of the play even if the engine's fields change meanwhile.
    const int seat = _engine->currentPlayerIndex;
    const CardEventType cardEvent = _engine->card_event_type;
    const std::optional<ZanpoCard> cardFromPlayer = _engine->cardFromPlayer;
    const std::vector<ZanpoCard> bombCards = ToVector(_engine->bomb_cards_from_player);
    // A refused card ends the routine before anything moves on the board. The state goes back to
    // TurnStart and _refusedPlay is raised, so the turn has not advanced and no deck card is
    // flipped.
    if (result == PlayerSelectCardResult::ERROR_INVALID_CARD) {
        Log::Error(std::string("ERROR!!!: ") + Network::ToString(result) + ", card: " + card.ToString());
        _engine->CurTurnState = Engine::TurnState::TurnStart;
        _refusedPlay = true;
        co_return;
    }
    _hwatooBoard->HideHintMark();
    _hwatooBoard->RefreshPlayerFloorSlots(PaeType::PEE, seat, false);
    // The shaken cards are announced before the played card leaves the hand; the event's own
    // banner waits until the card lies on the floor.
    co_await CheckShaking(cardEvent, ToVector(_engine->shaking_cards));
    co_await _hwatooBoard->MovePlayerCardsToCenterFloor(seat, cardEvent, AgentOf(*curPlayer).goCount,
                                                        bombCards, answer.slot, cardFromPlayer);
    co_await CardEventProcess(seat, cardEvent, static_cast<int>(bombCards.size()));
    co_await WaitSeconds(0.23f);
    // A choice for the hand card must be answered before the deck is flipped, because the flip
    // works on the engine state that the answer leaves behind. Results without a choice fall
    // straight through.
    co_await CheckChoiceOneCardFromPlayer(curPlayer, result, ToVector(_engine->target_cards_to_choice));
    co_await OnFlipDeckCardAck(curPlayer);
}

Runtime::Routine TurnManager::CheckShaking(CardEventType cardEvent, std::vector<ZanpoCard> shakingCards) {
    if (cardEvent != CardEventType::SHAKING)
        co_return;
    if (auto* popup = PopupManager2::Instance()->ShowPopup<UI::Popup::ShookCardPopup>(0.0f)) {
        std::vector<SpritePtr> sprites;
        for (const ZanpoCard& card : shakingCards)
            sprites.push_back(Util::GameUtil::GetHwatooSprite(card));
        popup->UpdateData(sprites);
    }
    co_await WaitAndHidePopup("ShookCardPopup");
}

// Shaking needs nothing here, as CheckShaking has already shown it. A bomb gives cards to the hand
// instead of a banner, and the remaining events play their banner and wait for its length.
Runtime::Routine TurnManager::CardEventProcess(int playerIndex, CardEventType cardEvent, int bombCardCount) {
    switch (cardEvent) {
        case CardEventType::NONE:
        case CardEventType::SHAKING:
            co_return;
        case CardEventType::BOMB:
            // One card fewer than the bomb used is added: a bomb of three cards from the hand puts
            // two in their place.
            _hwatooBoard->AddBoomCardToHand(playerIndex, bombCardCount - 1);
            co_return;
        default:
            break;
    }
    co_await WaitSeconds(0.1f);
    co_await WaitSeconds(_hwatooBoard->ProcessEvent(cardEvent, EventPos()));
    co_await NextFrame();
}

// ---- two-card choices
// ----------------------------------------------------------------------------------------

Runtime::Routine TurnManager::CheckChoiceOneCardFromPlayer(Player* curPlayer, PlayerSelectCardResult result,
                                                           std::vector<ZanpoCard> targetCardsToChoice) {
    if (result != PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_PLAYER)
        co_return;
    co_await ChoiceWait(curPlayer, result, std::move(targetCardsToChoice));
}

// Asks the seat which of the two offered cards it takes, then applies the answer. The opponent's answer is
// written before its waiting popup shows.
Runtime::Routine TurnManager::ChoiceWait(Player* curPlayer, PlayerSelectCardResult result,
                                         std::vector<ZanpoCard> targetCardsToChoice) {
    // The span points into targetCardsToChoice, which was taken by value and lives in the
    // coroutine's frame, so it stays valid through the waits below. Taking the vector by reference
    // would tie it to the caller's storage.
    const std::span<const ZanpoCard> targets(targetCardsToChoice.data(), targetCardsToChoice.size());
    // An old answer in the slot would be taken for this question, so it is cleared before anyone
    // can write.
    CurChoiceCardData.Clear();
    const bool isUser = IsUser(curPlayer->PlayerType);
    if (isUser && _isTestMode) {
        CurChoiceCardData.TryWrite(UI::Popup::ChoiceCardData(0));
    } else if (isUser && ZanpoGlobalValue::isAutoPlaying) {
        CurChoiceCardData.TryWrite(_autoPlayLogic->GetChoiceCard(targets));
        co_await WaitSeconds(0.7f);
    } else if (isUser) {
        if (auto* popup = PopupManager2::Instance()->ShowPopup<UI::Popup::ChoiceCardPopup>(0.0f)) {
            const std::vector<SpritePtr> sprites = GetTargetChoiceCards(targetCardsToChoice);
            // Missing pictures are passed as null, so a list of fewer than two targets does not
            // read past its end.
            popup->UpdateData(result, sprites.size() > 0 ? sprites[0] : nullptr,
                              sprites.size() > 1 ? sprites[1] : nullptr);
        }
    } else {
        CurChoiceCardData.TryWrite(_ai->GetChoiceCard(targets));
        co_await ShowOtherWaitingPopupAndWait(Sdb::OtherWaitingType::SelectOneCard);
    }
    const bool userSeat = isUser;
    // This covers auto play being switched on while the user is still choosing: the popup is
    // hidden and auto play picks. The IsEmpty test keeps an answer the user has already given.
    co_await WaitWhile([this, userSeat, targets] {
        if (ZanpoGlobalValue::isAutoPlaying && userSeat && CurChoiceCardData.IsEmpty()) {
            HideIfShowing("ChoiceCardPopup");
            CurChoiceCardData.TryWrite(_autoPlayLogic->GetChoiceCard(targets));
        }
        return CurChoiceCardData.IsEmpty();
    });
    co_await OnChooseCard(curPlayer, result);
}

// Hands the chosen index to the engine and decides who continues. After a choice for the hand card
// it just returns, and OnSelectCardAck goes on to the flip; after a choice for a flipped card it
// moves the won cards itself, since FlipAfter returns without doing so.
Runtime::Routine TurnManager::OnChooseCard(Player* curPlayer, PlayerSelectCardResult result) {
    const UI::Popup::ChoiceCardData answer = CurChoiceCardData.Get().value_or(UI::Popup::ChoiceCardData(0));
    const PlayerSelectCardResult after =
        _engine->OnChooseCard(curPlayer->PlayerIndex, result, static_cast<std::uint8_t>(answer.slotIndex));
    if (after == PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_PLAYER)
        co_return;
    // A choice after a flipped card: the engine has settled the turn.
    co_await MoveAfterFlipCard(curPlayer->PlayerIndex);
}

// Gathers what the board needs to finish a settled flip: the cards won, the views taken from the
// piles and the seat's card combinations. It must run after the engine has settled the flip,
// because it reads the engine's lists as they stand.
Runtime::Routine TurnManager::MoveAfterFlipCard(int playerIndex) {
    const Engine::PlayerAgent& agent = _engine->PlayerAgents[static_cast<std::size_t>(playerIndex)];
    const Engine::PlayerAgent& other =
        _engine->PlayerAgents[static_cast<std::size_t>(playerIndex == 0 ? 1 : 0)];
    // The combinations the seat has nearly finished are passed through the other seat's agent,
    // which filters them against its own cards and the floor. The board gets that filtered list,
    // not the raw one, beside the completed combinations.
    const auto almost = agent.GetAlmostCardStatusList();
    const auto filtered =
        other.FilterMyCardStatusWithFloor(std::span<const CardStatus>(almost.data(), almost.size()));
    const auto complete = agent.GetCompleteCardStatusList();
    HwatooRefList taken = GetToTakeFromOthersList();
    co_await _hwatooBoard->MoveAfterFlipCard(
        playerIndex, std::move(taken), ToVector(_engine->cards_to_give_player), ToStatuses(complete),
        ToStatuses(filtered), agent.GetKwangCount(), agent.IsHaveBeeKwang());
}

// ---- deck flips
// ------------------------------------------------------------------------------------------------

Runtime::Routine TurnManager::OnFlipDeckCardAck(Player* curPlayer) {
    // The seat is fixed before the loop, so each flip goes to the same player. A deck that gives
    // two bonus cards and then a normal one runs FlipProcess three times, and each card is fully
    // shown before the next is turned.
    const int seat = _engine->currentPlayerIndex;
    PlayerSelectCardResult result;
    do {
        result = _engine->FlipProcess(seat, TurnResultType::RESULT_OF_NORMAL_CARD);
        co_await FlipAfter(curPlayer, result, TurnResultType::RESULT_OF_NORMAL_CARD, seat);
    } while (result == PlayerSelectCardResult::BONUS_CARD);
}

Runtime::Routine TurnManager::OnFlipBombCard(Player* curPlayer) {
    if (_engine->currentPlayerIndex != curPlayer->PlayerIndex)
        co_return;
    // A bomb turn is paid for before the flip. When the count cannot be lowered, the routine stops
    // with the deck and the turn state untouched.
    if (!AgentOf(*curPlayer).DecreaseBombCount()) {
        Log::Error("Invalid BOMB COUNT!! player " + std::to_string(curPlayer->PlayerIndex));
        co_return;
    }
    // No hand card is played on a bomb turn, so the state is set to FlipCard here, before
    // FlipProcess is called.
    _engine->CurTurnState = Engine::TurnState::FlipCard;
    PlayerSelectCardResult result;
    do {
        result = _engine->FlipProcess(curPlayer->PlayerIndex, TurnResultType::RESULT_OF_BOMB_CARD);
        co_await FlipAfter(curPlayer, result, TurnResultType::RESULT_OF_BOMB_CARD,
                           _engine->currentPlayerIndex);
    } while (result == PlayerSelectCardResult::BONUS_CARD);
}

// Shows one flipped card and finishes the step according to the result. A bonus card only moves
// and lets the caller flip again, a choice is left to ChoiceWait, and a settled flip goes on
// through banners, bonus money, statistics and the won cards.
Runtime::Routine TurnManager::FlipAfter(Player* curPlayer, PlayerSelectCardResult result,
                                        TurnResultType turnResultType, int playerIndex) {
    // The card and its events are copied before the first wait. The events also need a copy of
    // their own because the list may be extended below.
    const ZanpoCard flipped = _engine->cardFromDeck.value_or(ZanpoCard());
    std::vector<CardEventType> events(_engine->flipped_card_event_type.begin(),
                                      _engine->flipped_card_event_type.end());
    _hwatooBoard->HideHintMark();
    DEZoveDaz::Sound::SoundManager::Instance()->PlayEffect("Card_Flip");
    const int goCount = AgentOf(*curPlayer).goCount;

    if (result == PlayerSelectCardResult::BONUS_CARD) {
        co_await _hwatooBoard->MoveFlipCard(flipped.number, flipped.paeType, flipped.position, 0, events,
                                            turnResultType, _engine->cardFromPlayer);
        co_return;
    }
    if (result == PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_DECK) {
        // The targets are copied before the card's animation and then moved into ChoiceWait, which
        // keeps them for as long as the question is open. The events get no banners on this path.
        std::vector<ZanpoCard> targets = ToVector(_engine->target_cards_to_choice);
        co_await _hwatooBoard->MoveFlipCard(flipped.number, flipped.paeType, flipped.position, goCount,
                                            events, turnResultType, std::nullopt);
        co_await ChoiceWait(curPlayer, result, std::move(targets));
        co_return;
    }

    // The engine has settled the turn.
    _hwatooBoard->RefreshPlayerFloorSlots(PaeType::PEE, playerIndex, false);
    co_await _hwatooBoard->MoveFlipCard(flipped.number, flipped.paeType, flipped.position, goCount, events,
                                        turnResultType, std::nullopt);
    // The first event shows now and the rest after the cards have moved. With two events, neither
    // of them CLEAN in front, the first plays at EventPos and the second at the board's centre.
    // With CLEAN alone the list becomes two entries, so the loop at the end plays it exactly once.
    if (!events.empty()) {
        const CardEventType first = events.front();
        if (first == CardEventType::CLEAN) {
            // The clean shows last, at the table's centre, once the pee has moved.
            events.push_back(CardEventType::CLEAN);
        } else {
            co_await WaitSeconds(_hwatooBoard->ProcessEvent(first, EventPos()));
        }
        if (first == CardEventType::PPUK_FIRST || first == CardEventType::DDADAK_FIRST) {
            // The money moves before the popup opens, so the bankrolls on the panels have changed
            // by the time the amount is shown.
            const Data::Money amount = PayFirstTurnBonus(curPlayer);
            if (first == CardEventType::PPUK_FIRST) {
                if (auto* popup = PopupManager2::Instance()->ShowPopup<UI::Popup::FirstPpukPopup>(0.0f))
                    popup->UpdateData(amount);
                co_await WaitAndHidePopup("FirstPpukPopup");
            } else {
                if (auto* popup = PopupManager2::Instance()->ShowPopup<UI::Popup::FirstDdadakPopup>(0.0f))
                    popup->UpdateData(amount);
                co_await WaitAndHidePopup("FirstDdadakPopup");
            }
        }
    }
    // Both panels are refreshed because a flip can take cards from the other seat. The turn has
    // not passed on yet, so the engine's next player is still the opponent.
    UpdatePlayerStatistics(curPlayer->PlayerIndex);
    UpdatePlayerStatistics(_engine->GetNextPlayerIndex());
    co_await MoveAfterFlipCard(playerIndex);
    const Runtime::Vector2 centre = BoardCentre();
    // The loop starts at 1 because entry 0 was dealt with above, so an empty or one-entry list
    // shows nothing here.
    for (std::size_t i = 1; i < events.size(); ++i)
        co_await WaitSeconds(_hwatooBoard->ProcessEvent(events[i], centre));
}

// The first-turn ppuk or ddadak: the stake x 7 from the other seat, through the settlement rule (never more
// than either bankroll); the popup shows the full amount. The money moved is saved at once, as every change
// of the record is (a loss is saved by the daily loss ledger too): a game left before its end keeps it.
Data::Money TurnManager::PayFirstTurnBonus(Player* curPlayer) {
    // Without betting info the stake is a default Money, and the rest of the routine runs as
    // usual.
    const Data::Money stake = _match.bettingInfo ? _match.bettingInfo->bettingMoney : Data::Money();
    const Data::Money amount = Util::GameUtil::GetFirstPpukMoney(stake);
    AddWinnerPlayerMoneyAndGetMoney(*curPlayer, _players[_engine->GetNextPlayerIndex()], amount);
    DEZoveDaz::Data::GameDataManager2::SaveData<Data::UserData>(true);
    return amount;
}

// ---- a bonus card from the hand ---------------------------------------------------------------------------

Runtime::Routine TurnManager::OnFlipBonusCardAck(Player* curPlayer) {
    // Plays a bonus card from the hand. The turn does not pass on: the cards move, the state
    // returns to TurnStart and the same seat can pick again.
    if (_engine->currentPlayerIndex != curPlayer->PlayerIndex)
        co_return;
    const Util::CardData answer = CurSelectedCard.Get().value_or(Util::CardData());
    const ZanpoCard card = answer.zanpoCard.value_or(ZanpoCard());
    // When the engine refuses the card, the state returns to TurnStart and the selection is
    // emptied, so the same pick is not taken up again. Nothing has moved on the board by then.
    if (!_engine->UseBonusCard(curPlayer->PlayerIndex, card.number, card.paeType, card.position)) {
        Log::Error("TurnManager: seat " + std::to_string(curPlayer->PlayerIndex) + " holds no bonus card " +
                   card.ToString());
        _engine->CurTurnState = Engine::TurnState::TurnStart;
        CurSelectedCard.Clear();
        co_return;
    }
    AgentOf(*curPlayer).SortPlayerHandSlots();
    // The used and drawn cards are copied and the taken views collected while the engine's turn
    // data is still in place; ClearTurnData comes only after the board has finished with them.
    std::vector<ZanpoCard> used = ToVector(_engine->cards_to_give_player);
    std::vector<ZanpoCard> drawn = ToVector(_engine->newAddedCards);
    HwatooRefList taken = GetToTakeFromOthersList();
    _hwatooBoard->HideHintMark();
    UpdatePlayerStatistics(_engine->currentPlayerIndex);
    // The state and the slot are reset before the animation is awaited, so neither still holds
    // this play while the board is moving cards.
    _engine->CurTurnState = Engine::TurnState::TurnStart;
    CurSelectedCard.Clear();
    co_await _hwatooBoard->MoveAfterUseBonusCard(curPlayer->PlayerIndex, std::move(used), std::move(drawn),
                                                 std::move(taken));
    _engine->ClearTurnData();
    _missionController->CheckMission(*_engine);
}

}  // namespace Zanpo::Ingame
