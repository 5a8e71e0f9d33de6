#include "gostop/engine/FloorCardManager.h"

#include "base/Log.h"

namespace Zanpo::Ingame::Engine {

using DEZoveDaz::Util::Log;

FloorCardManager::FloorCardManager() {
    for (int i = 0; i < SLOT_COUNT; ++i)
        slots[static_cast<std::size_t>(i)].slotPosition = static_cast<std::uint8_t>(i);
}

void FloorCardManager::Reset() {
    _beginCards.clear();
    for (FloorSlot& slot : slots)
        slot.Reset();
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
    for (const FloorSlot& slot : slots)
        count += slot.cards.Count();
    return count;
}

FloorSlot* FloorCardManager::FindSlot(std::uint8_t cardNumber) {
    for (FloorSlot& slot : slots) {
        if (slot.IsSame(cardNumber))
            return &slot;
    }
    return nullptr;
}

const FloorSlot* FloorCardManager::FindSlot(std::uint8_t cardNumber) const {
    for (const FloorSlot& slot : slots) {
        if (slot.IsSame(cardNumber))
            return &slot;
    }
    return nullptr;
}

FloorSlot* FloorCardManager::FindEmptySlotOrNull() {
    for (FloorSlot& slot : slots) {
        if (slot.is_empty())
            return &slot;
    }
    return nullptr;
}

bool FloorCardManager::PutOnCard(const ZanpoCard& card, std::uint8_t forceNumber) {
    const std::uint8_t number = forceNumber == ZanpoCard::NO_NUMBER ? card.number : forceNumber;
    FloorSlot* slot = FindSlot(number);
    if (slot == nullptr)
        slot = FindEmptySlotOrNull();
    if (slot == nullptr) {
        Log::Error("No free floor slot for the card: " + card.ToString());
        return false;
    }
    slot->AddCard(card);
    return true;
}

bool FloorCardManager::RemoveCard(const ZanpoCard& card) {
    FloorSlot* own = FindSlot(card.number);
    if (own && own->remove_card(card))
        return true;
    // Only a bonus card lies on another month's slot (laid on a ppuk stack).
    if (!card.IsBonusCard())
        return false;
    for (FloorSlot& slot : slots) {
        if (&slot != own && slot.remove_card(card))
            return true;
    }
    return false;
}

const FloorSlot::CardList* FloorCardManager::GetCards(std::uint8_t number) const {
    const FloorSlot* slot = FindSlot(number);
    return slot ? &slot->cards : nullptr;
}

int FloorCardManager::GetSameNumberCardCount(std::uint8_t number) const {
    const FloorSlot* slot = FindSlot(number);
    return slot ? slot->cards.Count() : 0;
}

bool FloorCardManager::IsEmpty() const {
    for (const FloorSlot& slot : slots) {
        if (!slot.is_empty())
            return false;
    }
    return true;
}

}  // namespace Zanpo::Ingame::Engine
