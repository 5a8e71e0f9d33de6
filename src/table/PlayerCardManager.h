#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/Object.h"
#include "gostop/cards/ZanpoCard.h"
#include "table/Hwatoo.h"

namespace Zanpo::Ingame::Client {

// The card views of one seat's captured piles, one list per card kind. The match controller makes one
// per seat and hands the pair to the board and to the turn manager; both change them.
class PlayerCardManager {
public:
    using PaeType = Engine::PaeType;
    using CardStatus = Engine::CardStatus;
    using HwatooList = std::vector<Runtime::Ref<Hwatoo>>;

    // The order in which GetAllTypeCards walks the piles.
    static constexpr std::array<PaeType, 4> kPileOrder{PaeType::KWANG, PaeType::TEE, PaeType::YEOL,
                                                       PaeType::PEE};

    std::map<PaeType, HwatooList> floorSlots;

    PlayerCardManager();

    // Into / out of the list of the view's current card kind: a card that changes its kind is removed
    // before the change and added after it. A view without a card is refused (logged).
    void Add(Hwatoo& hwatoo);
    void Remove(const Hwatoo& hwatoo);

    int GetCardCount(PaeType paeType) const;
    int GetCardCount(PaeType paeType, CardStatus cardStatus) const;
    // The pee value of the pile for the bak warnings: a pee counts 1, a double pee 2, a triple pee 3, and a
    // kookjin still among the animals 2.
    int GetPeeCount() const;

    Hwatoo* GetCard(const Engine::ZanpoCard& card) const;
    Hwatoo* GetCard(std::uint8_t number, PaeType paeType, std::uint8_t position) const;
    // nullptr outside the pile.
    Hwatoo* GetCardAt(PaeType paeType, int index) const;
    const HwatooList& GetCards(PaeType paeType) const;
    // A new list of every view, kinds in the order KWANG, TEE, YEOL, PEE.
    HwatooList GetAllTypeCards() const;
    void Reset();
};

}  // namespace Zanpo::Ingame::Client
