/*
 * Deals a two-seat game and resolves its turns. PlayerPutCard matches a hand card against the
 * table, FlipProcess then flips the pile, and either may stop for a choice that OnChooseCard
 * answers. Captures gather in cards_to_give_player while the table stays as it was, and
 * AfterFlippedCard hands them over and lays down what was not captured. Pee taken from the other
 * seat moves at once through TakeCardsFromOthers. The caller drives the order, calling
 * ClearTurnData and MoveToNextPlayer between turns.
 */
#include "gostop/engine/ZanpoEngine.h"

#include <stdexcept>
#include <string>
#include <type_traits>

#include "base/Log.h"

namespace Zanpo::Ingame::Engine {

using DEZoveDaz::Util::Log;
using DEZoveDaz::Util::LogLevel;
using Network::CardEventType;
using Network::PlayerSelectCardResult;
using Network::TurnResultType;

ZanpoEngine::ZanpoEngine() {
    ClearTurnData();
}

// An engine that has already played needs this before the next deal: StartGame resets the agents
// and the dealt hands, but not the table, the dealt floor list, the turn count or isFirstTurn.
void ZanpoEngine::Reset() {
    for (PlayerAgent& agent : PlayerAgents)
        agent.Reset();
    firstPlayerIndex = 0;
    isFirstTurn = true;
    currentPlayerIndex = 0;
    IsDistributedCard = false;
    _totalTurnCount = 0;
    _allCardGenerateManager.MakeAllCards();
    distributed_floor_cards.clear();
    for (auto& hand : distributed_players_cards)
        hand.clear();
    floorManager.Reset();
    ClearTurnData();
}

// MoveToNextPlayer does not call this. If the list of captures survived into the next turn,
// GiveFloorCardsToPlayer would hand the same cards out again.
void ZanpoEngine::ClearTurnData() {
    turnResultType = TurnResultType::RESULT_OF_NORMAL_CARD;
    cardFromPlayer.reset();
    selected_slot_index = ZanpoCard::NO_NUMBER;
    same_card_count_with_player = 0;
    same_card_count_with_deck = 0;
    card_event_type = CardEventType::NONE;
    bomb_cards_from_player.clear();
    target_cards_to_choice.clear();
    flipped_card_event_type.clear();
    cards_to_give_player.clear();
    cards_to_floor.clear();
    other_cards_to_player.Clear();
    shaking_cards.clear();
    newAddedCards.clear();
    CurTurnState = TurnState::TurnStart;
}

void ZanpoEngine::BindPlayers(std::span<Network::Player> players) {
    if (players.size() != MAX_PLAYER_COUNT) {
        throw std::invalid_argument("a game needs exactly " + std::to_string(MAX_PLAYER_COUNT) +
                                    " seats, got " + std::to_string(players.size()));
    }
    for (std::size_t i = 0; i < players.size(); ++i) {
        PlayerAgent& agent = PlayerAgents[i];
        agent._playerIndex = players[i].PlayerIndex;
        agent.Reset();
        // The seat record points into this engine's own array, so the engine must outlive the
        // record's use of it.
        players[i].Agent = &agent;
        distributed_players_cards[i].clear();
    }
}

void ZanpoEngine::RebindPlayers(std::span<Network::Player> players) {
    if (players.size() != MAX_PLAYER_COUNT) {
        throw std::invalid_argument("a game needs exactly " + std::to_string(MAX_PLAYER_COUNT) +
                                    " seats, got " + std::to_string(players.size()));
    }
    for (std::size_t i = 0; i < players.size(); ++i)
        players[i].Agent = &PlayerAgents[i];
}

void ZanpoEngine::StartGame(std::span<Network::Player> players, int firstPlayerIdx,
                            Sdb::GameDifficultyType gameDifficultyType, bool isUserFirstGame) {
    if (firstPlayerIdx < 0 || firstPlayerIdx >= MAX_PLAYER_COUNT) {
        throw std::invalid_argument("first seat out of range: " + std::to_string(firstPlayerIdx));
    }
    if (Log::IsWritten(LogLevel::Debug))
        Log::Debug(std::string("Difficulty: ") + Sdb::ToString(gameDifficultyType));
    // Set before the deal, because DistributeCards serves this seat first and CheckBonusCards
    // credits it with the table's bonus cards.
    firstPlayerIndex = static_cast<std::uint8_t>(firstPlayerIdx);
    currentPlayerIndex = firstPlayerIdx;
    BindPlayers(players);
    // Seat 0 counts as the user for the shuffle, whichever seat starts.
    ShuffleAndFillToCardQueue(gameDifficultyType, firstPlayerIdx == 0, isUserFirstGame);
    FinishDeal();
}

void ZanpoEngine::StartGameWithOrder(std::span<Network::Player> players, int firstPlayerIdx,
                                     const CardList& order) {
    if (firstPlayerIdx < 0 || firstPlayerIdx >= MAX_PLAYER_COUNT) {
        throw std::invalid_argument("first seat out of range: " + std::to_string(firstPlayerIdx));
    }
    // Only the number of cards is checked; the caller must make sure that the order holds each
    // card once.
    if (order.Count() != AllCardGenerateManager::CARD_COUNT) {
        throw std::invalid_argument("a deal needs the 50 cards, got " + std::to_string(order.Count()));
    }
    firstPlayerIndex = static_cast<std::uint8_t>(firstPlayerIdx);
    currentPlayerIndex = firstPlayerIdx;
    BindPlayers(players);
    _allCardGenerateManager.cards = order;
    _cardQueue.Clear();
    _allCardGenerateManager.FillTo(_cardQueue);
    FinishDeal();
}

void ZanpoEngine::FinishDeal() {
    DistributeCards();
    // Sorting touches the agents' hands only, so distributed_players_cards still shows the order
    // in which the cards were dealt.
    for (PlayerAgent& agent : PlayerAgents)
        agent.SortPlayerHandSlots();
    IsDistributedCard = true;
}

void ZanpoEngine::ShuffleAndFillToCardQueue(Sdb::GameDifficultyType gameDifficultyType, bool isUserFirst,
                                            bool isUserFirstGame) {
    _allCardGenerateManager.ShuffleCards(gameDifficultyType, isUserFirst, isUserFirstGame);
    // Cards left over from an earlier game would otherwise stay in the pile with the new ones.
    _cardQueue.Clear();
    _allCardGenerateManager.FillTo(_cardQueue);
}

// Deals two rounds of 4 table cards, 5 to the first seat and 5 to the other: 2 x 14 = 28 cards,
// which leaves 22 of 50 before bonus cards are replaced. A different order of pops would give
// different hands for the same card order.
void ZanpoEngine::DistributeCards() {
    const int seats[2] = {firstPlayerIndex, FindNextPlayerIndexOf(firstPlayerIndex)};
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 4; ++i) {
            const std::optional<ZanpoCard> card = PopFrontCard();
            if (!card)
                break;
            distributed_floor_cards.push_back(*card);
            floorManager.PutToBeginCard(*card);
        }
        for (int seat : seats) {
            for (int i = 0; i < 5; ++i) {
                const std::optional<ZanpoCard> card = PopFrontCard();
                if (!card)
                    break;
                distributed_players_cards[static_cast<std::size_t>(seat)].push_back(*card);
                PlayerAgents[static_cast<std::size_t>(seat)].AddCardToHand(*card);
            }
        }
    }
    // Bonus cards must be swapped out before the table is refreshed and counted. A wrong count is
    // only logged, and the deal goes on.
    CheckBonusCards();
    floorManager.RefreshFloorCards();
    if (!floorManager.ValidateFloorCardCounts(AllCardGenerateManager::FLOOR_CARD_COUNT)) {
        Log::Error("Invalid floor card count!!");
    }
}

