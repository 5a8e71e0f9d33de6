#pragma once

#include <cstdint>
#include <vector>

#include "engine/Object.h"
#include "gostop/cards/ZanpoCard.h"
#include "table/Hwatoo.h"

namespace Zanpo::Ingame::Client {

// One of the twelve centre slots of the table view: the card views stacked on it, bottom first, and the
// month they share. The rules engine keeps the real table; the board keeps these in step with it.
class VisualFloorSlot {
public:
    static constexpr std::uint8_t kEmptyNumber = 255;

    // 0..11, also the index of the slot's anchor.
    std::uint8_t uiSlotPosition = 0;
    // The slot's month, kEmptyNumber while it holds nothing.
    std::uint8_t cardNumber = kEmptyNumber;
    std::vector<Runtime::Ref<Hwatoo>> cardHwatoos;

    VisualFloorSlot() = default;
    explicit VisualFloorSlot(std::uint8_t position) : uiSlotPosition(position) {}

    // Appends the view; the slot takes the view's month when it was empty or the card is not a bonus card
    // (a bonus card laid on a month keeps that month).
    void AddCard(Hwatoo& hwatoo);
    // Takes the view out; an emptied slot has no month again.
    void RemoveCard(const Hwatoo& hwatoo);
    void Reset();

    int GetCardCount() const { return static_cast<int>(cardHwatoos.size()); }
    // The bottom view, or nullptr.
    Hwatoo* GetFirstCardOrNull() const;
    // The view holding that card (month, kind and position), or nullptr.
    Hwatoo* FindCard(const Engine::ZanpoCard& card) const;
    const std::vector<Runtime::Ref<Hwatoo>>& GetCards() const { return cardHwatoos; }
    bool IsSameCard(std::uint8_t number) const { return cardNumber == number; }
};

}  // namespace Zanpo::Ingame::Client
