#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "gostop/cards/AllCardGenerateManager.h"
#include "gostop/cards/FixedList.h"
#include "gostop/cards/ZanpoCard.h"
#include "gostop/engine/CardQueue.h"
#include "gostop/engine/EngineTypes.h"
#include "gostop/engine/FloorCardManager.h"
#include "gostop/engine/Player.h"
#include "gostop/engine/PlayerAgent.h"
#include "records/GameDifficultyType.h"

namespace Zanpo::Ingame::Engine {

// The pee taken from each seat during one turn: key = the seat robbed.
class StolenCards {
public:
    using CardList = FixedList<ZanpoCard, 16>;

    bool Contains(int seat) const { return (mask_ & Bit(seat)) != 0; }
    CardList& GetOrCreate(int seat) {
        mask_ |= Bit(seat);
        return lists_[static_cast<std::size_t>(seat)];
    }
    const CardList* Find(int seat) const {
        return Contains(seat) ? &lists_[static_cast<std::size_t>(seat)] : nullptr;
    }
    void Clear() {
        mask_ = 0;
        for (CardList& list : lists_)
            list.clear();
    }
    bool empty() const { return mask_ == 0; }

private:
    static std::uint8_t Bit(int seat) { return static_cast<std::uint8_t>(1u << seat); }

    std::array<CardList, 2> lists_{};
    std::uint8_t mask_ = 0;
};

// The rules engine of one two-seat game: the draw pile, the centre table, its card set and the two seat
// agents, the deal and the per-turn record. A plain value: copying an engine copies the whole table
// (seat records that point at the agents of one engine must be pointed at the copy's agents).
class ZanpoEngine {
public:
    using CardEventType = Network::CardEventType;
    using PlayerSelectCardResult = Network::PlayerSelectCardResult;
    using TurnResultType = Network::TurnResultType;
    using CardList = AllCardGenerateManager::CardList;

    static constexpr std::uint8_t MAX_PLAYER_COUNT = 2;

    // Match state.
    AllCardGenerateManager _allCardGenerateManager;
    CardQueue _cardQueue;
    std::uint8_t firstPlayerIndex = 0;
    bool isFirstTurn = true;
    std::array<PlayerAgent, MAX_PLAYER_COUNT> PlayerAgents{PlayerAgent(0), PlayerAgent(1)};
    FloorCardManager floorManager;

    // Per-turn record, emptied by ClearTurnData.
    TurnResultType turnResultType = TurnResultType::RESULT_OF_NORMAL_CARD;
    // The hand card played this turn; none on a bomb turn or after a refused play.
    std::optional<ZanpoCard> cardFromPlayer;
    int selected_slot_index = ZanpoCard::NO_NUMBER;
    // The last card flipped from the pile (kept between turns); none after a flip of an empty pile.
    std::optional<ZanpoCard> cardFromDeck;
    FixedList<ZanpoCard, 4> bomb_cards_from_player;
    FixedList<ZanpoCard, 2> target_cards_to_choice;
    std::uint8_t same_card_count_with_player = 0;
    std::uint8_t same_card_count_with_deck = 0;
    CardEventType card_event_type = CardEventType::NONE;
    FixedList<CardEventType, 4> flipped_card_event_type;
    FixedList<ZanpoCard, 24> cards_to_give_player;
    FixedList<ZanpoCard, 4> cards_to_floor;
    StolenCards other_cards_to_player;
    FixedList<ZanpoCard, 3> shaking_cards;
    FixedList<ZanpoCard, 2> newAddedCards;
    // The choice the engine is waiting for (kept between turns).
    PlayerSelectCardResult _expected_result_type = PlayerSelectCardResult::COMPLETED;

    // Match state, continued.
    int currentPlayerIndex = 0;
    int _totalTurnCount = 0;
    FixedList<ZanpoCard, 12> distributed_floor_cards;
    std::array<FixedList<ZanpoCard, AllCardGenerateManager::HAND_CARD_COUNT>, MAX_PLAYER_COUNT>
        distributed_players_cards;
    bool IsDistributedCard = false;
    TurnState CurTurnState = TurnState::TurnStart;

    ZanpoEngine();

    // The saved record that the new-user deal pass reads (not owned; none skips the pass).
    void SetUserMatchRecord(const IUserMatchRecord* record) {
        _allCardGenerateManager.SetUserMatchRecord(record);
    }