// Repeats until the table shows no bonus card, since a replacement may be one too. If two bonus
// cards are dealt and one replacement is again a bonus, the second round draws one more card and
// the third finds nothing. The first seat keeps all of them. distributed_floor_cards lists the
// bonus cards as well as their replacements, here 8 + 3 = 11 entries.
void ZanpoEngine::CheckBonusCards() {
    while (true) {
        const FloorCardManager::BonusList bonusCards = floorManager.popBonusCards();
        if (bonusCards.empty())
            return;
        for (const ZanpoCard& bonus : bonusCards) {
            PlayerAgents[firstPlayerIndex].AddCardToFloor(bonus);
            const std::optional<ZanpoCard> replacement = PopFrontCard();
            // With the pile empty the bonus card is still credited, and its place on the table
            // stays unfilled.
            if (!replacement)
                continue;
            distributed_floor_cards.push_back(*replacement);
            floorManager.PutToBeginCard(*replacement);
        }
    }
}

void ZanpoEngine::MoveToNextPlayer() {
    CurTurnState = TurnState::TurnStart;
    currentPlayerIndex = GetNextPlayerIndex();
    _totalTurnCount += 1;
    // Each seat gets one first turn: the first call raises the count to 1 and keeps the flag, the
    // second raises it to 2 and clears it.
    if (_totalTurnCount > 1)
        isFirstTurn = false;
}

