#pragma once

#include <cstdint>

#include "base/EngineRandom.h"
#include "gostop/engine/ISeatDecisions.h"

namespace Zanpo::Ingame {

// Plays the first card of its hand (a bomb turn once the hand is empty), takes the first offered
// card, keeps the kookjin as an animal and always stops.
class FirstLegalPolicy final : public ISeatDecisions {
public:
    std::optional<Util::CardData> GetCard(const Engine::ZanpoEngine& engine, int seat) override;
    UI::Popup::ChoiceCardData GetChoiceCard(const Engine::ZanpoEngine& engine, int seat,
                                            std::span<const Engine::ZanpoCard> targetCardsToChoice) override;
    UI::Popup::KookjinData GetChoiceKookjin(const Engine::ZanpoEngine& engine, int seat) override;
    UI::Popup::GoAndStopData GetGoAndStop(const Engine::ZanpoEngine& engine, int seat) override;
};

// Plays a random legal card (a bomb turn counts as one more choice while it has bomb turns left), with a
// random shake flag, random choices and kookjin answers, and calls go with probability 1/2. Draws from
// its own seeded stream, so a seeded game replays exactly.
class RandomPolicy final : public ISeatDecisions {
public:
    explicit RandomPolicy(std::uint64_t seed = 0) : random_(seed) {}
    void Seed(std::uint64_t seed) { random_.Seed(seed); }

    std::optional<Util::CardData> GetCard(const Engine::ZanpoEngine& engine, int seat) override;
    UI::Popup::ChoiceCardData GetChoiceCard(const Engine::ZanpoEngine& engine, int seat,
                                            std::span<const Engine::ZanpoCard> targetCardsToChoice) override;
    UI::Popup::KookjinData GetChoiceKookjin(const Engine::ZanpoEngine& engine, int seat) override;
    UI::Popup::GoAndStopData GetGoAndStop(const Engine::ZanpoEngine& engine, int seat) override;

private:
    DEZoveDaz::Util::SeededRandomSource random_;
};

}  // namespace Zanpo::Ingame
