#pragma once

#include <array>
#include <cstdint>

#include "gostop/cards/FixedList.h"
#include "gostop/cards/ZanpoCard.h"
#include "gostop/engine/FloorSlot.h"

namespace Zanpo::Ingame::Engine {

// The centre table: twelve month slots and the staging list of the deal.
class FloorCardManager {
public:
    static constexpr int SLOT_COUNT = 12;
    using StagingList = FixedList<ZanpoCard, 16>;
    using BonusList = FixedList<ZanpoCard, 4>;

    std::array<FloorSlot, SLOT_COUNT> slots;
    // Table cards dealt but not yet laid out.
    StagingList _beginCards;

    FloorCardManager();

    // Empties the staging list and every slot.
    void Reset();

    void PutToBeginCard(const ZanpoCard& card) { _beginCards.push_back(card); }
    // Takes every bonus card out of the staging list, in staging order.
    BonusList popBonusCards();
    // Lays every staged card out by its month, then empties the staging list.
    void RefreshFloorCards();
    // All slots together hold exactly count cards.
    bool ValidateFloorCardCounts(int count) const { return CardCount() == count; }
    int CardCount() const;

    // The first non-empty slot whose first card has that number.
    FloorSlot* FindSlot(std::uint8_t cardNumber);
    const FloorSlot* FindSlot(std::uint8_t cardNumber) const;
    FloorSlot* FindEmptySlotOrNull();

    // Appends the card to the slot of month forceNumber (255: the card's own month), or to the first
    // empty slot when no slot has that month. False (and an error line) when no slot can take it.
    bool PutOnCard(const ZanpoCard& card, std::uint8_t forceNumber = ZanpoCard::NO_NUMBER);
    // Removes the card from whichever slot holds it (a bonus card can lie on another month's slot);
    // false when no slot holds it.
    bool RemoveCard(const ZanpoCard& card);

    // The cards of that month's slot, or none.
    const FloorSlot::CardList* GetCards(std::uint8_t number) const;
    int GetSameNumberCardCount(std::uint8_t number) const;
    bool IsEmpty() const;
};

}  // namespace Zanpo::Ingame::Engine