void ZanpoEngine::CalculatePlayersScore() {
    for (PlayerAgent& agent : PlayerAgents)
        agent.CalculateScore();
}

// Bonus cards are left out because flipping one does not complete a flip. A pile of one ordinary
// and two bonus cards counts as 1, so IsLastTurn holds but IsFinished does not.
int ZanpoEngine::NonBonusCardCountInPile() const {
    int count = 0;
    for (const ZanpoCard& card : _cardQueue) {
        if (!card.IsBonusCard())
            ++count;
    }
    return count;
}

bool ZanpoEngine::HasKookjin(int playerIndex) const {
    const PlayerAgent& agent = PlayerAgents.at(static_cast<std::size_t>(playerIndex));
    return !agent.isUsedKookjin && agent.IsHaveKookjinYeol();
}

// Play and flip can both reach the same card, for example when a flip completes a month whose
// cards the play already claimed. Dropping the repeat keeps the card from being added to the seat
// twice.
void ZanpoEngine::SafeAddGiveCard(const ZanpoCard& card) {
    if (!IsCaptured(card))
        cards_to_give_player.push_back(card);
}

bool ZanpoEngine::IsCaptured(const ZanpoCard& card) const {
    return cards_to_give_player.FindIndex([&](const ZanpoCard& c) { return c.IsSame(card); }) >= 0;
}

// Robs the seat after currentPlayerIndex, so methods that take a playerIndex and end up here
// expect the current seat. Takes within one turn add up in one list: a bomb followed by a cleared
// table can leave two cards there. The entry is created before the attempt, so it exists even when
// nothing could be taken.
void ZanpoEngine::TakeCardsFromOthers(std::uint8_t peeCount) {
    if (peeCount == 0)
        return;
    const std::uint8_t robbed = GetNextPlayerIndex();
    StolenCards::CardList& stolen = other_cards_to_player.GetOrCreate(robbed);
    const std::optional<PlayerAgent::CardList> taken =
        PlayerAgents[robbed].PopPeeCardFromFloorOrNull(peeCount);
    if (!taken)
        return;
    PlayerAgent& thief = GetCurrPlayer();
    for (const ZanpoCard& card : *taken) {
        // The card goes straight to the thief and stays out of cards_to_give_player, which would
        // add it a second time.
        thief.AddCardToFloor(card);
        stolen.push_back(card);
    }
    CalculatePlayersScore();
}

