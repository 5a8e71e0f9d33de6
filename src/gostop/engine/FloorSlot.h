#pragma once

#include <cstdint>

#include "gostop/cards/FixedList.h"
#include "gostop/cards/ZanpoCard.h"

namespace Zanpo::Ingame::Engine {

// One month slot of the centre table. A slot has no month of its own: its month is the number of its
// first card, and an empty slot is free for any month.
class FloorSlot {
public:
    // Four cards of a month and the two bonus cards laid on a ppuk stack.
    static constexpr std::size_t CAPACITY = 8;
    using CardList = FixedList<ZanpoCard, CAPACITY>;

    std::uint8_t slotPosition = 0;
    CardList cards;

    void AddCard(const ZanpoCard& card) { cards.push_back(card); }
    // Removes the card with that identity; false when the slot does not hold it.
    bool remove_card(const ZanpoCard& card) {
        const int index = cards.FindIndex([&](const ZanpoCard& c) { return c.IsSame(card); });
        if (index < 0)
            return false;
        cards.erase_at(static_cast<std::size_t>(index));
        return true;
    }
    bool is_empty() const { return cards.empty(); }
    // Not empty and its first card has that number.
    bool IsSame(std::uint8_t number) const { return !cards.empty() && cards[0].number == number; }
    void Reset() { cards.clear(); }
};

}  // namespace Zanpo::Ingame::Engine
