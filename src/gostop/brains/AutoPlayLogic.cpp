/*
 * Picks moves by chance instead of weighing card values. GetCard reads the seat's live hand and
 * the table through the bound engine, gathers the cards that match a month on the table, and lets
 * the shared random source choose among them. The remaining decisions need no engine state, and
 * none of these methods changes the brain.
 */
#include "gostop/brains/AutoPlayLogic.h"

#include "base/EngineRandom.h"

namespace Zanpo::Ingame {

using DEZoveDaz::Util::EngineRandom;
using Engine::ZanpoCard;

AutoPlayLogic::AutoPlayLogic(const Engine::ZanpoEngine& engine) : _engine(&engine) {}

CandidateList AutoPlayLogic::GetCanPutCardList(const HandList& hands,
                                               const Engine::FloorCardManager& centerFloor) const {
    CandidateList list;
    // Keeps the hand slot with each card. A hand of months 3, 5, 3 facing a month 3 gives slots 0
    // and 2, so a doubled month is twice as likely.
    for (int i = 0; i < hands.Count(); ++i) {
        const ZanpoCard& card = hands[static_cast<std::size_t>(i)];
        if (centerFloor.GetSameNumberCardCount(card.number) > 0)
            list.push_back({card, i});
    }
    return list;
}

std::optional<Util::CardData> AutoPlayLogic::GetCard() const {
    const Engine::PlayerAgent& seat = _engine->PlayerAgents[static_cast<std::size_t>(_playerIndex)];
    const HandList& hand = seat.HandCards;
    if (hand.empty()) {
        if (seat.remainBombCount <= 0)
            return std::nullopt;
        return Util::CardData(std::nullopt, -1, 0);
    }
    const CandidateList candidates = GetCanPutCardList(hand, _engine->floorManager);
    // An empty candidate list makes no draw, so a non-empty hand costs exactly one draw either
    // way.
    if (const std::optional<CandidateCard> pick = GetRandomOrNone(candidates))
        return Util::CardData(pick->card, pick->index, 1);
    return GetRandomCard(hand);
}

UI::Popup::ChoiceCardData AutoPlayLogic::GetChoiceCard(std::span<const ZanpoCard> targetCardsToChoice) const {
    return UI::Popup::ChoiceCardData(EngineRandom::Range(0, static_cast<int>(targetCardsToChoice.size())));
}

UI::Popup::KookjinData AutoPlayLogic::GetChoiceKookjin() const {
    return UI::Popup::KookjinData{};
}

UI::Popup::GoAndStopData AutoPlayLogic::GetGoAndStop(const Network::Player&) const {
    return UI::Popup::GoAndStopData{};
}

}  // namespace Zanpo::Ingame