// Decides by t, the cards of the month on the table, and h, those still in the hand after the
// played card has left it. Captures are only noted here, because the flip can still turn them into
// a ppuk. On a choice it returns early with CurTurnState unchanged and nothing captured.
PlayerSelectCardResult ZanpoEngine::PlayerPutCard(int playerIndex, const ZanpoCard& zanpoCard, int slotIndex,
                                                  bool isShaking) {
    selected_slot_index = slotIndex;
    PlayerAgent& seat = PlayerAgents.at(static_cast<std::size_t>(playerIndex));
    // Removed before h is counted: a seat that held three cards of the month gets h = 2, which the
    // shake and bomb tests below rely on.
    const std::optional<ZanpoCard> played =
        seat.GetAndRemoveCardFromHand(zanpoCard.number, zanpoCard.paeType, zanpoCard.position);
    if (!played) {
        Log::Error("invalid card! " + zanpoCard.ToString());
        return PlayerSelectCardResult::ERROR_INVALID_CARD;
    }
    cardFromPlayer = played;
    const std::uint8_t month = played->number;
    const FloorSlot::CardList* table = floorManager.GetCards(month);
    const int t = table ? table->Count() : 0;
    same_card_count_with_player = static_cast<std::uint8_t>(t);
    const int h = seat.GetSameCardCountFromHand(month);

    // Captures the whole month and notes the cards thrown from the hand. It reads the table list,
    // so it may run only when t is at least 1. The bomb turns granted equal the extra cards
    // thrown: 2 when three hand cards meet one on the table, 1 when two meet two.
    const auto bomb = [&](std::uint8_t bombTurns) {
        card_event_type = CardEventType::BOMB;
        SafeAddGiveCard(*played);
        for (const ZanpoCard& card : *table)
            SafeAddGiveCard(card);
        bomb_cards_from_player.push_back(*played);
        for (const ZanpoCard& card : seat.RemoveAllCardsFormHandByCardNumber(month)) {
            SafeAddGiveCard(card);
            bomb_cards_from_player.push_back(card);
        }
        TakeCardsFromOthers(1);
        // A bomb raises the same counter as a shake.
        GetCurrPlayer().shakingCount += 1;
        seat.AddBombCount(bombTurns);
    };

    if (t == 0) {
        // A shake needs all three cards from the hand and none on the table; otherwise the flag is
        // ignored. The played card is no longer in the hand, so it is added to the shown cards
        // separately.
        if (isShaking && h == 2) {
            card_event_type = CardEventType::SHAKING;
            seat.shakingCount += 1;
            for (const ZanpoCard& card : seat.FindSameCardsFromHand(month))
                shaking_cards.push_back(card);
            shaking_cards.push_back(*played);
        } else {
            card_event_type = CardEventType::NONE;
        }
    } else if (t == 1) {
        if (h == 2) {
            bomb(2);
        } else {
            card_event_type = CardEventType::NONE;
            SafeAddGiveCard(*played);
            SafeAddGiveCard((*table)[0]);
        }
    } else if (t == 2) {
        const ZanpoCard first = (*table)[0];
        const ZanpoCard second = (*table)[1];
        if (h == 1) {
            bomb(1);
        } else if (first.paeType != second.paeType || IsDdongDoublePee(*table)) {
            // The two table cards differ in type, or one is a double pee of month 10, so it
            // matters which is taken. The played card waits in cardFromPlayer until OnChooseCard.
            card_event_type = CardEventType::NONE;
            target_cards_to_choice.clear();
            target_cards_to_choice.push_back(first);
            target_cards_to_choice.push_back(second);
            _expected_result_type = PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_PLAYER;
            return PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_PLAYER;
        } else {
            // Both table cards have the same type, so the first is taken without asking.
            card_event_type = CardEventType::NONE;
            SafeAddGiveCard(*played);
            SafeAddGiveCard(first);
        }
    } else {
        // Three cards lie on the table and the played one completes the month. A seat that eats
        // its own ppuk takes two pee, otherwise one.
        const bool self = seat.IsSelfPpuk(month);
        card_event_type = self ? CardEventType::SELF_EAT_PPUK : CardEventType::EAT_PPUK;
        Log::Debug(self ? "EAT SELF PPUK!" : "EAT PPUK!!");
        SafeAddGiveCard(*played);
        for (const ZanpoCard& card : *table)
            SafeAddGiveCard(card);
        TakeCardsFromOthers(self ? 2 : 1);
    }
    CurTurnState = TurnState::FlipCard;
    return PlayerSelectCardResult::COMPLETED;
}

