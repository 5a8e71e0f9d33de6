#pragma once

// A table position built by placing cards: hands, table slots, captured piles and the pile, with the rest
// of the 50 cards put where the test says.

#include <array>
#include <memory>
#include <vector>

#include "gostop/GostopTestSupport.h"
#include "gostop/engine/Player.h"
#include "gostop/engine/ZanpoEngine.h"

namespace GostopTest {

using Zanpo::Ingame::Engine::PlayerAgent;
using Zanpo::Ingame::Engine::ZanpoEngine;
using Zanpo::Ingame::Network::Player;
using Zanpo::Ingame::Network::PlayerType;

class Position {
public:
    Position() : engine_(std::make_unique<ZanpoEngine>()) {
        engine_->Reset();
        engine_->BindPlayers(players);
        engine_->IsDistributedCard = true;
        engine_->isFirstTurn = false;
        engine_->_totalTurnCount = 4;
    }

    ZanpoEngine& engine() { return *engine_; }
    PlayerAgent& seat(int index) { return engine_->PlayerAgents[static_cast<std::size_t>(index)]; }

    Position& Hand(int s, const std::vector<ZanpoCard>& cards) {
        for (const ZanpoCard& card : cards)
            seat(s).AddCardToHand(Take(card));
        seat(s).SortPlayerHandSlots();
        return *this;
    }
    // Table cards, each laid out by its month.
    Position& Table(const std::vector<ZanpoCard>& cards) {
        for (const ZanpoCard& card : cards)
            engine_->floorManager.PutOnCard(Take(card));
        return *this;
    }
    // A card laid on the slot of another month (a bonus card on a ppuk stack).
    Position& TableOn(const ZanpoCard& card, std::uint8_t month) {
        engine_->floorManager.PutOnCard(Take(card), month);
        return *this;
    }
    Position& Captured(int s, const std::vector<ZanpoCard>& cards) {
        for (const ZanpoCard& card : cards)
            seat(s).AddCardToFloor(Take(card));
        seat(s).CalculateScore();
        return *this;
    }
    // The top cards of the pile, top first.
    Position& Pile(const std::vector<ZanpoCard>& cards) {
        for (const ZanpoCard& card : cards)
            engine_->_cardQueue.Enqueue(Take(card));
        return *this;
    }
    // Every card not yet placed goes under the pile.
    Position& RestToPile() {
        for (const ZanpoCard& card : Rest())
            engine_->_cardQueue.Enqueue(Take(card));
        return *this;
    }
    // Every card not yet placed goes to a seat's captured piles (the pile then holds only what was placed).
    Position& RestCapturedBy(int s) {
        for (const ZanpoCard& card : Rest())
            seat(s).AddCardToFloor(Take(card));
        engine_->CalculatePlayersScore();
        return *this;
    }
    Position& Turn(int s, bool firstTurn = false) {
        engine_->currentPlayerIndex = s;
        engine_->isFirstTurn = firstTurn;
        if (firstTurn)
            engine_->_totalTurnCount = s == engine_->firstPlayerIndex ? 0 : 1;
        return *this;
    }

    // All 50 cards are placed (positions that leave cards out play with fewer).
    bool IsComplete() const { return placed_.size() == 50; }

    std::array<Player, 2> players = {Player(0, PlayerType::HUMAN), Player(1, PlayerType::AI)};

private:
    ZanpoCard Take(const ZanpoCard& card) {
        for (const ZanpoCard& placed : placed_) {
            if (placed.IsSame(card))
                throw std::logic_error("card placed twice: " + card.ToString());
        }
        placed_.push_back(card);
        return card;
    }
    std::vector<ZanpoCard> Rest() const {
        std::vector<ZanpoCard> rest;
        for (const ZanpoCard& card : GenerationOrder()) {
            bool isPlaced = false;
            for (const ZanpoCard& placed : placed_)
                isPlaced = isPlaced || placed.IsSame(card);
            if (!isPlaced)
                rest.push_back(card);
        }
        return rest;
    }

    std::unique_ptr<ZanpoEngine> engine_;
    std::vector<ZanpoCard> placed_;
};

// The cards of a table slot of a month, or "".
inline std::string SlotOf(const ZanpoEngine& engine, std::uint8_t month) {
    const auto* cards = engine.floorManager.GetCards(month);
    return cards ? Text(*cards) : "";
}

inline std::string Stolen(const ZanpoEngine& engine, int from) {
    const auto* list = engine.other_cards_to_player.Find(from);
    return list ? Text(*list) : "";
}

inline int StolenCount(const ZanpoEngine& engine, int from) {
    const auto* list = engine.other_cards_to_player.Find(from);
    return list ? list->Count() : 0;
}

}  // namespace GostopTest
