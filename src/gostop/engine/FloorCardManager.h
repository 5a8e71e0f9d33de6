#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "gostop/cards/FixedList.h"
#include "gostop/cards/ZanpoCard.h"
#include "gostop/engine/FloorSlot.h"

namespace Zanpo::Ingame::Engine {

// The centre table: twelve month slots and the staging list of the deal. The slots change only through
// these members, which keep an index of the slot of each card number up to date for the lookups.
class FloorCardManager {
public:
    static constexpr int SLOT_COUNT = 12;
    using StagingList = FixedList<ZanpoCard, 16>;
    using BonusList = FixedList<ZanpoCard, 4>;

    // Table cards dealt but not yet laid out.
    StagingList _beginCards;

    FloorCardManager();

    const std::array<FloorSlot, SLOT_COUNT>& Slots() const { return slots_; }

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
    const FloorSlot* FindSlot(std::uint8_t cardNumber) const {
        const int index = FindSlotIndex(cardNumber);
        return index < 0 ? nullptr : &slots_[static_cast<std::size_t>(index)];
    }

    // Appends the card to the slot of month forceNumber (255: the card's own month), or to the first
    // empty slot when no slot has that month. False (and an error line) when no slot can take it.
    bool PutOnCard(const ZanpoCard& card, std::uint8_t forceNumber = ZanpoCard::NO_NUMBER);
    // Removes the card from whichever slot holds it (a bonus card can lie on another month's slot);
    // false when no slot holds it.
    bool RemoveCard(const ZanpoCard& card);

    // The cards of that month's slot, or none.
    const FloorSlot::CardList* GetCards(std::uint8_t number) const {
        const FloorSlot* slot = FindSlot(number);
        return slot ? &slot->cards : nullptr;
    }
    int GetSameNumberCardCount(std::uint8_t number) const {
        const FloorSlot* slot = FindSlot(number);
        return slot ? slot->cards.Count() : 0;
    }
    bool IsEmpty() const;

private:
    // Card numbers below this are indexed (months 0..11 and the bonus cards' 13); others are looked up.
    static constexpr std::size_t INDEXED_NUMBERS = 16;
    static constexpr std::uint8_t NO_SLOT = 0xff;

    // The index of the slot FindSlot returns, or -1.
    int FindSlotIndex(std::uint8_t cardNumber) const {
        if (cardNumber < INDEXED_NUMBERS) {
            const std::uint8_t index = slotOfNumber_[cardNumber];
            return index == NO_SLOT ? -1 : index;
        }
        return ScanForSlot(cardNumber);
    }
    int ScanForSlot(std::uint8_t cardNumber) const;
    int FindEmptySlotIndex() const;
    // Makes the index anew from the slots' first cards.
    void IndexSlots();

    std::array<FloorSlot, SLOT_COUNT> slots_;
    // For each indexed card number, the first non-empty slot whose first card has it, or NO_SLOT.
    std::array<std::uint8_t, INDEXED_NUMBERS> slotOfNumber_{};
};

}  // namespace Zanpo::Ingame::Engine