// Only a completed flip settles the turn. After BONUS_CARD the state stays as it was and the
// caller has to flip again; after a choice, OnChooseCard does the settling.
PlayerSelectCardResult ZanpoEngine::FlipProcess(int playerIndex, TurnResultType resultType) {
    turnResultType = resultType;
    // On a bomb turn no card was played, so NO_NUMBER keeps the flipped card from matching one.
    const std::uint8_t playedMonth = (resultType == TurnResultType::RESULT_OF_BOMB_CARD || !cardFromPlayer)
                                         ? ZanpoCard::NO_NUMBER
                                         : cardFromPlayer->number;
    const PlayerSelectCardResult result = FlipDeckCard(playedMonth);
    if (result == PlayerSelectCardResult::COMPLETED) {
        AfterFlippedCard(playerIndex);
        CurTurnState = TurnState::TurnEnd;
    }
    return result;
}

// Counts the flipped month on a table that the play has not yet changed, so c leaves out the
// played card. If the months match, c = 0 means a pair, c = 1 three cards of the month and c = 2
// all four. IsLastTurn is tested after the pop, so it looks at what remains beneath the flipped
// card.
PlayerSelectCardResult ZanpoEngine::FlipDeckCard(std::uint8_t cardNumberFromPlayer) {
    cardFromDeck = PopFrontCard();
    if (!cardFromDeck) {
        // An empty pile flips nothing: the turn completes with what the play did.
        same_card_count_with_deck = 0;
        return PlayerSelectCardResult::COMPLETED;
    }
    const ZanpoCard d = *cardFromDeck;
    if (d.IsBonusCard()) {
        // Held with the other captures through the next flip; AfterFlippedCard takes one pee for
        // it.
        SafeAddGiveCard(d);
        return PlayerSelectCardResult::BONUS_CARD;
    }
    const FloorSlot::CardList* table = floorManager.GetCards(d.number);
    const int c = table ? table->Count() : 0;
    same_card_count_with_deck = static_cast<std::uint8_t>(c);
    const bool matchesPlayed = d.number == cardNumberFromPlayer;

    if (c == 0) {
        // The played card met nothing on the table and the flip matches it, so both are captured.
        // On the last turn no pee is taken.
        if (matchesPlayed) {
            flipped_card_event_type.push_back(CardEventType::KISS);
            SafeAddGiveCard(d);
            if (cardFromPlayer)
                SafeAddGiveCard(*cardFromPlayer);
            if (!IsLastTurn())
                TakeCardsFromOthers(1);
        }
        return PlayerSelectCardResult::COMPLETED;
    }
    if (c == 1) {
        if (!matchesPlayed) {
            SafeAddGiveCard(d);
            SafeAddGiveCard((*table)[0]);
        } else if (IsLastTurn()) {
            // On the last turn no ppuk is formed: the flipped card joins the played and table
            // cards that PlayerPutCard already noted.
            SafeAddGiveCard(d);
            if (cardFromPlayer)
                SafeAddGiveCard(*cardFromPlayer);
        } else {
            // Played, table and flipped card form a stack of three. Clearing the captures leaves
            // the table card in place, and AfterFlippedCard then lays the other two beside it.
            // Bonus cards in the list are put on the stack first, since clearing would lose them,
            // and whoever completes the month meets t = 3 or c = 3.
            flipped_card_event_type.push_back(isFirstTurn ? CardEventType::PPUK_FIRST : CardEventType::PPUK);
            GetCurrPlayer().AddPpukCount(cardNumberFromPlayer);
            for (const ZanpoCard& card : cards_to_give_player) {
                if (card.IsBonusCard())
                    floorManager.PutOnCard(card, cardNumberFromPlayer);
            }
            cards_to_give_player.clear();
        }
        return PlayerSelectCardResult::COMPLETED;
    }
    if (c == 2) {
        const ZanpoCard first = (*table)[0];
        const ZanpoCard second = (*table)[1];
        // All four cards of the month are out. The play may already have noted some of them, and
        // SafeAddGiveCard skips those.
        if (matchesPlayed) {
            flipped_card_event_type.push_back(isFirstTurn ? CardEventType::DDADAK_FIRST
                                                          : CardEventType::DDADAK);
            SafeAddGiveCard(first);
            SafeAddGiveCard(second);
            if (cardFromPlayer)
                SafeAddGiveCard(*cardFromPlayer);
            SafeAddGiveCard(d);
            TakeCardsFromOthers(1);
            return PlayerSelectCardResult::COMPLETED;
        }
        // Two cards of one type with no double pee among them are taken as equal, so the first
        // goes without a choice.
        if (first.paeType == second.paeType && first.status != CardStatus::TWO_PEE &&
            second.status != CardStatus::TWO_PEE) {
            SafeAddGiveCard(d);
            SafeAddGiveCard(first);
            return PlayerSelectCardResult::COMPLETED;
        }
        // Captures made by the play stay noted while the choice is open; nothing reaches the seat
        // before the answer.
        target_cards_to_choice.clear();
        target_cards_to_choice.push_back(first);
        target_cards_to_choice.push_back(second);
        _expected_result_type = PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_DECK;
        return PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_DECK;
    }
    const bool self = GetCurrPlayer().IsSelfPpuk(d.number);
    flipped_card_event_type.push_back(self ? CardEventType::SELF_EAT_PPUK : CardEventType::EAT_PPUK);
    Log::Debug(self ? "EAT SELF PPUK!" : "EAT PPUK!!");
    for (const ZanpoCard& card : *table)
        SafeAddGiveCard(card);
    SafeAddGiveCard(d);
    TakeCardsFromOthers(self ? 2 : 1);
    return PlayerSelectCardResult::COMPLETED;
}

