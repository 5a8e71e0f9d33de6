/*
 * Keeps a stack of card views together with the month the stack stands for. Adding a view may set
 * the month, removing the last one clears it, and lookups walk the stack from the bottom.
 */
#include "table/VisualFloorSlot.h"

#include <algorithm>

namespace Zanpo::Ingame::Client {

void VisualFloorSlot::AddCard(Hwatoo& hwatoo) {
    cardHwatoos.emplace_back(&hwatoo);
    // A bonus card gives its number only to a slot without a month, and a normal card added later
    // replaces that number.
    if (hwatoo.CurCard.has_value() && (cardNumber == kEmptyNumber || !hwatoo.CurCard->IsBonusCard())) {
        cardNumber = hwatoo.CurCard->number;
    }
}

void VisualFloorSlot::RemoveCard(const Hwatoo& hwatoo) {
    // Lost references go out in the same pass, so they cannot keep a slot occupied and its month
    // set.
    std::erase_if(cardHwatoos,
                  [&](const Runtime::Ref<Hwatoo>& r) { return r.Get() == &hwatoo || r.IsNone(); });
    if (cardHwatoos.empty()) {
        cardNumber = kEmptyNumber;
    }
}

void VisualFloorSlot::Reset() {
    cardNumber = kEmptyNumber;
    cardHwatoos.clear();
}

Hwatoo* VisualFloorSlot::GetFirstCardOrNull() const {
    return cardHwatoos.empty() ? nullptr : cardHwatoos.front().Get();
}

Hwatoo* VisualFloorSlot::FindCard(const Engine::ZanpoCard& card) const {
    for (const Runtime::Ref<Hwatoo>& r : cardHwatoos) {
        Hwatoo* view = r.Get();
        if (view != nullptr && view->CurCard.has_value() && view->CurCard->IsSame(card)) {
            return view;
        }
    }
    return nullptr;
}

}  // namespace Zanpo::Ingame::Client
