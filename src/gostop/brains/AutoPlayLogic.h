#pragma once

#include <array>
#include <optional>
#include <span>

#include "gostop/brains/CandidateCard.h"
#include "gostop/brains/DealtCards.h"
#include "gostop/engine/CardData.h"
#include "gostop/engine/ChoiceCardData.h"
#include "gostop/engine/FloorCardManager.h"
#include "gostop/engine/GoAndStopData.h"
#include "gostop/engine/KookjinData.h"
#include "gostop/engine/Player.h"
#include "gostop/engine/ZanpoEngine.h"

namespace Zanpo::Ingame {

// The auto-play brain of the user's seat (seat 0): a random capturing card, else a random hand card (both
// with the shake flag), a random choice, never the kookjin as a double pee, and always stop. It plays the
// user's seat while auto play runs and inside the outcome simulator. A value, like the opponent brains.
class AutoPlayLogic {
public:
    using HandList = Engine::PlayerAgent::HandList;

    explicit AutoPlayLogic(const Engine::ZanpoEngine& engine);

    void SetEngineAndPlayer(const Engine::ZanpoEngine& engine) { _engine = &engine; }
    void Init() {}
    void Reset() { _dealt.Reset(); }
    void DistributeCards(std::span<const Engine::ZanpoCard> floorCards,
                         const std::array<std::span<const Engine::ZanpoCard>, 2>& playerCards) {
        _dealt.Keep(floorCards, playerCards, _playerIndex);
    }

    // A hand card, or a bomb turn only once the hand is empty; none with an empty hand and no bomb turn.
    std::optional<Util::CardData> GetCard() const;
    UI::Popup::ChoiceCardData GetChoiceCard(std::span<const Engine::ZanpoCard> targetCardsToChoice) const;
    UI::Popup::KookjinData GetChoiceKookjin() const;
    UI::Popup::GoAndStopData GetGoAndStop(const Network::Player& otherPlayer) const;

    // Every hand card whose month lies on the table (no split of bombable months).
    CandidateList GetCanPutCardList(const HandList& hands, const Engine::FloorCardManager& centerFloor) const;
    Util::CardData GetRandomCard(const HandList& hands) const { return RandomHandCard(hands); }

    int PlayerIndex() const { return _playerIndex; }
    const HandList& DealtHandCards() const { return _dealt.Hand(); }
    const Engine::FloorCardManager& DealtFloorCards() const { return _dealt.Floor(); }

private:
    DealtCards _dealt;
    int _playerIndex = 0;
    const Engine::ZanpoEngine* _engine;
};

}  // namespace Zanpo::Ingame