// Captured cards leave the table here, after both play and flip have been matched against it.
void ZanpoEngine::GiveFloorCardsToPlayer(int playerIndex) {
    PlayerAgent& seat = PlayerAgents.at(static_cast<std::size_t>(playerIndex));
    for (const ZanpoCard& card : cards_to_give_player) {
        seat.AddCardToFloor(card);
        floorManager.RemoveCard(card);
    }
}

void ZanpoEngine::AfterFlippedCard(int playerIndex) {
    GiveFloorCardsToPlayer(playerIndex);
    CalculatePlayersScore();
    // Runs after the captures are handed over: a played or flipped card that is not among them
    // stays on the table.
    if (cardFromPlayer && !IsCaptured(*cardFromPlayer)) {
        floorManager.PutOnCard(*cardFromPlayer, ZanpoCard::NO_NUMBER);
        cards_to_floor.push_back(*cardFromPlayer);
    }
    if (cardFromDeck && !IsCaptured(*cardFromDeck)) {
        floorManager.PutOnCard(*cardFromDeck, ZanpoCard::NO_NUMBER);
        cards_to_floor.push_back(*cardFromDeck);
        // A card laid on the table changes no score: the scores of step 2 stand.
    }
    // Tested only once uncaptured cards have been laid down; earlier, the table could look empty
    // while a card was still to come. The last turn earns no such bonus.
    if (floorManager.IsEmpty() && !IsLastTurn()) {
        flipped_card_event_type.push_back(CardEventType::CLEAN);
        TakeCardsFromOthers(1);
    }
    // One pee for each bonus card among the captures, so two flipped in a row take two. After a
    // ppuk the list is empty and nothing is taken.
    for (const ZanpoCard& card : cards_to_give_player) {
        if (card.IsBonusCard())
            TakeCardsFromOthers(1);
    }
}

