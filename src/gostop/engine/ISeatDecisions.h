#pragma once

#include <optional>
#include <span>

#include "gostop/cards/ZanpoCard.h"
#include "gostop/engine/CardData.h"
#include "gostop/engine/ChoiceCardData.h"
#include "gostop/engine/GoAndStopData.h"
#include "gostop/engine/KookjinData.h"

namespace Zanpo::Ingame {

namespace Engine {
class ZanpoEngine;
}

// The four decisions of a seat. The game loop asks them; a brain, a scripted test seat or a simple
// self-play policy answers them. The engine is given read-only: a decision never changes the game.
class ISeatDecisions {
public:
    virtual ~ISeatDecisions() = default;
    // A hand card with its slot, a bonus card from the hand, or no card (slot -1) for a bomb turn;
    // none when the seat has nothing to play.
    virtual std::optional<Util::CardData> GetCard(const Engine::ZanpoEngine& engine, int seat) = 0;
    // Which of the offered table cards to take.
    virtual UI::Popup::ChoiceCardData GetChoiceCard(
        const Engine::ZanpoEngine& engine, int seat,
        std::span<const Engine::ZanpoCard> targetCardsToChoice) = 0;
    // Whether the captured kookjin becomes a double pee.
    virtual UI::Popup::KookjinData GetChoiceKookjin(const Engine::ZanpoEngine& engine, int seat) = 0;
    // Go or stop.
    virtual UI::Popup::GoAndStopData GetGoAndStop(const Engine::ZanpoEngine& engine, int seat) = 0;
};

}  // namespace Zanpo::Ingame
