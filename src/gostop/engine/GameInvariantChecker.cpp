/*
 * Checks the engine's state after a reported game step and collects a line of text for each broken
 * rule, without changing the engine or stopping the match. OnStep is the entry: it checks the
 * order of steps and seats, and calls CheckCards for where the cards are, CheckTable for the slots
 * and CheckSeats for scores and hands. The last turn's seat, the hand sizes and the deal and end
 * flags carry over between steps, so steps must arrive in playing order. Reset or ResumeFrom sets
 * that state up for a match.
 */
#include "gostop/engine/GameInvariantChecker.h"

#include "gostop/engine/GameTraceWriter.h"

namespace Zanpo::Ingame {

using Engine::CapturedPiles;
using Engine::CardStatus;
using Engine::PaeType;
using Engine::PlayerAgent;
using Engine::ZanpoCard;
using Engine::ZanpoEngine;

namespace {

// A card's place in the count: number and position name it, whatever its kind (the kookjin changes kind).
constexpr int kKeyCount = 14 * 4;
// Month 3, position 2 gives 14, and the second bonus card gives 13 * 4 + 1 = 53, below the 56
// keys. Check the card with IsValidCard first, as a larger number would index past the count
// arrays.
int Key(const ZanpoCard& card) {
    return card.number * 4 + card.position;
}

bool IsValidCard(const ZanpoCard& card) {
    return (card.number < 12 && card.position < 4) ||
           (card.number == ZanpoCard::BONUS_NUMBER && card.position < 2);
}

// The engine at rest: nothing is held by an unsettled turn.
bool AtRest(GameStepType type) {
    switch (type) {
        case GameStepType::Deal:
        case GameStepType::ChongTong:
        case GameStepType::TurnStart:
        case GameStepType::Refused:
        case GameStepType::TurnSettled:
        case GameStepType::Kookjin:
        case GameStepType::Go:
        case GameStepType::Stop:
        case GameStepType::GameEnd:
            return true;
        // A step type not listed counts as mid-turn: cards held by the turn are then accepted and
        // the hand order is not checked.
        default:
            return false;
    }
}

}  // namespace

// A Deal step does not clear sawGameEnd_, so this must run before the checker follows another
// match.
void GameInvariantChecker::Reset() {
    failures_.clear();
    handSizes_ = {10, 10};
    lastTurnSeat_ = -1;
    sawDeal_ = false;
    sawGameEnd_ = false;
}

void GameInvariantChecker::ResumeFrom(const ZanpoEngine& engine) {
    Reset();
    sawDeal_ = true;
    // Names the other seat as the last to play, so that a TurnStart of the current seat passes.
    // The next step should therefore be that TurnStart; a mid-turn step of the current seat would
    // be reported.
    lastTurnSeat_ = engine.currentPlayerIndex == 0 ? 1 : 0;
    for (int s = 0; s < 2; ++s)
        handSizes_[static_cast<std::size_t>(s)] =
            engine.PlayerAgents[static_cast<std::size_t>(s)].HandCards.Count();
}

void GameInvariantChecker::Fail(const ZanpoEngine& engine, const GameStep& step, const std::string& what) {
    // The turn is counted from 1: with _totalTurnCount at 4, the line begins "turn 5 after".
    failures_.push_back("turn " + std::to_string(engine._totalTurnCount + 1) + " after " +
                        ToString(step.type) + " of seat " + std::to_string(step.seat) + ": " + what);
}

void GameInvariantChecker::OnStep(const ZanpoEngine& engine, const GameStep& step,
                                  const GameOutcome* outcome) {
    if (step.type == GameStepType::Deal) {
        sawDeal_ = true;
        // With -1 no seat has played yet, so either seat may open the match.
        lastTurnSeat_ = -1;
        for (int s = 0; s < 2; ++s)
            handSizes_[static_cast<std::size_t>(s)] =
                engine.PlayerAgents[static_cast<std::size_t>(s)].HandCards.Count();
    } else if (!sawDeal_) {
        Fail(engine, step, "a step before the deal");
    }
    if (sawGameEnd_)
        Fail(engine, step, "a step after the end of the game");

    CheckCards(engine, step, AtRest(step.type));
    CheckTable(engine, step);
    CheckSeats(engine, step, outcome);

    if (step.type == GameStepType::TurnStart) {
        if (lastTurnSeat_ >= 0 && step.seat == lastTurnSeat_)
            Fail(engine, step, "the same seat plays two turns in a row");
        if (step.seat != engine.currentPlayerIndex)
            Fail(engine, step, "the turn is not the current seat's");
        lastTurnSeat_ = step.seat;
    } else if (step.type != GameStepType::Deal && step.type != GameStepType::ChongTong &&
               step.type != GameStepType::GameEnd && step.seat != lastTurnSeat_) {
        // Between two TurnStart steps, lastTurnSeat_ is the seat on turn, and other steps must
        // carry it. Deal, ChongTong and GameEnd are exempt, as they need not belong to a turn.
        Fail(engine, step, "a step of a seat whose turn it is not");
    }
    if (step.type == GameStepType::GameEnd) {
        sawGameEnd_ = true;
        if (!outcome) {
            Fail(engine, step, "the end of the game has no outcome");
        } else if (outcome->reason == GameEndReason::Aborted) {
            Fail(engine, step, "the game was aborted");
        } else if (outcome->reason == GameEndReason::Nagari && !engine.IsFinished()) {
            Fail(engine, step, "a draw while the pile still holds cards to flip");
        }
    }
}

// Counts the places each card is found in: pile, table, staging list, hands and captured piles.
// Each of the 50 cards must come out at exactly one. On the way it recounts the captured piles and
// compares them with the counts the piles keep by status and the agent keeps by number.
void GameInvariantChecker::CheckCards(const ZanpoEngine& engine, const GameStep& step, bool atRest) {
    std::array<int, kKeyCount> count{};
    const auto place = [&](const ZanpoCard& card, const char* where) {
        if (!IsValidCard(card)) {
            Fail(engine, step, std::string("an unknown card in ") + where);
            return;
        }
        ++count[static_cast<std::size_t>(Key(card))];
    };
    for (const ZanpoCard& card : engine._cardQueue)
        place(card, "the pile");
    for (const Engine::FloorSlot& slot : engine.floorManager.Slots()) {
        for (const ZanpoCard& card : slot.cards)
            place(card, "the table");
    }
    for (const ZanpoCard& card : engine.floorManager._beginCards)
        place(card, "the staging list");
    for (const PlayerAgent& agent : engine.PlayerAgents) {
        for (const ZanpoCard& card : agent.HandCards)
            place(card, "a hand");
        // Runs across all of a seat's piles, while byStatus below starts anew for each pile,
        // matching what the two kept counts cover.
        std::array<int, 16> byNumber{};
        for (int t = 0; t < Engine::PAE_TYPE_COUNT; ++t) {
            const CapturedPiles::Pile* pile = agent.FloorCards.Find(static_cast<PaeType>(t));
            if (!pile)
                continue;
            std::array<int, CapturedPiles::STATUS_COUNT> byStatus{};
            for (const ZanpoCard& card : *pile) {
                place(card, "a captured pile");
                if (static_cast<int>(card.paeType) != t) {
                    Fail(engine, step, GameTraceWriter::CardText(card) + " lies in the pile of another kind");
                }
                if (static_cast<std::size_t>(card.status) < byStatus.size())
                    ++byStatus[static_cast<std::size_t>(card.status)];
                if (card.number < byNumber.size())
                    ++byNumber[card.number];
            }
            for (std::size_t status = 0; status < byStatus.size(); ++status) {
                const int kept =
                    agent.FloorCards.Count(static_cast<PaeType>(t), static_cast<CardStatus>(status));
                if (kept != byStatus[status]) {
                    Fail(engine, step,
                         "a captured pile of kind " + std::to_string(t) + " counts " + std::to_string(kept) +
                             " cards of status " + std::to_string(status) + " but holds " +
                             std::to_string(byStatus[status]));
                }
            }
        }
        for (std::size_t number = 0; number < byNumber.size(); ++number) {
            const int kept = agent.GetFloorCardCountByNumber(static_cast<std::uint8_t>(number));
            if (kept != byNumber[number]) {
                Fail(engine, step,
                     "captured piles count " + std::to_string(kept) + " cards of number " +
                         std::to_string(number) + " but hold " + std::to_string(byNumber[number]));
            }
        }
    }
    if (!atRest) {
        // Cards the unsettled turn holds: the played card, captured cards out of their place, the flip.
        std::array<bool, kKeyCount> held{};
        // A held card is added only when no list has it, so a played card already lying on the
        // table is not counted twice. The held flags also merge repeats: a card in both
        // cardFromPlayer and cards_to_give_player adds one, not two.
        const auto hold = [&](const ZanpoCard& card) {
            if (!IsValidCard(card))
                return;
            const auto key = static_cast<std::size_t>(Key(card));
            if (count[key] == 0 && !held[key])
                held[key] = true;
        };
        if (engine.cardFromPlayer)
            hold(*engine.cardFromPlayer);
        if (engine.cardFromDeck)
            hold(*engine.cardFromDeck);
        for (const ZanpoCard& card : engine.cards_to_give_player)
            hold(card);
        for (std::size_t key = 0; key < held.size(); ++key)
            count[key] += held[key] ? 1 : 0;
    }
    for (int number = 0; number < 14; ++number) {
        // Months 0 to 11 have four positions, number 12 has none and 13 has two, which makes 12 *
        // 4 + 2 = 50 cards.
        const int positions = number < 12 ? 4 : (number == ZanpoCard::BONUS_NUMBER ? 2 : 0);
        for (int position = 0; position < positions; ++position) {
            const int n = count[static_cast<std::size_t>(number * 4 + position)];
            // Zero means the card was lost, and two or more that it was copied without being
            // removed from its old place.
            if (n != 1) {
                Fail(engine, step,
                     "card " + std::to_string(number) + "/" + std::to_string(position) + " is in " +
                         std::to_string(n) + " places");
            }
        }
    }
}

void GameInvariantChecker::CheckTable(const ZanpoEngine& engine, const GameStep& step) {
    std::array<bool, 14> monthSeen{};
    for (const Engine::FloorSlot& slot : engine.floorManager.Slots()) {
        if (slot.is_empty())
            continue;
        const ZanpoCard& first = slot.cards[0];
        if (first.IsBonusCard()) {
            Fail(engine, step, "a bonus card opens a table slot");
            continue;
        }
        if (monthSeen[first.number])
            Fail(engine, step, "two table slots of month " + std::to_string(first.number));
        // Tests the table's index against the real slots. A second slot of the same month is left
        // out, because FindSlot returns the first one and the duplicate is already reported.
        if (!monthSeen[first.number] && engine.floorManager.FindSlot(first.number) != &slot)
            Fail(engine, step, "the table finds another slot for month " + std::to_string(first.number));
        monthSeen[first.number] = true;
        int monthCards = 0;
        int bonusCards = 0;
        for (const ZanpoCard& card : slot.cards) {
            if (card.IsBonusCard()) {
                ++bonusCards;
            } else if (card.number != first.number) {
                Fail(engine, step,
                     GameTraceWriter::CardText(card) + " lies on the slot of month " +
                         std::to_string(first.number));
            } else {
                ++monthCards;
            }
        }
        // A bonus card may lie only on a slot with at least three cards of its month.
        if (bonusCards > 0 && monthCards < 3) {
            Fail(engine, step, "a bonus card on a table slot that is no ppuk stack");
        }
    }
}

void GameInvariantChecker::CheckSeats(const ZanpoEngine& engine, const GameStep& step,
                                      const GameOutcome* outcome) {
    for (int s = 0; s < 2; ++s) {
        const PlayerAgent& agent = engine.PlayerAgents[static_cast<std::size_t>(s)];
        const std::string who = "seat " + std::to_string(s);
        // The kept score is compared after every step, so the engine must bring it up to date
        // before it reports the step.
        int expected = agent.ComputeScore();
        if (step.type == GameStepType::GameEnd && outcome && outcome->winnerIndex == s) {
            // These endings add fixed points that the cards do not show: a winner by ThreePpuk
            // whose cards make 2 must have score 9, and one by ChongTong 12.
            if (outcome->reason == GameEndReason::ThreePpuk)
                expected += 7;
            if (outcome->reason == GameEndReason::ChongTong)
                expected += 10;
        }
        if (agent.score != expected) {
            Fail(engine, step,
                 who + " has score " + std::to_string(agent.score) + " but its cards make " +
                     std::to_string(expected));
        }
        if (agent.remainBombCount < 0 || agent.goCount < 0 || agent.shakingCount < 0 || agent.ppukCount < 0) {
            Fail(engine, step, who + " has a negative count");
        }
        const int size = agent.HandCards.Count();
        if (size > handSizes_[static_cast<std::size_t>(s)])
            Fail(engine, step, who + "'s hand grew");
        // Stored even after a failure, so one growth is reported once and later steps compare with
        // the new size.
        handSizes_[static_cast<std::size_t>(s)] = size;
        if (AtRest(step.type)) {
            // Starts at the second card, so an empty or one-card hand passes; neighbours of equal
            // month are in order too.
            for (std::size_t i = 1; i < agent.HandCards.size(); ++i) {
                if (agent.HandCards[i - 1].number > agent.HandCards[i].number) {
                    Fail(engine, step, who + "'s hand is not sorted by month");
                    break;
                }
            }
        }
    }
}

}  // namespace Zanpo::Ingame
