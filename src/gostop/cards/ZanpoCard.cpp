/*
 * Turns the card enums and a card's identity into text. A value outside the named enumerators
 * falls past the switch and yields "UNKNOWN" instead of failing.
 */
#include "gostop/cards/ZanpoCard.h"

namespace Zanpo::Ingame::Engine {

const char* ToString(PaeType type) {
    switch (type) {
        case PaeType::PEE:
            return "PEE";
        case PaeType::KWANG:
            return "KWANG";
        case PaeType::TEE:
            return "TEE";
        case PaeType::YEOL:
            return "YEOL";
    }
    return "UNKNOWN";
}

const char* ToString(CardStatus status) {
    switch (status) {
        case CardStatus::NONE:
            return "NONE";
        case CardStatus::GODORI:
            return "GODORI";
        case CardStatus::TWO_PEE:
            return "TWO_PEE";
        case CardStatus::THREE_PEE:
            return "THREE_PEE";
        case CardStatus::CHEONG_DAN:
            return "CHEONG_DAN";
        case CardStatus::HONG_DAN:
            return "HONG_DAN";
        case CardStatus::CHO_DAN:
            return "CHO_DAN";
        case CardStatus::KOOKJIN:
            return "KOOKJIN";
    }
    return "UNKNOWN";
}

std::string ZanpoCard::ToString() const {
    // The Engine:: qualifier is needed because inside this member the plain name ToString finds
    // the member itself and hides the free functions. std::to_string widens the byte fields to
    // int, so month 3 prints as "3".
    return "[Card] Num: " + std::to_string(number) + ", paeType: " + Engine::ToString(paeType) +
           ", position: " + std::to_string(position);
}

}  // namespace Zanpo::Ingame::Engine
