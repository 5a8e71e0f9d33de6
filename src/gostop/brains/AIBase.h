#pragma once

#include <optional>
#include <span>

#include "gostop/brains/CandidateCard.h"
#include "gostop/brains/DealtCards.h"
#include "gostop/brains/LevelRules.h"
#include "gostop/brains/ReasoningLines.h"
#include "gostop/cards/AllCardGenerateManager.h"
#include "gostop/cards/FixedList.h"
#include "gostop/cards/ZanpoCard.h"
#include "gostop/engine/CardData.h"
#include "gostop/engine/ChoiceCardData.h"
#include "gostop/engine/FloorCardManager.h"
#include "gostop/engine/GoAndStopData.h"
#include "gostop/engine/KookjinData.h"
#include "gostop/engine/Player.h"
#include "gostop/engine/PlayerAgent.h"
#include "gostop/engine/ZanpoEngine.h"
#include "records/AIDifficulty.h"
#include "records/Money.h"

namespace Zanpo::Ingame {

class BrainCopy;

// The common base of the computer opponent's brains: the hand analysis, the card valuations, the go/stop
// inputs and the four decisions, played by the rules of the brain's level (LevelRules). A brain only reads
// the engine it is bound to (its own seat's live hand and piles, the other seat's piles, the centre table)
// and builds answer records; it never changes the game. Every random choice draws from the engine's shared
// random source.
//
// A brain is a value: copying it copies its state; the copy still points at the same engine, seats and card
// set until SetEngineAndPlayer and SetUserPlayer point it at others (the outcome simulator does so).
class AIBase {
public:
    using HandList = Engine::PlayerAgent::HandList;
    using StatusList = Engine::PlayerAgent::StatusList;
    using HighValueList = Engine::FixedList<Engine::ZanpoCard, 8>;

    virtual ~AIBase() = default;
    AIBase(const AIBase&) = default;
    AIBase& operator=(const AIBase&) = default;

    virtual AIDifficulty GetDifficulty() const = 0;

    // The card to play: a hand card with its slot and shake flag, no card with slot -1 for a bomb turn, or
    // none when the brain has nothing to play. An empty hand takes a bomb turn while any remain, else
    // answers none ("AI HAND BURN!!"); test mode answers the test-mode pick; any other hand is played by the
    // level's rules.
    std::optional<Util::CardData> GetCard();
    // The index of the offered card to take.
    UI::Popup::ChoiceCardData GetChoiceCard(std::span<const Engine::ZanpoCard> targetCardsToChoice) const;
    // Whether the captured kookjin becomes a double pee.
    UI::Popup::KookjinData GetChoiceKookjin() const;
    // Go or stop: totalMoney is what the game is worth if the brain stops now, aiMoney the brain's seat's
    // money and loserMoney the other seat's money.
    UI::Popup::GoAndStopData GetGoAndStop(const Network::Player& otherPlayer, const Data::Money& totalMoney,
                                          const Data::Money& aiMoney, const Data::Money& loserMoney);

    // Copies this brain into the storage of its level and returns the copy.
    virtual AIBase* CopyTo(BrainCopy& storage) const = 0;

    // Points the brain at another engine and its own seat in it (the seat's index becomes the brain's).
    void SetEngineAndPlayer(const Engine::ZanpoEngine& engine, const Network::Player& aiPlayer);
    // Points the brain at the other seat.
    void SetUserPlayer(const Network::Player& userPlayer) { _userPlayer = &userPlayer; }
    void Init(bool isTestMode) { _isTestMode = isTestMode; }
    void Reset() { _dealt.Reset(); }
    // The dealt table cards and both seats' dealt hands, in deal order (kept, read by no decision).
    void DistributeCards(std::span<const Engine::ZanpoCard> floorCards,
                         const std::array<std::span<const Engine::ZanpoCard>, 2>& playerCards);
    // Whether GetGoAndStop puts its reasoning lines into the answer record (a copy of them costs an
    // allocation; the outcome simulator reads no answer's lines and turns this off in its copies).
    void SetWriteLogArray(bool write) { _isWriteLogArray = write; }

    int PlayerIndex() const { return _playerIndex; }
    bool IsTestMode() const { return _isTestMode; }
    const ReasoningLines& LogTextList() const { return _logTextList; }
    const HandList& DealtHandCards() const { return _dealt.Hand(); }
    const Engine::FloorCardManager& DealtFloorCards() const { return _dealt.Floor(); }
    const HighValueList& HighValueCards() const { return _highValueCards; }

