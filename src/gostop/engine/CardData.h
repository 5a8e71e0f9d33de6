#pragma once

#include <cstdint>
#include <optional>

#include "gostop/cards/ZanpoCard.h"

namespace Zanpo::Util {

// The answer of a card pick: a hand card with its slot, or no card (slot -1) for a bomb turn.
struct CardData {
    std::optional<Ingame::Engine::ZanpoCard> zanpoCard;
    int slot = -1;
    // 1 asks the engine to shake when the rules allow it.
    std::uint8_t isShaking = 0;

    CardData() = default;
    CardData(std::optional<Ingame::Engine::ZanpoCard> card, int cardSlot, std::uint8_t shaking)
        : zanpoCard(card), slot(cardSlot), isShaking(shaking) {}
};

}  // namespace Zanpo::Util
