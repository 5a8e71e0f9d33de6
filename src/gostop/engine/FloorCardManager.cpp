/*
 * Keeps the cards of the centre table in slots and finds the slot of a month through a small
 * index. Dealt cards wait in the staging list until popBonusCards takes the bonus cards out and
 * RefreshFloorCards lays the rest out through PutOnCard. The index depends only on the first card
 * of each slot, so PutOnCard and RemoveCard rebuild it just when a first card appears, changes or
 * goes.
 */
#include "gostop/engine/FloorCardManager.h"

#include "base/Log.h"

namespace Zanpo::Ingame::Engine {

using DEZoveDaz::Util::Log;

FloorCardManager::FloorCardManager() {
    for (int i = 0; i < SLOT_COUNT; ++i)
        slots_[static_cast<std::size_t>(i)].slotPosition = static_cast<std::uint8_t>(i);
    IndexSlots();
}

void FloorCardManager::Reset() {
    _beginCards.clear();
    for (FloorSlot& slot : slots_)
        slot.Reset();
    IndexSlots();
}

void FloorCardManager::IndexSlots() {
    slotOfNumber_.fill(NO_SLOT);
    // From the last slot to the first, so that the first slot of a number stays.
    for (int i = SLOT_COUNT - 1; i >= 0; --i) {
        const FloorSlot& slot = slots_[static_cast<std::size_t>(i)];
        if (!slot.is_empty() && slot.cards[0].number < INDEXED_NUMBERS)
            slotOfNumber_[slot.cards[0].number] = static_cast<std::uint8_t>(i);
    }
}

int FloorCardManager::ScanForSlot(std::uint8_t cardNumber) const {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (slots_[static_cast<std::size_t>(i)].IsSame(cardNumber))
            return i;
    }
    return -1;
}

int FloorCardManager::FindEmptySlotIndex() const {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (slots_[static_cast<std::size_t>(i)].is_empty())
            return i;
    }
    return -1;
}

FloorCardManager::BonusList FloorCardManager::popBonusCards() {
    BonusList bonus;
    StagingList rest;
    for (const ZanpoCard& card : _beginCards) {
        if (card.IsBonusCard()) {
            bonus.push_back(card);
        } else {
            rest.push_back(card);
        }
    }
    // Bonus cards must leave before RefreshFloorCards runs, since a staged one would open a slot
    // of its own under number 13.
    _beginCards = rest;
    return bonus;
}

void FloorCardManager::RefreshFloorCards() {
    for (const ZanpoCard& card : _beginCards)
        PutOnCard(card, ZanpoCard::NO_NUMBER);
    _beginCards.clear();
}

int FloorCardManager::CardCount() const {
    int count = 0;
    for (const FloorSlot& slot : slots_)
        count += slot.cards.Count();
    return count;
}

bool FloorCardManager::PutOnCard(const ZanpoCard& card, std::uint8_t forceNumber) {
    // A bonus card (13) put with forceNumber 4 joins the slot of month 4, whose first card, and so
    // its month, stays the same.
    const std::uint8_t number = forceNumber == ZanpoCard::NO_NUMBER ? card.number : forceNumber;
    int index = FindSlotIndex(number);
    if (index < 0)
        index = FindEmptySlotIndex();
    if (index < 0) {
        Log::Error("No free floor slot for the card: " + card.ToString());
        return false;
    }
    FloorSlot& slot = slots_[static_cast<std::size_t>(index)];
    slot.AddCard(card);
    // A count of 1 means the card opened an empty slot; a later card goes behind the first and
    // leaves the index right.
    if (slot.cards.Count() == 1)
        IndexSlots();
    return true;
}

bool FloorCardManager::RemoveCard(const ZanpoCard& card) {
    const int own = FindSlotIndex(card.number);
    const auto removeFrom = [&](FloorSlot& slot) {
        // Copied, not referenced, because the removal may put another card at the front and the
        // comparison below needs the old one.
        const ZanpoCard first = slot.cards[0];
        if (!slot.remove_card(card))
            return false;
        if (slot.is_empty() || !slot.cards[0].IsSame(first))
            IndexSlots();
        return true;
    };
    if (own >= 0 && removeFrom(slots_[static_cast<std::size_t>(own)]))
        return true;
    // Only a bonus card lies on another month's slot (laid on a ppuk stack).
    if (!card.IsBonusCard())
        return false;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        FloorSlot& slot = slots_[static_cast<std::size_t>(i)];
        // The empty check must come before removeFrom, which reads the slot's first card.
        if (i != own && !slot.is_empty() && removeFrom(slot))
            return true;
    }
    return false;
}

bool FloorCardManager::IsEmpty() const {
    for (const FloorSlot& slot : slots_) {
        if (!slot.is_empty())
            return false;
    }
    return true;
}

}  // namespace Zanpo::Ingame::Engine