    // ---- hand analysis ----
    // Capture candidates (a hand card whose month lies on the table); the cards of a month that could be
    // bombed (at most two on the table, four of the month with the hand) go to boomCardList instead, and a
    // month held whole in the hand goes to neither.
    CandidateList GetCanPutCardList(const HandList& hands, const Engine::FloorCardManager& centerFloor,
                                    CandidateList& boomCardList) const;
    // Hand cards whose month lies as a ppuk stack (more than two cards) on the table.
    CandidateList GetEatPpukCardList(const HandList& hands,
                                     const Engine::FloorCardManager& centerFloor) const;
    // The first hand card of every month of which hand and table hold four together (no bonus card).
    CandidateList GetBombZanpoCardList(const HandList& hands,
                                       const Engine::FloorCardManager& centerFloor) const;
    std::optional<CandidateCard> GetJokerCard(const HandList& hands) const;
    // The first hand card of a random month held at least twice; with onlyGooDenJa only months of which a
    // seat has already captured a card.
    std::optional<CandidateCard> GetSameNumberCard(const HandList& hands, bool onlyGooDenJa) const;
    // The first candidate of the lowest month with at least two candidates.
    std::optional<CandidateCard> FindTwoCardInPutCardList(const CandidateList& canPutCardList) const;
    // A random hand card with the shake flag set; the hand must not be empty.
    Util::CardData GetRandomCard(const HandList& hands) const { return RandomHandCard(hands); }
    // The own hand without the cards of the given sets and without the high-value cards.
    HandList GetMyHandCardsWithOutImportantCards(const StatusList& getAlmostCardStatusList) const;
    // Among months held exactly three times, a card that is also unimportant: an animal first, then a
    // ribbon, else a random one.
    std::optional<CandidateCard> GetShakingCard(const HandList& handCards,
                                                const HandList& myHandCardsWithoutImportantCards) const;
    // Developer test mode: bomb turns while any remain, else the last and the first hand card by turns.
    Util::CardData GetTestModeCard(const Engine::PlayerAgent& aiPlayer, const HandList& hands);

    // ---- valuation and go/stop inputs ----
    std::optional<CandidateCard> GetCompleteDeckCardOrNull(const CandidateList& canPutCards,
                                                           const Engine::FloorCardManager& centerFloor,
                                                           bool isAi) const;
    std::optional<CandidateCard> GetScoreCardOrNull(const CandidateList& canPutCards,
                                                    const Engine::FloorCardManager& centerFloor) const;
    std::optional<CandidateCard> GetHighValueCardOrNull(const CandidateList& canPutCards,
                                                        const Engine::FloorCardManager& centerFloor) const;
    std::optional<CandidateCard> GetTwoPeeValueCardOrNull(const CandidateList& canPutCards,
                                                          const Engine::FloorCardManager& centerFloor) const;
    std::optional<CandidateCard> GetNonTwoPeeValueCardOrNull(
        const CandidateList& canPutCards, const Engine::FloorCardManager& centerFloor) const;
    std::optional<CandidateCard> GetRandomBlueArrowCard(const CandidateList& canPutCards,
                                                        const CandidateList& bombCards,
                                                        const CandidateList& eatPpukCards) const;
    bool IsTwoJokerInBoard() const;
    bool CheckAlmostDecks(const Engine::PlayerAgent& userAgent, const Engine::PlayerAgent& aiAgent) const;
    bool IsHavePpukCardInHand() const;
    static float GetGoProbabilityByOtherPlayerScore(int otherPlayerScore);

protected:
    AIBase(const Engine::ZanpoEngine& engine, const Network::Player& aiPlayer,
           const Network::Player& userPlayer, const Engine::AllCardGenerateManager& allCardGenerateManager,
           const LevelRules& rules);

private:
    // The brain's own seat, and the user's: the other seat (seat 0 for the opponent's brain).
    const Engine::PlayerAgent& OwnAgent() const;
    const Engine::PlayerAgent& UserAgent() const;
    const Engine::FloorCardManager& CenterFloor() const { return _engine->floorManager; }

    // What every level reads from its live hand and the centre table before its card rules.
    struct HandReading {
        // Capture candidates, and the cards of the months that could be bombed.
        CandidateList canPut;
        CandidateList bombCards;
        std::optional<CandidateCard> joker;
        // A repeated month of which a seat has already captured a card.
        std::optional<CandidateCard> sameNumber;
    };
    HandReading ReadHand(const HandList& hand) const;
    // The capture that a capture rule finds among the candidates, if any.
    std::optional<CandidateCard> FindCapture(CaptureRule rule, const CandidateList& canPutCards,
                                             const CandidateList& bombMonths,
                                             const CandidateList& eatPpuk) const;
    // Whether the user's pee pile is there and holds only double and triple pee.
    bool IsAllTwoPeeCards(const Engine::PlayerAgent& agent) const;
    // The bonus card, else a random bomb-month card, else a random eat-ppuk card; flag clear.
    std::optional<Util::CardData> GetJokerOrBombOrEatPPukCard(const std::optional<CandidateCard>& joker,
                                                              const CandidateList& bombMonths,
                                                              const CandidateList& eatPpuk) const;
    // The first-turn rule of a full hand: a capture of a double pee or of a plain card; flag set.
    std::optional<Util::CardData> GetFirstTurnCard(const CandidateList& canPutCards) const;
    // The discard of a hand that captures nothing: a shake card (shaken two times in three unless the user
    // has called go and the hand holds 4 cards or fewer), else an unneeded card when unneededFirst, else
    // any hand card.
    Util::CardData GetDiscardCard(const HandList& hand, bool unneededFirst) const;

    static Util::CardData Play(const CandidateCard& candidate, bool isShaking) {
        return Util::CardData(candidate.card, candidate.index, isShaking ? 1 : 0);
    }
    static Util::CardData BombTurn() { return Util::CardData(std::nullopt, -1, 0); }

    void MakeHighValueCards();

    const LevelRules* _rules;
    DealtCards _dealt;
    HighValueList _highValueCards;
    const Engine::AllCardGenerateManager* _allCardGenerateManager;
    ReasoningLines _logTextList;
    int _playerIndex = 1;
    const Engine::ZanpoEngine* _engine;
    bool _isTestMode = false;
    const Network::Player* _aiPlayer;
    const Network::Player* _userPlayer;

public:
    // The hand index of the last test-mode pick; kept across games.
    int lastPickIdx = 0;

private:
    bool _isWriteLogArray = true;
};

}  // namespace Zanpo::Ingame