// The pending choice decides what happens; a different resultType from the caller is logged and
// otherwise ignored. A choice for the flipped card settles the captures at once, while one for the
// played card still needs the flip.
PlayerSelectCardResult ZanpoEngine::OnChooseCard(int playerIndex, PlayerSelectCardResult resultType,
                                                 std::uint8_t choiceIndex) {
    const PlayerSelectCardResult expected = _expected_result_type;
    if (resultType != expected) {
        Log::Error(std::string("Invalid result type. client ") + Network::ToString(resultType) +
                   ", expected" + Network::ToString(expected));
    }
    if (expected != PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_DECK &&
        expected != PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_PLAYER) {
        return PlayerSelectCardResult::COMPLETED;
    }
    // ClearTurnData empties the offered cards but keeps the expected type, so a late answer can
    // arrive with nothing left to pick.
    if (target_cards_to_choice.empty()) {
        Log::Error("No card to choose from: the choice was dropped with its turn");
        _expected_result_type = PlayerSelectCardResult::COMPLETED;
        return PlayerSelectCardResult::ERROR_INVALID_CARD;
    }
    // An index beyond the offered cards falls back to the first one.
    const ZanpoCard chosen = choiceIndex < target_cards_to_choice.size() ? target_cards_to_choice[choiceIndex]
                                                                         : target_cards_to_choice[0];
    // A choice is answered once; a repeated answer finds nothing pending and changes nothing.
    _expected_result_type = PlayerSelectCardResult::COMPLETED;
    if (expected == PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_DECK) {
        if (cardFromDeck)
            SafeAddGiveCard(*cardFromDeck);
        SafeAddGiveCard(chosen);
        AfterFlippedCard(playerIndex);
        return PlayerSelectCardResult::COMPLETED;
    }
    if (cardFromPlayer)
        SafeAddGiveCard(*cardFromPlayer);
    SafeAddGiveCard(chosen);
    // The pile has not been flipped yet, so the captures stay noted and the caller goes on with
    // FlipProcess.
    CurTurnState = TurnState::FlipCard;
    return PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_PLAYER;
}

bool ZanpoEngine::UseBonusCard(int playerIndex, std::uint8_t cardNumber, PaeType paeType,
                               std::uint8_t position) {
    PlayerAgent& seat = PlayerAgents.at(static_cast<std::size_t>(playerIndex));
    if (!ZanpoCard::IsBonusCard(cardNumber)) {
        Log::Error("invalid card! " + ZanpoCard(cardNumber, paeType, position).ToString() +
                   " is not a bonus card");
        return false;
    }
    const std::optional<ZanpoCard> bonus = seat.GetAndRemoveCardFromHand(cardNumber, paeType, position);
    if (!bonus) {
        Log::Error("invalid card! " + ZanpoCard(cardNumber, paeType, position).ToString());
        return false;
    }
    seat.AddCardToFloor(*bonus);
    SafeAddGiveCard(*bonus);
    // The drawn card keeps the hand at its size and may itself be a bonus card. With an empty pile
    // the hand ends one card shorter.
    if (const std::optional<ZanpoCard> drawn = PopFrontCard()) {
        seat.AddCardToHand(*drawn);
        newAddedCards.push_back(*drawn);
    }
    TakeCardsFromOthers(1);
    // The bonus card scores at once, also when there was no pee to take.
    CalculatePlayersScore();
    return true;
}

}  // namespace Zanpo::Ingame::Engine

namespace Zanpo::Ingame::Engine {
// The simulator and the brains copy running games: a copy must stay a plain copy of bytes.
static_assert(std::is_trivially_copyable_v<ZanpoEngine>);
// A member such as std::string or std::vector in either class would stop the build here.
static_assert(std::is_trivially_copyable_v<PlayerAgent>);
}  // namespace Zanpo::Ingame::Engine
