/*
 * Answers the engine's questions for a seat without any strategy. FirstLegalPolicy gives fixed
 * answers, while RandomPolicy draws each answer from its own random_ stream, so the number and
 * order of draws decide how a seeded game replays. Both read the seat's hand and bomb count from a
 * const engine and leave applying the answer to the caller.
 */
#include "gostop/engine/SelfPlayPolicies.h"

#include "gostop/engine/ZanpoEngine.h"

namespace Zanpo::Ingame {

namespace {

const Engine::PlayerAgent& SeatAgent(const Engine::ZanpoEngine& engine, int seat) {
    return engine.PlayerAgents[static_cast<std::size_t>(seat)];
}

// A bomb turn names no card and uses index -1, so it cannot be mistaken for hand slot 0.
Util::CardData BombTurn() {
    return Util::CardData(std::nullopt, -1, 0);
}

}  // namespace

std::optional<Util::CardData> FirstLegalPolicy::GetCard(const Engine::ZanpoEngine& engine, int seat) {
    const Engine::PlayerAgent& agent = SeatAgent(engine, seat);
    if (!agent.HandCards.empty())
        return Util::CardData(agent.HandCards[0], 0, 0);
    if (agent.remainBombCount > 0)
        return BombTurn();
    return std::nullopt;
}

UI::Popup::ChoiceCardData FirstLegalPolicy::GetChoiceCard(const Engine::ZanpoEngine&, int,
                                                          std::span<const Engine::ZanpoCard>) {
    return UI::Popup::ChoiceCardData(0);
}

UI::Popup::KookjinData FirstLegalPolicy::GetChoiceKookjin(const Engine::ZanpoEngine&, int) {
    return {};
}

UI::Popup::GoAndStopData FirstLegalPolicy::GetGoAndStop(const Engine::ZanpoEngine&, int) {
    return {};
}

std::optional<Util::CardData> RandomPolicy::GetCard(const Engine::ZanpoEngine& engine, int seat) {
    const Engine::PlayerAgent& agent = SeatAgent(engine, seat);
    const int handCount = agent.HandCards.Count();
    // The bomb turn takes the slot just past the hand. With 3 cards and bomb turns left, options
    // is 4: picks 0 to 2 are cards and 3 is the bomb turn.
    const int options = handCount + (agent.remainBombCount > 0 ? 1 : 0);
    if (options == 0)
        return std::nullopt;
    const int pick = random_.Range(0, options);
    if (pick == handCount)
        return BombTurn();
    // Drawn for each hand card, even where a shake is impossible; skipping it there would shift
    // the later draws of a seeded game.
    const std::uint8_t shake = static_cast<std::uint8_t>(random_.Range(0, 2));
    return Util::CardData(agent.HandCards[static_cast<std::size_t>(pick)], pick, shake);
}

UI::Popup::ChoiceCardData RandomPolicy::GetChoiceCard(
    const Engine::ZanpoEngine&, int, std::span<const Engine::ZanpoCard> targetCardsToChoice) {
    return UI::Popup::ChoiceCardData(random_.Range(0, static_cast<int>(targetCardsToChoice.size())));
}

UI::Popup::KookjinData RandomPolicy::GetChoiceKookjin(const Engine::ZanpoEngine&, int) {
    UI::Popup::KookjinData answer;
    answer.isUsingKookjin = random_.Range(0, 2) == 1;
    return answer;
}

UI::Popup::GoAndStopData RandomPolicy::GetGoAndStop(const Engine::ZanpoEngine&, int) {
    UI::Popup::GoAndStopData answer;
    answer.isGo = random_.Range(0, 2) == 1;
    return answer;
}

}  // namespace Zanpo::Ingame
