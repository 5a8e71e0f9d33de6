#pragma once

namespace Zanpo::UI::Popup {

// The answer of the kookjin question: true turns the kookjin card into a double pee.
struct KookjinData {
    bool isUsingKookjin = false;
};

}  // namespace Zanpo::UI::Popup
