#pragma once

#include <cstdint>

namespace Zanpo::Ingame::Engine {

// Phase of the current turn.
enum class TurnState : std::int32_t {
    TurnStart = 0,
    PutCard = 1,
    FlipCard = 2,
    TurnEnd = 3,
};

const char* ToString(TurnState state);

}  // namespace Zanpo::Ingame::Engine

namespace Zanpo::Ingame::Network {

// Cause of the current flip.
enum class TurnResultType : std::int32_t {
    // A hand card was played before the flip.
    RESULT_OF_NORMAL_CARD = 0,
    // A bomb turn: the seat flips without playing.
    RESULT_OF_BOMB_CARD = 1,
};

// Answer of a play, a flip or a choice.
enum class PlayerSelectCardResult : std::uint8_t {
    COMPLETED = 0,
    // The played card matches two table cards: the seat picks one.
    CHOICE_ONE_CARD_FROM_PLAYER = 1,
    // The flipped card matches two table cards.
    CHOICE_ONE_CARD_FROM_DECK = 2,
    ERROR_INVALID_CARD = 3,
    // The flipped card was a bonus card: flip again.
    BONUS_CARD = 4,
};

enum class CardEventType : std::uint8_t {
    NONE = 0,
    KISS = 1,
    PPUK = 2,
    PPUK_FIRST = 3,
    DDADAK = 4,
    DDADAK_FIRST = 5,
    BOMB = 6,
    CLEAN = 7,
    EAT_PPUK = 8,
    SELF_EAT_PPUK = 9,
    SHAKING = 10,
};

const char* ToString(TurnResultType type);
const char* ToString(PlayerSelectCardResult result);
const char* ToString(CardEventType type);

}  // namespace Zanpo::Ingame::Network
