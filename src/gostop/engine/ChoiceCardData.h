#pragma once

namespace Zanpo::UI::Popup {

// The answer of a choice between two cards: an index into the offered cards.
struct ChoiceCardData {
    int slotIndex = 0;

    ChoiceCardData() = default;
    explicit ChoiceCardData(int index) : slotIndex(index) {}
};

}  // namespace Zanpo::UI::Popup
