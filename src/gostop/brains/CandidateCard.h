#pragma once

#include <cstdint>
#include <optional>

#include "base/EngineRandom.h"
#include "gostop/cards/FixedList.h"
#include "gostop/cards/ZanpoCard.h"
#include "gostop/engine/CardData.h"
#include "gostop/engine/PlayerAgent.h"

namespace Zanpo::Ingame {

// A hand card with its index in the hand it was taken from.
struct CandidateCard {
    Engine::ZanpoCard card;
    int index = -1;

    friend constexpr bool operator==(const CandidateCard& a, const CandidateCard& b) {
        return a.card == b.card && a.index == b.index;
    }
};

// Candidates in hand order; at most one per hand card.
using CandidateList = Engine::FixedList<CandidateCard, Engine::PlayerAgent::HAND_CAPACITY>;
// Candidates that may appear more than once (once per reason they were picked).
using WeightedCandidateList = Engine::FixedList<CandidateCard, 48>;

// A uniformly chosen element from the engine's random source, or none for an empty list (no draw).
template <class List>
std::optional<typename List::value_type> GetRandomOrNone(const List& list) {
    if (list.empty())
        return std::nullopt;
    return list[static_cast<std::size_t>(DEZoveDaz::Util::EngineRandom::Range(0, list.Count()))];
}

// A random hand card with its slot and the shake flag set; the hand must not be empty.
inline Util::CardData RandomHandCard(const Engine::PlayerAgent::HandList& hands) {
    const int index = DEZoveDaz::Util::EngineRandom::Range(0, hands.Count());
    return Util::CardData(hands[static_cast<std::size_t>(index)], index, 1);
}

}  // namespace Zanpo::Ingame
