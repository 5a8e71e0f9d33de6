#pragma once

#include <cstdint>
#include <vector>

#include "engine/Object.h"
#include "gostop/cards/ZanpoCard.h"
#include "table/Hwatoo.h"

namespace Zanpo::Ingame::Client {

// The card views of one seat's hand in display order. After every re-layout a view's slot is its index,
// and the order follows the rules engine's hand (sorted by month, bomb placeholders last), so a hand
// slot names the same card in both.
class PlayerHandCard {
public:
    std::vector<Runtime::Ref<Hwatoo>> cards;

    void Add(Hwatoo& hwatoo) { cards.emplace_back(&hwatoo); }
    void Reset() { cards.clear(); }
    // Removes the first view holding the same card as the given view (for a view without a card, that very
    // view); logs "Cannot remove the card!" when the hand has none.
    void Remove(const Hwatoo& hwatoo);
    // Removes and returns the first view without a card (a bomb placeholder); nullptr with "Can't
    // BombCard.." when there is none.
    Hwatoo* RemoveBombCard();

    int GetCardCount() const { return static_cast<int>(cards.size()); }
    // That very view lies in this hand.
    bool Contains(const Hwatoo& hwatoo) const;
    // nullptr outside the hand.
    Hwatoo* GetCard(int index) const;
    // A uniformly chosen view (the engine's random source); nullptr for an empty hand.
    Hwatoo* GetCardRandom() const;
    Hwatoo* FindCard(std::uint8_t number, Engine::PaeType paeType, std::uint8_t position) const;
    // Views whose card has that month; placeholders never count.
    int GetSameNumberCount(std::uint8_t number) const;
    // Their cards, in hand order.
    std::vector<Engine::ZanpoCard> GetSameNumberCards(std::uint8_t number) const;
    // By month ascending, views without a card after all others. Cards of one month keep their order, as
    // they do in the engine's hand.
    void SortByNumber();
    // Every view shows what its state says (after the show-opponent-cards switch changed).
    void UpdateCards();
};

}  // namespace Zanpo::Ingame::Client