    void Reset();
    void ClearTurnData();

    // Deals a game: both hands hold ten cards sorted by month, the table eight non-bonus cards.
    // players must hold one record per seat; each is bound to its agent in this engine.
    void StartGame(std::span<Network::Player> players, int firstPlayerIdx,
                   Sdb::GameDifficultyType gameDifficultyType, bool isUserFirstGame);
    // The same deal from a given card order (50 cards, the order ShuffleCards would leave).
    void StartGameWithOrder(std::span<Network::Player> players, int firstPlayerIdx, const CardList& order);
    // Binds each seat record to its agent, resets the agents and empties the dealt hands.
    void BindPlayers(std::span<Network::Player> players);
    // Points each seat record at its agent in this engine, changing nothing else (after a copy).
    void RebindPlayers(std::span<Network::Player> players);
    void ShuffleAndFillToCardQueue(Sdb::GameDifficultyType gameDifficultyType, bool isUserFirst,
                                   bool isUserFirstGame);
    void DistributeCards();
    void CheckBonusCards();
    // The top card of the pile, or none when it is empty.
    std::optional<ZanpoCard> PopFrontCard() { return _cardQueue.TryDequeue(); }

    PlayerAgent& GetCurrPlayer() { return PlayerAgents[static_cast<std::size_t>(currentPlayerIndex)]; }
    const PlayerAgent& GetCurrPlayer() const {
        return PlayerAgents[static_cast<std::size_t>(currentPlayerIndex)];
    }
    std::uint8_t GetNextPlayerIndex() const {
        return FindNextPlayerIndexOf(static_cast<std::uint8_t>(currentPlayerIndex));
    }
    std::uint8_t FindNextPlayerIndexOf(std::uint8_t prev) const {
        return prev < MAX_PLAYER_COUNT - 1 ? static_cast<std::uint8_t>(prev + 1) : 0;
    }
    void SetFirstPlayerIndex(std::uint8_t index) { firstPlayerIndex = index; }
    void MoveToNextPlayer();
    void CalculatePlayersScore();

    // End tests.
    int NonBonusCardCountInPile() const;
    bool IsLastTurn() const { return NonBonusCardCountInPile() < 2; }
    bool IsFinished() const { return NonBonusCardCountInPile() == 0; }
    bool HasKookjin(int playerIndex) const;
    bool IsTimeToAskGoStop() { return GetCurrPlayer().CanFinish(); }
    bool IsThreePPuk() const { return GetCurrPlayer().ppukCount > 2; }

    // Resolution of a turn.
    PlayerSelectCardResult PlayerPutCard(int playerIndex, const ZanpoCard& zanpoCard, int slotIndex,
                                         bool isShaking);
    PlayerSelectCardResult FlipProcess(int playerIndex, TurnResultType resultType);
    PlayerSelectCardResult OnChooseCard(int playerIndex, PlayerSelectCardResult resultType,
                                        std::uint8_t choiceIndex);
    // Plays a bonus card from the hand; false (and nothing changed) when the seat holds no such bonus card.
    bool UseBonusCard(int playerIndex, std::uint8_t cardNumber, PaeType paeType, std::uint8_t position);

    void TakeCardsFromOthers(std::uint8_t peeCount);
    template <typename List>
    static bool IsDdongDoublePee(const List& sameCards);
    PlayerSelectCardResult FlipDeckCard(std::uint8_t cardNumberFromPlayer);
    void AfterFlippedCard(int playerIndex);
    void GiveFloorCardsToPlayer(int playerIndex);
    void SafeAddGiveCard(const ZanpoCard& card);
    bool IsCaptured(const ZanpoCard& card) const;

private:
    void FinishDeal();
};

template <typename List>
bool ZanpoEngine::IsDdongDoublePee(const List& sameCards) {
    if (sameCards.empty() || sameCards[0].number != 10)
        return false;
    const bool peeAmongFirstTwo = sameCards[0].paeType == PaeType::PEE ||
                                  (sameCards.size() > 1 && sameCards[1].paeType == PaeType::PEE);
    if (!peeAmongFirstTwo)
        return false;
    for (const ZanpoCard& card : sameCards) {
        if (card.status == CardStatus::TWO_PEE)
            return true;
    }
    return false;
}

}  // namespace Zanpo::Ingame::Engine
