#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "gostop/cards/ZanpoCard.h"
#include "gostop/engine/FloorCardManager.h"
#include "gostop/engine/PlayerAgent.h"

namespace Zanpo::Ingame {

// What a brain keeps of the deal: the dealt table cards and its own seat's dealt hand, in deal order.
class DealtCards {
public:
    using HandList = Engine::PlayerAgent::HandList;

    void Reset() {
        hand_.clear();
        floor_.Reset();
    }
    void Keep(std::span<const Engine::ZanpoCard> floorCards,
              const std::array<std::span<const Engine::ZanpoCard>, 2>& playerCards, int seat) {
        for (const Engine::ZanpoCard& card : floorCards)
            floor_.PutOnCard(card, Engine::ZanpoCard::NO_NUMBER);
        for (const Engine::ZanpoCard& card : playerCards[static_cast<std::size_t>(seat)])
            hand_.push_back(card);
    }

    const HandList& Hand() const { return hand_; }
    const Engine::FloorCardManager& Floor() const { return floor_; }

private:
    HandList hand_;
    Engine::FloorCardManager floor_;
};

}  // namespace Zanpo::Ingame
