/*
 * Gives the names of the engine's turn phases, flip causes, answers and card events as text. The
 * functions are overloads chosen by enum type, spread over two namespaces, and share no state.
 * They return string literals, so the caller may keep the pointer and must not free it.
 */
#include "gostop/engine/EngineTypes.h"

namespace Zanpo::Ingame::Engine {

const char* ToString(TurnState state) {
    switch (state) {
        case TurnState::TurnStart:
            return "TurnStart";
        case TurnState::PutCard:
            return "PutCard";
        case TurnState::FlipCard:
            return "FlipCard";
        case TurnState::TurnEnd:
            return "TurnEnd";
    }
    // The fallback here is spelled "Unknown", while the Network overloads below use "UNKNOWN", so
    // text matching must tell them apart.
    return "Unknown";
}

}  // namespace Zanpo::Ingame::Engine

namespace Zanpo::Ingame::Network {

const char* ToString(TurnResultType type) {
    switch (type) {
        case TurnResultType::RESULT_OF_NORMAL_CARD:
            return "RESULT_OF_NORMAL_CARD";
        case TurnResultType::RESULT_OF_BOMB_CARD:
            return "RESULT_OF_BOMB_CARD";
    }
    // Reached when the value matches no enumerator, for instance an integer cast to the enum.
    return "UNKNOWN";
}

// The switch has no default, which lets a compiler with switch warnings point at an enumerator
// added without a name.
const char* ToString(PlayerSelectCardResult result) {
    switch (result) {
        case PlayerSelectCardResult::COMPLETED:
            return "COMPLETED";
        case PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_PLAYER:
            return "CHOICE_ONE_CARD_FROM_PLAYER";
        case PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_DECK:
            return "CHOICE_ONE_CARD_FROM_DECK";
        case PlayerSelectCardResult::ERROR_INVALID_CARD:
            return "ERROR_INVALID_CARD";
        case PlayerSelectCardResult::BONUS_CARD:
            return "BONUS_CARD";
    }
    return "UNKNOWN";
}

// A new event needs its own case here, or its text becomes "UNKNOWN".
const char* ToString(CardEventType type) {
    switch (type) {
        case CardEventType::NONE:
            return "NONE";
        case CardEventType::KISS:
            return "KISS";
        case CardEventType::PPUK:
            return "PPUK";
        case CardEventType::PPUK_FIRST:
            return "PPUK_FIRST";
        case CardEventType::DDADAK:
            return "DDADAK";
        case CardEventType::DDADAK_FIRST:
            return "DDADAK_FIRST";
        case CardEventType::BOMB:
            return "BOMB";
        case CardEventType::CLEAN:
            return "CLEAN";
        case CardEventType::EAT_PPUK:
            return "EAT_PPUK";
        case CardEventType::SELF_EAT_PPUK:
            return "SELF_EAT_PPUK";
        case CardEventType::SHAKING:
            return "SHAKING";
    }
    return "UNKNOWN";
}

}  // namespace Zanpo::Ingame::Network
