/*
 * Turns the steps of a game into a plain text trace, one fact per line, appended to a single
 * string. Each step supplies its type, seat, card and result, and the rest is read from the engine
 * at that moment. The trace is therefore right only if steps arrive before the engine's turn data
 * is cleared, as the game loop sends them. Small helpers give cards, table and scores one fixed
 * form across the lines.
 */
#include "gostop/engine/GameTraceWriter.h"

namespace Zanpo::Ingame {

using Engine::ZanpoCard;
using Engine::ZanpoEngine;
using Network::PlayerSelectCardResult;

namespace {

// Joins the cards with single spaces in list order. An empty list becomes a dash, so the field is
// still there for a reader of the line.
template <typename List>
std::string Cards(const List& cards) {
    std::string text;
    for (const ZanpoCard& card : cards) {
        if (!text.empty())
            text += ' ';
        text += GameTraceWriter::CardText(card);
    }
    return text.empty() ? "-" : text;
}

// Puts each occupied slot in its own brackets. Empty slots are skipped, so the position of a group
// does not tell its slot index.
std::string Table(const ZanpoEngine& engine) {
    std::string text;
    for (const Engine::FloorSlot& slot : engine.floorManager.Slots()) {
        if (slot.is_empty())
            continue;
        if (!text.empty())
            text += ' ';
        text += '[' + Cards(slot.cards) + ']';
    }
    return text.empty() ? "-" : text;
}

std::string Scores(const ZanpoEngine& engine) {
    return "score 0 " + std::to_string(engine.PlayerAgents[0].score) + " 1 " +
           std::to_string(engine.PlayerAgents[1].score);
}

}  // namespace

// The form is number, type and position with slashes between: number 3 at position 2 starts with
// 3/ and ends with /2.
std::string GameTraceWriter::CardText(const ZanpoCard& card) {
    return std::to_string(card.number) + '/' + Engine::ToString(card.paeType) + '/' +
           std::to_string(card.position);
}

void GameTraceWriter::Line(const std::string& line) {
    text_ += line;
    text_ += '\n';
}

// The outcome is null for steps sent during play, so just the GameEnd case reads it. The agents
// are indexed with step.seat, which must be 0 or 1 in the cases that do so.
void GameTraceWriter::OnStep(const ZanpoEngine& engine, const GameStep& step, const GameOutcome* outcome) {
    const std::string seat = std::to_string(step.seat);
    switch (step.type) {
        case GameStepType::Deal: {
            Line("deal first " + std::to_string(engine.firstPlayerIndex));
            Line("deal floor " + Cards(engine.distributed_floor_cards));
            for (int s = 0; s < ZanpoEngine::MAX_PLAYER_COUNT; ++s) {
                Line("deal hand " + std::to_string(s) + ' ' +
                     Cards(engine.distributed_players_cards[static_cast<std::size_t>(s)]));
            }
            for (int s = 0; s < ZanpoEngine::MAX_PLAYER_COUNT; ++s) {
                // The lookup can return null as well as an empty list, and in both cases the seat
                // gets no line.
                const auto* pee =
                    engine.PlayerAgents[static_cast<std::size_t>(s)].FindCardsOrNull(Engine::PaeType::PEE);
                if (pee && !pee->empty())
                    Line("deal bonus " + std::to_string(s) + ' ' + Cards(*pee));
            }
            Line("table " + Table(engine));
            break;
        }
        case GameStepType::ChongTong:
            // The loop sends seat -1 when the table or both hands hold the four cards.
            Line(step.seat < 0 ? "chongtong draw" : "chongtong seat " + seat);
            break;
        case GameStepType::TurnStart:
            // The engine counts the turns already completed, so a count of 4 prints as turn 5.
            Line("turn " + std::to_string(engine._totalTurnCount + 1) + " seat " + seat + " hand " +
                 Cards(engine.PlayerAgents[static_cast<std::size_t>(step.seat)].HandCards));
            break;
        case GameStepType::BonusFromHand: {
            Line("bonus " + seat + ' ' + (step.card ? CardText(*step.card) : "-") + " draw " +
                 Cards(engine.newAddedCards));
            // Stolen cards are filed under the seat they came from. With two seats, the next
            // player is the one robbed.
            const int other = engine.GetNextPlayerIndex();
            if (const auto* stolen = engine.other_cards_to_player.Find(other); stolen && !stolen->empty()) {
                Line("steal " + seat + " from " + std::to_string(other) + ' ' + Cards(*stolen));
            }
            Line(Scores(engine));
            break;
        }
        case GameStepType::Refused:
            // There is no card when the seat gave no answer or had no bomb turn left, hence the
            // dash.
            Line("refused " + seat + ' ' + (step.card ? CardText(*step.card) : "-"));
            break;
        case GameStepType::Play:
            Line("play " + seat + ' ' + (step.card ? CardText(*step.card) : "-") + " slot " +
                 std::to_string(step.slot) + " shake " + (step.flag ? "1" : "0") + " table " +
                 std::to_string(engine.same_card_count_with_player) + " event " +
                 Network::ToString(engine.card_event_type));
            // The offer is printed now, while the list is filled; the seat's answer follows as a
            // separate Choice step.
            if (step.result == PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_PLAYER) {
                Line("choice-offer " + seat + ' ' + Cards(engine.target_cards_to_choice));
            }
            break;
        case GameStepType::BombTurn:
            Line("bomb-turn " + seat + " left " +
                 std::to_string(engine.PlayerAgents[static_cast<std::size_t>(step.seat)].remainBombCount));
            break;
        case GameStepType::Choice:
            Line("choice " + seat + " took " + (step.card ? CardText(*step.card) : "-"));
            break;
        case GameStepType::Flip:
            // Has to be tested first, because the two branches below dereference the flipped card.
            if (!engine.cardFromDeck) {
                Line("flip " + seat + " nothing");
            } else if (step.result == PlayerSelectCardResult::BONUS_CARD) {
                Line("flip " + seat + ' ' + CardText(*engine.cardFromDeck) + " bonus");
            } else {
                Line("flip " + seat + ' ' + CardText(*engine.cardFromDeck) + " table " +
                     std::to_string(engine.same_card_count_with_deck));
            }
            if (step.result == PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_DECK) {
                Line("choice-offer " + seat + ' ' + Cards(engine.target_cards_to_choice));
            }
            break;
        case GameStepType::TurnSettled: {
            // Captures, floor cards and steals get a line just when there are some, while table
            // and scores are printed at each settled turn.
            if (!engine.cards_to_give_player.empty())
                Line("capture " + seat + ' ' + Cards(engine.cards_to_give_player));
            if (!engine.cards_to_floor.empty())
                Line("floor " + seat + ' ' + Cards(engine.cards_to_floor));
            for (Network::CardEventType event : engine.flipped_card_event_type) {
                Line("event " + seat + ' ' + Network::ToString(event));
            }
            for (int s = 0; s < ZanpoEngine::MAX_PLAYER_COUNT; ++s) {
                if (const auto* stolen = engine.other_cards_to_player.Find(s); stolen && !stolen->empty()) {
                    Line("steal " + seat + " from " + std::to_string(s) + ' ' + Cards(*stolen));
                }
            }
            Line("table " + Table(engine));
            Line(Scores(engine));
            break;
        }
        case GameStepType::Kookjin:
            Line("kookjin " + seat + (step.flag ? " double-pee" : " animal"));
            break;
        case GameStepType::Go: {
            const auto& agent = engine.PlayerAgents[static_cast<std::size_t>(step.seat)];
            // The loop raises the count before sending this step, so the go being called is
            // included.
            Line("go " + seat + " count " + std::to_string(agent.goCount) + " score " +
                 std::to_string(agent.score));
            break;
        }
        case GameStepType::Stop:
            Line("stop " + seat + " score " +
                 std::to_string(engine.PlayerAgents[static_cast<std::size_t>(step.seat)].score));
            break;
        case GameStepType::GameEnd: {
            if (!outcome)
                break;
            // A draw has no priced result, so its line stops after the reason and the number of
            // turns.
            if (outcome->winnerIndex < 0) {
                Line(std::string("result draw reason ") + ToString(outcome->reason) + " turns " +
                     std::to_string(outcome->turnCount));
                break;
            }
            const UI::Popup::ResultData& r = outcome->result;
            const auto flag = [](bool b) { return b ? "1" : "0"; };
            // Labels and their order make up the format of this line. The base score, the
            // multiplier and the final score are all printed, so the pricing can be followed from
            // the trace.
            Line("result winner " + std::to_string(outcome->winnerIndex) + " reason " +
                 ToString(outcome->reason) + " base " + std::to_string(r.baseScore) + " go " +
                 std::to_string(r.goCount) + " shake " + std::to_string(r.shakingCount) + " mungdda " +
                 flag(r.isMungDda) + " peebak " + flag(r.isPeeBak) + " kwangbak " + flag(r.isKwangBak) +
                 " gobak " + flag(r.isGoBak) + " nagari " + std::to_string(r.nagariCount) + " chongtong " +
                 flag(r.isChongTong) + " mission " + std::to_string(r.missionMultiply) + " multiply " +
                 std::to_string(outcome->totalMultiply) + " final " + std::to_string(outcome->finalScore) +
                 " turns " + std::to_string(outcome->turnCount));
            break;
        }
    }
}

}  // namespace Zanpo::Ingame
