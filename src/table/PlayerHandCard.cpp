/*
 * Keeps one seat's hand as an ordered list of view references and answers lookups by identity, by
 * card and by month. A view without a card stands for a bomb placeholder: lookups by card or month
 * skip it, RemoveBombCard picks it out and sorting puts it last. Removing or sorting shifts
 * indices, so the slot stored in a view is stale until the hand is laid out again.
 */
#include "table/PlayerHandCard.h"

#include <algorithm>

#include "base/EngineRandom.h"
#include "base/Log.h"

namespace Zanpo::Ingame::Client {

using DEZoveDaz::Util::Log;

bool PlayerHandCard::Contains(const Hwatoo& hwatoo) const {
    return std::any_of(cards.begin(), cards.end(),
                       [&](const Runtime::Ref<Hwatoo>& r) { return r.Get() == &hwatoo; });
}

void PlayerHandCard::Remove(const Hwatoo& hwatoo) {
    const auto it = std::find_if(cards.begin(), cards.end(), [&](const Runtime::Ref<Hwatoo>& r) {
        const Hwatoo* view = r.Get();
        if (view == nullptr) {
            return false;
        }
        // A placeholder has no card to compare, so identity is the only way to pick the right one
        // when the hand holds several.
        if (!hwatoo.CurCard.has_value()) {
            return view == &hwatoo;
        }
        // Cards are compared by value, so a different view that shows the same card matches as
        // well.
        return view->CurCard.has_value() && view->CurCard->IsSame(*hwatoo.CurCard);
    });
    if (it == cards.end()) {
        Log::Error("Cannot remove the card!");
        return;
    }
    cards.erase(it);
}

Hwatoo* PlayerHandCard::RemoveBombCard() {
    const auto it = std::find_if(cards.begin(), cards.end(), [](const Runtime::Ref<Hwatoo>& r) {
        const Hwatoo* view = r.Get();
        return view != nullptr && !view->CurCard.has_value();
    });
    if (it == cards.end()) {
        Log::Warning("Can't BombCard..");
        return nullptr;
    }
    // The view is read before the erase, because erasing invalidates the iterator.
    Hwatoo* view = it->Get();
    cards.erase(it);
    return view;
}

Hwatoo* PlayerHandCard::GetCard(int index) const {
    if (index < 0 || index >= GetCardCount()) {
        return nullptr;
    }
    return cards[static_cast<std::size_t>(index)].Get();
}

Hwatoo* PlayerHandCard::GetCardRandom() const {
    if (cards.empty()) {
        return nullptr;
    }
    // GetCard checks the index again, and a reference whose view is gone still comes back as null,
    // so callers must test the result.
    return GetCard(DEZoveDaz::Util::EngineRandom::Range(0, GetCardCount()));
}

Hwatoo* PlayerHandCard::FindCard(std::uint8_t number, Engine::PaeType paeType, std::uint8_t position) const {
    for (const Runtime::Ref<Hwatoo>& r : cards) {
        Hwatoo* view = r.Get();
        if (view != nullptr && view->CurCard.has_value() &&
            view->CurCard->IsSame(number, paeType, position)) {
            return view;
        }
    }
    return nullptr;
}

int PlayerHandCard::GetSameNumberCount(std::uint8_t number) const {
    return static_cast<int>(
        std::count_if(cards.begin(), cards.end(), [number](const Runtime::Ref<Hwatoo>& r) {
            const Hwatoo* view = r.Get();
            return view != nullptr && view->CurCard.has_value() && view->CurCard->IsSameNumber(number);
        }));
}

std::vector<Engine::ZanpoCard> PlayerHandCard::GetSameNumberCards(std::uint8_t number) const {
    std::vector<Engine::ZanpoCard> same;
    for (const Runtime::Ref<Hwatoo>& r : cards) {
        const Hwatoo* view = r.Get();
        if (view != nullptr && view->CurCard.has_value() && view->CurCard->IsSameNumber(number)) {
            same.push_back(*view->CurCard);
        }
    }
    return same;
}

void PlayerHandCard::SortByNumber() {
    std::stable_sort(cards.begin(), cards.end(),
                     [](const Runtime::Ref<Hwatoo>& a, const Runtime::Ref<Hwatoo>& b) {
                         const Hwatoo* x = a.Get();
                         const Hwatoo* y = b.Get();
                         // Placeholders and lost references share the key 1000, so they tie with
                         // each other and keep their order. Months 3, none, 1 become 1, 3, none.
                         const int kx = x != nullptr && x->CurCard.has_value() ? x->CurCard->number : 1000;
                         const int ky = y != nullptr && y->CurCard.has_value() ? y->CurCard->number : 1000;
                         return kx < ky;
                     });
}

void PlayerHandCard::UpdateCards() {
    for (const Runtime::Ref<Hwatoo>& r : cards) {
        if (Hwatoo* view = r.Get()) {
            view->UpdateCard();
        }
    }
}

}  // namespace Zanpo::Ingame::Client
