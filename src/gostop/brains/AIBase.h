#pragma once

#include <optional>
#include <span>

#include "gostop/brains/CandidateCard.h"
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

// The common base of the computer opponent's brains: the hand analysis from which every level picks its
// card, the card valuations and the go/stop inputs. A brain only reads the engine it is bound to (its own
// seat's live hand and piles, the other seat's piles, the centre table) and builds answer records; it never
// changes the game. Every random choice draws from the engine's shared random source.
//
// A brain is a value: copying it copies its state; the copy still points at the same engine, seats and card
// set until SetEngineAndPlayer and SetUserPlayer point it at others (the outcome simulator does so).
class AIBase {
public:
    using HandList = Engine::PlayerAgent::HandList;
    using StatusList = Engine::PlayerAgent::StatusList;
    using HighValueList = Engine::FixedList<Engine::ZanpoCard, 8>;

    AIBase(const Engine::ZanpoEngine& engine, const Network::Player& aiPlayer,
           const Network::Player& userPlayer, const Engine::AllCardGenerateManager& allCardGenerateManager);
    virtual ~AIBase() = default;
    AIBase(const AIBase&) = default;
    AIBase& operator=(const AIBase&) = default;

    virtual AIDifficulty GetDifficulty() const = 0;

    // The card to play: a hand card with its slot and shake flag, no card with slot -1 for a bomb turn, or
    // none when the brain has nothing to play.
    virtual std::optional<Util::CardData> GetCard() = 0;
    // The index of the offered card to take.
    virtual UI::Popup::ChoiceCardData GetChoiceCard(
        std::span<const Engine::ZanpoCard> targetCardsToChoice) = 0;
    // Whether the captured kookjin becomes a double pee.
    virtual UI::Popup::KookjinData GetChoiceKookjin() = 0;
    // Go or stop: totalMoney is what the game is worth if the brain stops now, aiMoney the brain's seat's
    // money and loserMoney the other seat's money.
    virtual UI::Popup::GoAndStopData GetGoAndStop(const Network::Player& otherPlayer,
                                                  const Data::Money& totalMoney, const Data::Money& aiMoney,
                                                  const Data::Money& loserMoney) = 0;

    // Copies this brain into the storage of its level and returns the copy.
    virtual AIBase* CopyTo(BrainCopy& storage) const = 0;

    // Points the brain at another engine and its own seat in it (the seat's index becomes the brain's).
    void SetEngineAndPlayer(const Engine::ZanpoEngine& engine, const Network::Player& aiPlayer);
    // Points the brain at the other seat.
    void SetUserPlayer(const Network::Player& userPlayer) { _userPlayer = &userPlayer; }
    void Init(bool isTestMode) { _isTestMode = isTestMode; }
    void Reset();
    // The dealt table cards and both seats' dealt hands, in deal order (kept, read by no decision).
    void DistributeCards(std::span<const Engine::ZanpoCard> floorCards,
                         const std::array<std::span<const Engine::ZanpoCard>, 2>& playerCards);
    // Whether GetGoAndStop puts its reasoning lines into the answer record (a copy of them costs an
    // allocation; the outcome simulator reads no answer's lines and turns this off in its copies).
    void SetWriteLogArray(bool write) { _isWriteLogArray = write; }

    int PlayerIndex() const { return _playerIndex; }
    bool IsTestMode() const { return _isTestMode; }
    const ReasoningLines& LogTextList() const { return _logTextList; }
    const HandList& DealtHandCards() const { return _handCards; }
    const Engine::FloorCardManager& DealtFloorCards() const { return _floorCardManager; }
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
    Util::CardData GetRandomCard(const HandList& hands) const;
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
    // The brain's own seat, and the user's: the other seat (seat 0 for the opponent's brain).
    const Engine::PlayerAgent& OwnAgent() const;
    const Engine::PlayerAgent& UserAgent() const;
    const Engine::FloorCardManager& CenterFloor() const { return _engine->floorManager; }

    // The decisions the three levels share.
    // What every level reads from its live hand and the centre table before its card rules.
    struct HandReading {
        // Capture candidates, and the cards of the months that could be bombed.
        CandidateList canPut;
        CandidateList bombCards;
        std::optional<CandidateCard> joker;
        // A repeated month of which a seat has already captured a card.
        std::optional<CandidateCard> sameNumber;
    };
    // The card answer every level gives before its own rules: with an empty hand a bomb turn while any
    // remain, else nothing ("AI HAND BURN!!"); in test mode the test-mode pick. False when the level's
    // rules decide.
    bool GetCardBeforeRules(std::optional<Util::CardData>& answer);
    HandReading ReadHand(const HandList& hand) const;
    // Whether the user's pee pile is there and holds only double and triple pee.
    bool IsAllTwoPeeCards(const Engine::PlayerAgent& agent) const;
    // The bonus card, else a random bomb-month card, else a random eat-ppuk card; flag clear.
    std::optional<Util::CardData> GetJokerOrBombOrEatPPukCard(const std::optional<CandidateCard>& joker,
                                                              const CandidateList& bombMonths,
                                                              const CandidateList& eatPpuk) const;
    // The first-turn rule of a full hand: a capture of a double pee or of a plain card; flag set.
    std::optional<Util::CardData> GetFirstTurnCard(const CandidateList& canPutCards) const;
    // The discard of a hand that captures nothing: a shake card (shaken two times in three unless the user
    // has called go and the hand holds 4 cards or fewer), else an unimportant card when unimportantFirst,
    // else any hand card.
    Util::CardData GetDiscardCard(const HandList& hand, bool unimportantFirst) const;
    UI::Popup::ChoiceCardData ChooseOfferedCard(std::span<const Engine::ZanpoCard> targetCardsToChoice) const;
    UI::Popup::KookjinData ChooseKookjin() const;
    // The go/stop rule with the level's deductions: the ppuk-stack and go-count deductions only when
    // fullDeductions.
    UI::Popup::GoAndStopData DecideGoAndStop(const Network::Player& otherPlayer,
                                             const Data::Money& totalMoney, const Data::Money& aiMoney,
                                             const Data::Money& loserMoney, bool fullDeductions);

    static Util::CardData Play(const CandidateCard& candidate, bool isShaking) {
        return Util::CardData(candidate.card, candidate.index, isShaking ? 1 : 0);
    }
    static Util::CardData BombTurn() { return Util::CardData(std::nullopt, -1, 0); }

private:
    void MakeHighValueCards();

    HandList _handCards;
    HighValueList _highValueCards;
    Engine::FloorCardManager _floorCardManager;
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
