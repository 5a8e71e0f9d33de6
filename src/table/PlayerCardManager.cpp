/*
 * Keeps a player's captured card views in piles by card type and answers counts and searches over
 * them. Add and Remove both choose the pile from the card the view holds at that moment, so a view
 * must keep its card for as long as it is filed here. The piles hold references that can become
 * empty, which is why searches test each one before reading its card.
 */
#include "table/PlayerCardManager.h"

#include <algorithm>

#include "base/Log.h"

namespace Zanpo::Ingame::Client {

using DEZoveDaz::Util::Log;

PlayerCardManager::PlayerCardManager() {
    // Each type in kPileOrder gets an empty pile at once, so the map has these keys before the
    // first capture.
    for (PaeType type : kPileOrder) {
        floorSlots[type];
    }
}

void PlayerCardManager::Add(Hwatoo& hwatoo) {
    if (!hwatoo.CurCard.has_value()) {
        Log::Error("PlayerCardManager: a card view without a card cannot join the captured piles");
        return;
    }
    // No check for duplicates: a view added twice counts twice, and Remove takes out one entry per
    // call.
    floorSlots[hwatoo.CurCard->paeType].emplace_back(&hwatoo);
}

void PlayerCardManager::Remove(const Hwatoo& hwatoo) {
    if (!hwatoo.CurCard.has_value()) {
        return;
    }
    // Call Remove before Release or any change of the view's card. Without its card the view is
    // ignored here, and with a card of another type the wrong pile is searched, so the old entry
    // would stay.
    const auto it = floorSlots.find(hwatoo.CurCard->paeType);
    if (it == floorSlots.end()) {
        return;
    }
    HwatooList& list = it->second;
    const auto at = std::find_if(list.begin(), list.end(),
                                 [&](const Runtime::Ref<Hwatoo>& r) { return r.Get() == &hwatoo; });
    if (at != list.end()) {
        list.erase(at);
    }
}

int PlayerCardManager::GetCardCount(PaeType paeType) const {
    const auto it = floorSlots.find(paeType);
    return it == floorSlots.end() ? 0 : static_cast<int>(it->second.size());
}

int PlayerCardManager::GetCardCount(PaeType paeType, CardStatus cardStatus) const {
    const auto it = floorSlots.find(paeType);
    if (it == floorSlots.end()) {
        return 0;
    }
    return static_cast<int>(
        std::count_if(it->second.begin(), it->second.end(), [cardStatus](const Runtime::Ref<Hwatoo>& r) {
            const Hwatoo* view = r.Get();
            return view != nullptr && view->CurCard.has_value() && view->CurCard->IsSameStatus(cardStatus);
        }));
}

int PlayerCardManager::GetPeeCount() const {
    const auto pee = floorSlots.find(PaeType::PEE);
    if (pee == floorSlots.end()) {
        return 0;
    }
    int count = static_cast<int>(pee->second.size());
    count += GetCardCount(PaeType::PEE, CardStatus::TWO_PEE);
    // Each card already counted once through the pile size, so a TWO_PEE adds one more and a
    // THREE_PEE two. Seven cards with one of each give 7 + 1 + 2 = 10.
    count += 2 * GetCardCount(PaeType::PEE, CardStatus::THREE_PEE);
    // The KOOKJIN card lies in the YEOL pile, so the size above does not include it; it adds its
    // full 2, making 12 in that example.
    if (GetCardCount(PaeType::YEOL, CardStatus::KOOKJIN) > 0) {
        count += 2;
    }
    return count;
}

Hwatoo* PlayerCardManager::GetCard(const Engine::ZanpoCard& card) const {
    return GetCard(card.number, card.paeType, card.position);
}

Hwatoo* PlayerCardManager::GetCard(std::uint8_t number, PaeType paeType, std::uint8_t position) const {
    const auto it = floorSlots.find(paeType);
    if (it == floorSlots.end()) {
        return nullptr;
    }
    for (const Runtime::Ref<Hwatoo>& r : it->second) {
        Hwatoo* view = r.Get();
        if (view != nullptr && view->CurCard.has_value() &&
            view->CurCard->IsSame(number, paeType, position)) {
            return view;
        }
    }
    return nullptr;
}

Hwatoo* PlayerCardManager::GetCardAt(PaeType paeType, int index) const {
    const HwatooList& list = GetCards(paeType);
    if (index < 0 || index >= static_cast<int>(list.size())) {
        return nullptr;
    }
    // Null is possible for a valid index too, when the view behind the entry no longer exists.
    return list[static_cast<std::size_t>(index)].Get();
}

const PlayerCardManager::HwatooList& PlayerCardManager::GetCards(PaeType paeType) const {
    // Static so that the reference returned for a missing pile stays valid. For an existing pile
    // the caller gets the live list, which changes with Add, Remove and Reset.
    static const HwatooList kEmpty;
    const auto it = floorSlots.find(paeType);
    return it == floorSlots.end() ? kEmpty : it->second;
}

PlayerCardManager::HwatooList PlayerCardManager::GetAllTypeCards() const {
    // A separate list in kPileOrder order, so the caller can go through it while adding or
    // removing views.
    HwatooList all;
    for (PaeType type : kPileOrder) {
        const HwatooList& list = GetCards(type);
        all.insert(all.end(), list.begin(), list.end());
    }
    return all;
}

void PlayerCardManager::Reset() {
    for (auto& [type, list] : floorSlots) {
        // Empties the piles but keeps their keys. The views themselves are not released; that is
        // left to the caller.
        list.clear();
    }
}

}  // namespace Zanpo::Ingame::Client
