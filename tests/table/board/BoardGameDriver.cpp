/*
 * Plays whole games between two random policies and repeats each step of the engine on the real
 * board, to find where the two drift apart. The game loop asks the two seat classes for decisions
 * and reports its steps to OnStep, which runs the matching board routines before the loop goes on.
 * Seat 0 goes through the card views and the shared answer slot CurSelectedCard, so that slot has
 * to be cleared before a new pick. Differences between the engine's cards and the views are
 * collected as mismatches, and the game continues, so one run can report several.
 */
#include "BoardGameDriver.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <sstream>

#include "base/EngineRandom.h"
#include "base/RandomUtil.h"
#include "engine/Time.h"
#include "foundation/ui/InfoTextPool.h"
#include "gostop/engine/AnswerSlots.h"
#include "table/board/HwatooBoard.h"

namespace BoardTest {

using Zanpo::Ingame::GameOutcome;
using Zanpo::Ingame::GameStep;
using Zanpo::Ingame::GameStepType;
using Zanpo::Ingame::Network::CardEventType;
using Zanpo::Ingame::Network::PlayerSelectCardResult;
using Zanpo::Ingame::Network::TurnResultType;
using Zanpo::Util::GameUtil::CurSelectedCard;

namespace {

// Number, type and position together name one card. The text serves both for messages and as the
// key by which piles and centre slots are compared.
std::string CardText(const ZanpoCard& c) {
    return std::to_string(c.number) + "-" + Zanpo::Ingame::Engine::ToString(c.paeType) + "-" +
           std::to_string(c.position);
}

// Copies an engine list into the vector type that the board routines take, so a routine holds its
// own cards.
template <class List>
std::vector<ZanpoCard> ToVector(const List& list) {
    return std::vector<ZanpoCard>(list.begin(), list.end());
}

// Joins the texts in sorted order, so two lists with the same cards in a different order give the
// same string. An empty list gives an empty string.
std::string Sorted(std::vector<std::string> items) {
    std::sort(items.begin(), items.end());
    std::string out;
    for (const std::string& s : items) {
        out += s + " ";
    }
    return out;
}

}  // namespace

// Seat 0: the policy decides, the board's card views are touched, the answer slot carries the card back.
class BoardGameDriver::UserSeat : public Zanpo::Ingame::ISeatDecisions {
public:
    UserSeat(BoardGameDriver& driver) : d_(driver) {}
    Zanpo::Ingame::RandomPolicy policy;

    // The policy picks a card, the matching view is touched, and the answer is read back from the
    // slot, so the engine plays what the board reported. A missing answer or a slot unlike the
    // engine's becomes a mismatch.
    std::optional<Zanpo::Util::CardData> GetCard(const Engine& engine, int seat) override {
        const std::optional<Zanpo::Util::CardData> wanted = policy.GetCard(engine, seat);
        if (!wanted) {
            return wanted;
        }
        HwatooBoard& board = *d_.f_.board;
        const auto& hand = board.playerHandCardList[0];
        Hwatoo* view = nullptr;
        if (wanted->zanpoCard) {
            view = hand.FindCard(wanted->zanpoCard->number, wanted->zanpoCard->paeType,
                                 wanted->zanpoCard->position);
        } else {
            // The policy wants a placeholder turn. Placeholders have no card to search by, so the
            // first view without one is taken.
            for (const auto& r : hand.cards) {
                if (r.Get() != nullptr && !r->CurCard) {
                    view = r.Get();
                    break;
                }
            }
        }
        if (view != nullptr && CurSelectedCard.IsEmpty()) {
            board.OnCardTouch(*view);
        }
        if (CurSelectedCard.IsEmpty()) {
            d_.mismatches.push_back("the touch of the user's card gave no answer");
            // Falls back to the policy's own answer so the game can run on after the mismatch is
            // recorded.
            return wanted;
        }
        Zanpo::Util::CardData answer = *CurSelectedCard.Get();
        // Slots are compared just for real cards, because a touched placeholder answers with slot
        // -1.
        if (answer.zanpoCard && wanted->zanpoCard && answer.slot != wanted->slot) {
            d_.mismatches.push_back("the touched card's slot " + std::to_string(answer.slot) +
                                    " is not the engine's slot " + std::to_string(wanted->slot));
        }
        // The shake decision comes from the policy, not from the touch, so the value that the
        // board wrote is replaced.
        answer.isShaking = wanted->isShaking;
        return answer;
    }
    Zanpo::UI::Popup::ChoiceCardData GetChoiceCard(const Engine& engine, int seat,
                                                   std::span<const ZanpoCard> targets) override {
        return policy.GetChoiceCard(engine, seat, targets);
    }
    Zanpo::UI::Popup::KookjinData GetChoiceKookjin(const Engine& engine, int seat) override {
        return policy.GetChoiceKookjin(engine, seat);
    }
    Zanpo::UI::Popup::GoAndStopData GetGoAndStop(const Engine& engine, int seat) override {
        return policy.GetGoAndStop(engine, seat);
    }

private:
    BoardGameDriver& d_;
};

// Seat 1: the policy; a bomb turn takes one placeholder out of its hand, as the driver does.
class BoardGameDriver::OpponentSeat : public Zanpo::Ingame::ISeatDecisions {
public:
    OpponentSeat(BoardGameDriver& driver) : d_(driver) {}
    Zanpo::Ingame::RandomPolicy policy;

    std::optional<Zanpo::Util::CardData> GetCard(const Engine& engine, int seat) override {
        std::optional<Zanpo::Util::CardData> answer = policy.GetCard(engine, seat);
        // This seat plays without touching a view, so the placeholder has to be removed here. For
        // seat 0 the touch itself removes it, and a second removal there would take one too many.
        if (answer && !answer->zanpoCard) {
            d_.f_.board->RemoveOneBombCard(1);
        }
        return answer;
    }
    Zanpo::UI::Popup::ChoiceCardData GetChoiceCard(const Engine& engine, int seat,
                                                   std::span<const ZanpoCard> targets) override {
        return policy.GetChoiceCard(engine, seat, targets);
    }
    Zanpo::UI::Popup::KookjinData GetChoiceKookjin(const Engine& engine, int seat) override {
        return policy.GetChoiceKookjin(engine, seat);
    }
    Zanpo::UI::Popup::GoAndStopData GetGoAndStop(const Engine& engine, int seat) override {
        return policy.GetGoAndStop(engine, seat);
    }

private:
    BoardGameDriver& d_;
};

// The seats receive a reference to a driver that is still being built. That works because their
// constructors store it and do not use it.
BoardGameDriver::BoardGameDriver(BoardFixture& fixture)
    : f_(fixture),
      user_(std::make_unique<UserSeat>(*this)),
      opponent_(std::make_unique<OpponentSeat>(*this)) {}

// Defined here, where both seat classes are complete, because a unique_ptr needs the full type to
// delete its object.
BoardGameDriver::~BoardGameDriver() = default;

// Makes a game repeatable: the random sources are seeded before the board is set up and the loop
// draws from them. The two policies get 2 x seed and 2 x seed + 1, so seed 5 gives 10 and 11 while
// seed 6 gives 12 and 13, and neighbouring games share no policy seed.
GameOutcome BoardGameDriver::Play(int seed, int firstPlayer) {
    DEZoveDaz::Util::Random::RandomUtil::InitRandoms(seed, Zanpo::Ingame::kAllTestRandomTypes, 1000);
    DEZoveDaz::Util::EngineRandom::Seed(static_cast<std::uint64_t>(seed));
    user_->policy.Seed(static_cast<std::uint64_t>(seed) * 2);
    opponent_->policy.Seed(static_cast<std::uint64_t>(seed) * 2 + 1);
    f_.board->Init();
    // Events recorded up to and including the board's Init are skipped, so the log starts with the
    // game.
    eventsSeen_ = f_.events.size();
    Zanpo::Ingame::GameLoop loop(engine_, players_, {user_.get(), opponent_.get()}, {}, this);
    return loop.PlayGame(firstPlayer, Zanpo::Sdb::GameDifficultyType::Normal, false);
}

void BoardGameDriver::Wait(double seconds) {
    f_.h.StepSeconds(seconds);
}

// Runs the routine to its end before returning, so the next engine step meets a board that has
// finished its moves.
void BoardGameDriver::RunBoard(Runtime::Routine routine) {
    f_.Run(std::move(routine));
}

// Copies the events that are new since the last call into the log. eventsSeen_ is the index of the
// first event not yet copied, so an event is logged once however often this is called.
void BoardGameDriver::FlushEvents() {
    for (; eventsSeen_ < f_.events.size(); ++eventsSeen_) {
        const Event& e = f_.events[eventsSeen_];
        char time[32];
        std::snprintf(time, sizeof time, "%8.3f ", e.time);
        std::string text = e.text;
        // "Sound: Card_Flip (SfxSource, volume 1)": the clip is enough.
        if (const std::size_t cut = text.find(" (");
            text.starts_with("Sound: ") && cut != std::string::npos) {
            text.resize(cut);
        }
        eventLog.push_back(std::string(time) + "  " + text);
    }
}

// Reports a named moment the first time it occurs. The name is noted even when no callback is set,
// and Play does not clear the list, so a second game on the same driver does not report it again.
void BoardGameDriver::Moment(const std::string& moment) {
    if (std::find(momentsShown_.begin(), momentsShown_.end(), moment) != momentsShown_.end()) {
        return;
    }
    momentsShown_.push_back(moment);
    if (onMoment) {
        onMoment(moment);
    }
}

// Takes the views of the cards that the engine moves away from a seat out of that seat's pile, and
// hands them to the caller for the board routine. Call it once per step: the views are gone from
// the piles afterwards, so a second call would report the same cards as missing.
std::vector<Runtime::Ref<Hwatoo>> BoardGameDriver::TakeFromOthers(const Engine& engine) {
    std::vector<Runtime::Ref<Hwatoo>> taken;
    for (int seat = 0; seat < 2; ++seat) {
        const auto* cards = engine.other_cards_to_player.Find(seat);
        if (cards == nullptr) {
            continue;
        }
        auto& piles = f_.piles[static_cast<std::size_t>(seat)];
        for (const ZanpoCard& card : *cards) {
            if (Hwatoo* view = piles.GetCard(card)) {
                piles.Remove(*view);
                taken.emplace_back(view);
            } else {
                mismatches.push_back("no view of the taken card " + CardText(card) +
                                     " in the piles of seat " + std::to_string(seat));
            }
        }
    }
    return taken;
}

// Shows what a played card caused. A plain or shaking play needs nothing, and a bomb shows no text
// here but fills the hand up: three cards played in one turn leave two later turns without a card,
// hence bombCount - 1 placeholders.
void BoardGameDriver::EventOfPlay(int seat, CardEventType event, int bombCount) {
    if (event == CardEventType::NONE || event == CardEventType::SHAKING) {
        return;
    }
    if (event == CardEventType::BOMB) {
        f_.board->AddBoomCardToHand(seat, bombCount - 1);
        return;
    }
    Wait(0.1);
    const Runtime::Vector2 at = f_.flow.lastCardPos + Runtime::Vector2{60.0f * f_.board->screenScale, 0.0f};
    // ProcessEvent returns the seconds its effect takes, and these are waited out before the next
    // step.
    Wait(f_.board->ProcessEvent(event, at));
    f_.h.Step();
}

// Settles a turn on the board: the cards taken from the other seat and those captured go to this
// seat's piles. The seat's complete sets are passed as they are, while its almost complete ones
// first go through the other agent's filter.
void BoardGameDriver::AfterFlip(const Engine& engine, int seat) {
    const auto& agent = engine.PlayerAgents[static_cast<std::size_t>(seat)];
    const auto& other = engine.PlayerAgents[static_cast<std::size_t>(1 - seat)];
    const auto almost = agent.GetAlmostCardStatusList();
    const auto filtered =
        other.FilterMyCardStatusWithFloor(std::span<const CardStatus>(almost.data(), almost.size()));
    const auto complete = agent.GetCompleteCardStatusList();
    std::vector<Runtime::Ref<Hwatoo>> taken = TakeFromOthers(engine);
    // Read before the list is moved into the routine, since afterwards it can no longer tell
    // whether something was taken.
    const bool takes = !taken.empty();
    const bool captures = engine.cards_to_give_player.size() >= 2;
    RunBoard(f_.board->MoveAfterFlipCard(seat, std::move(taken), ToVector(engine.cards_to_give_player),
                                         std::vector<CardStatus>(complete.begin(), complete.end()),
                                         std::vector<CardStatus>(filtered.begin(), filtered.end()),
                                         agent.GetKwangCount(), agent.IsHaveBeeKwang()));
    // A turn that both takes cards away and captures counts as a take-away, so "capture" is
    // reported for a turn that just captures.
    if (takes) {
        Moment("take-away");
    } else if (captures) {
        Moment("capture");
    }
}

// Repeats one engine step on the board. The engine has already made the step when this runs, so
// the cards to move are read from the lists it left behind, and the views catch up with it.
void BoardGameDriver::OnStep(const Engine& engine, const GameStep& step, const GameOutcome* outcome) {
    ++steps;
    HwatooBoard& board = *f_.board;
    // Events that came up between two steps, such as those of a touch, are written before the new
    // heading; the flush at the end puts this step's own events under it.
    FlushEvents();
    std::string line =
        std::string("-- ") + Zanpo::Ingame::ToString(step.type) + " seat " + std::to_string(step.seat);
    if (step.card) {
        line += " " + CardText(*step.card);
    }
    if (step.type == GameStepType::Play || step.type == GameStepType::Flip ||
        step.type == GameStepType::Choice) {
        line += std::string(" ") + Zanpo::Ingame::Network::ToString(step.result);
    }
    if (step.type == GameStepType::Play) {
        line += std::string(" ") + Zanpo::Ingame::Network::ToString(engine.card_event_type);
    }
    eventLog.push_back(line);
    const int seat = step.seat;
    switch (step.type) {
        case GameStepType::Deal: {
            // Gives the board's flow pointers to the engine's own agents, so later changes there
            // are seen without copying. They are set before the deal so that its routine already
            // finds them.
            f_.flow.external[0] = &engine.PlayerAgents[0];
            f_.flow.external[1] = &engine.PlayerAgents[1];
            std::deque<ZanpoCard> floor(engine.distributed_floor_cards.begin(),
                                        engine.distributed_floor_cards.end());
            std::map<int, std::deque<ZanpoCard>> hands;
            for (int s = 0; s < 2; ++s) {
                const auto& dealt = engine.distributed_players_cards[static_cast<std::size_t>(s)];
                hands[s] = std::deque<ZanpoCard>(dealt.begin(), dealt.end());
            }
            RunBoard(board.DistributeCards(std::move(floor), std::move(hands), engine.firstPlayerIndex));
            // Gives the dealt cards time to settle before the views are compared and the moment is
            // reported.
            Wait(0.3);
            Check(engine, "deal");
            Moment("deal");
            break;
        }
        case GameStepType::TurnStart:
            // The slot still holds the answer of the last turn. UserSeat::GetCard touches a view
            // just when the slot is empty, so without this clear it would return the old card.
            CurSelectedCard.Clear();
            board.SetTurnLine(seat);
            // Hints and touch belong to the user's seat; the opponent's turn gets the turn line
            // alone.
            if (seat == 0) {
                board.RefreshHintMark();
                board.canCardTouch = true;
            }
            break;
        case GameStepType::BonusFromHand: {
            // Done first, so the views taken from the other seat have left its piles when the
            // routine gets them.
            std::vector<Runtime::Ref<Hwatoo>> taken = TakeFromOthers(engine);
            board.HideHintMark();
            RunBoard(board.MoveAfterUseBonusCard(seat, ToVector(engine.cards_to_give_player),
                                                 ToVector(engine.newAddedCards), std::move(taken)));
            Check(engine, "bonus card from the hand");
            // The same seat picks again: the turn starts over without its sound.
            CurSelectedCard.Clear();
            if (seat == 0) {
                board.RefreshHintMark();
                board.canCardTouch = true;
            }
            break;
        }
        case GameStepType::Play: {
            board.HideHintMark();
            board.RefreshPlayerFloorSlots(PaeType::PEE, seat, false);
            const CardEventType event = engine.card_event_type;
            // Copied once, because the list is needed twice: by the routine that moves the cards
            // and, by its size, for the number of placeholders.
            const auto bomb = ToVector(engine.bomb_cards_from_player);
            RunBoard(board.MovePlayerCardsToCenterFloor(
                seat, event, engine.PlayerAgents[static_cast<std::size_t>(seat)].goCount, bomb, step.slot,
                engine.cardFromPlayer));
            if (event == CardEventType::BOMB) {
                Wait(0.15);
                Moment("bomb");
            }
            EventOfPlay(seat, event, static_cast<int>(bomb.size()));
            Wait(0.23);
            break;
        }
        case GameStepType::Choice:
            // A choice about the player's own card comes before the deck card is flipped, so
            // nothing is captured yet. Other choices end the flip that stopped to ask, and the
            // settling left out there is done here.
            if (step.result != PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_PLAYER) {
                AfterFlip(engine, seat);
            }
            break;
        case GameStepType::Flip: {
            board.HideHintMark();
            const ZanpoCard card = step.card.value_or(ZanpoCard());
            const std::vector<CardEventType> events(engine.flipped_card_event_type.begin(),
                                                    engine.flipped_card_event_type.end());
            // No card from the player means that the turn was played with a placeholder, so the
            // flip is shown as the result of a bomb turn.
            const TurnResultType cause = engine.cardFromPlayer ? TurnResultType::RESULT_OF_NORMAL_CARD
                                                               : TurnResultType::RESULT_OF_BOMB_CARD;
            const int goCount = engine.PlayerAgents[static_cast<std::size_t>(seat)].goCount;
            // A flipped bonus card does not end the turn: the view is moved and the step stops
            // here without settling the piles. This call passes the player's card and a go count
            // of 0, unlike the two calls below.
            if (step.result == PlayerSelectCardResult::BONUS_CARD) {
                RunBoard(board.MoveFlipCard(card.number, card.paeType, card.position, 0, events, cause,
                                            engine.cardFromPlayer));
                break;
            }
            // The flipped card fits more than one target, so the step ends with the card shown.
            // The Choice step that follows settles the capture.
            if (step.result == PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_DECK) {
                RunBoard(board.MoveFlipCard(card.number, card.paeType, card.position, goCount, events, cause,
                                            std::nullopt));
                break;
            }
            board.RefreshPlayerFloorSlots(PaeType::PEE, seat, false);
            RunBoard(board.MoveFlipCard(card.number, card.paeType, card.position, goCount, events, cause,
                                        std::nullopt));
            std::vector<CardEventType> shown = events;
            // The first event is shown at the card before the capture and the rest at the deck
            // afterwards. CLEAN has to wait for the capture, so it is appended and its first entry
            // is passed over: {CLEAN} becomes {CLEAN, CLEAN} and is shown once, from index 1. A
            // list {X, CLEAN} needs no change, as X is shown first and CLEAN already comes later.
            if (!shown.empty() && shown.front() == CardEventType::CLEAN) {
                shown.push_back(CardEventType::CLEAN);
            } else if (!shown.empty()) {
                Wait(board.ProcessEvent(
                    shown.front(), f_.flow.lastCardPos + Runtime::Vector2{60.0f * board.screenScale, 0.0f}));
            }
            AfterFlip(engine, seat);
            const Runtime::Vector3 centre = board.deckSlot->Position();
            // Starts at 1 because entry 0 was either shown before the capture or is the CLEAN that
            // was put off. With no events or a single other one the loop does nothing.
            for (std::size_t i = 1; i < shown.size(); ++i) {
                Wait(board.ProcessEvent(shown[i], {centre.x, centre.y}));
            }
            break;
        }
        case GameStepType::TurnSettled:
            Check(engine, "turn of seat " + std::to_string(seat));
            break;
        case GameStepType::Kookjin:
            // The flag says whether the card is to count as pee. The piles are checked in both
            // cases, so a view moved against the decision is found as well.
            if (step.flag) {
                RunBoard(board.MoveKookjinToPee(seat));
            }
            Check(engine, "kookjin");
            break;
        case GameStepType::Go:
            // The effect starts with the fifth go. The wait of a second applies to the opponent's
            // go; the user's passes at once.
            if (engine.PlayerAgents[static_cast<std::size_t>(seat)].goCount > 4) {
                board.PlayFocusEffect();
            }
            Wait(seat == 1 ? 1.0 : 0.0);
            break;
        case GameStepType::Stop: {
            const Runtime::Vector3 centre = board.deckSlot->Position();
            Wait(board.infoTextPool->ShowInfoText(
                "Stop", DEZoveDaz::UI::InfoTextShowData{{centre.x, centre.y}, 0.0f}));
            break;
        }
        case GameStepType::GameEnd:
            // A negative winner index means that there is no loser, so no card is moved. Otherwise
            // the loser's card 8 YEOL 0, if it still lies in its first pile, goes to the pee
            // before the final comparison.
            if (outcome != nullptr && outcome->winnerIndex >= 0) {
                const int loser = 1 - outcome->winnerIndex;
                if (f_.piles[static_cast<std::size_t>(loser)].GetCard(8, PaeType::YEOL, 0) != nullptr) {
                    RunBoard(board.MoveKookjinToPee(loser));
                }
            }
            board.StopAllTurnLine();
            Check(engine, "game end");
            break;
        default:
            break;
    }
    FlushEvents();
}

// Puts the place of the check before each difference, so a mismatch tells at which step the board
// and the engine parted.
void BoardGameDriver::Check(const Engine& engine, const std::string& where) {
    for (const std::string& m : Compare(engine)) {
        mismatches.push_back(where + ": " + m);
    }
}

std::vector<std::string> BoardGameDriver::Compare(const Engine& engine) const {
    return CompareWithEngine(*f_.board, f_.piles, engine);
}

// Lists the differences between the views and the engine's cards; an empty list means that they
// agree. Hands must match in order, because an answer names a card by its slot. Piles and centre
// slots are compared without regard to order.
std::vector<std::string> CompareWithEngine(const HwatooBoard& board,
                                           const std::vector<Zanpo::Ingame::Client::PlayerCardManager>& piles,
                                           const Zanpo::Ingame::Engine::ZanpoEngine& engine) {
    std::vector<std::string> out;
    for (int seat = 0; seat < 2; ++seat) {
        const auto& agent = engine.PlayerAgents[static_cast<std::size_t>(seat)];
        const auto& hand = board.playerHandCardList[static_cast<std::size_t>(seat)];
        std::vector<ZanpoCard> viewCards;
        int placeholders = 0;
        for (const auto& r : hand.cards) {
            // A view without a card is a placeholder. It is counted apart, so the remaining views
            // can be matched one to one with the engine's hand.
            if (r->CurCard) {
                viewCards.push_back(*r->CurCard);
            } else {
                ++placeholders;
            }
        }
        // The sizes are compared first and the loop stops at the first difference, so the engine's
        // hand is not read past its end.
        bool same = viewCards.size() == agent.HandCards.size();
        for (std::size_t i = 0; same && i < viewCards.size(); ++i) {
            same = viewCards[i].IsSame(agent.HandCards[i]);
        }
        if (!same) {
            out.push_back("the hand of seat " + std::to_string(seat) + " differs from the engine's");
        }
        if (placeholders != agent.remainBombCount) {
            out.push_back("seat " + std::to_string(seat) + " holds " + std::to_string(placeholders) +
                          " placeholders for " + std::to_string(agent.remainBombCount) + " bomb turns");
        }
        for (PaeType type : {PaeType::KWANG, PaeType::YEOL, PaeType::TEE, PaeType::PEE}) {
            std::vector<std::string> views;
            for (const auto& r : piles[static_cast<std::size_t>(seat)].GetCards(type)) {
                views.push_back(CardText(*r->CurCard));
            }
            std::vector<std::string> cards;
            // The engine may have no pile of a type yet. That counts as an empty one, so it agrees
            // with a view pile that holds nothing.
            if (const auto* pile = agent.FindCardsOrNull(type)) {
                for (const ZanpoCard& c : *pile) {
                    cards.push_back(CardText(c));
                }
            }
            if (Sorted(views) != Sorted(cards)) {
                out.push_back("the " + std::string(Zanpo::Ingame::Engine::ToString(type)) + " pile of seat " +
                              std::to_string(seat) + " shows [" + Sorted(views) + "] for [" + Sorted(cards) +
                              "]");
            }
        }
    }
    // The centre is compared as a collection of stacks: which cards lie together matters, the
    // number of the slot does not. Empty slots are left out on both sides, so a different number
    // of free slots is no difference.
    std::vector<std::string> viewFloor;
    for (const auto& slot : board.floorUiSlots) {
        std::vector<std::string> cards;
        for (const auto& r : slot.cardHwatoos) {
            cards.push_back(CardText(*r->CurCard));
        }
        if (!cards.empty()) {
            viewFloor.push_back(Sorted(cards));
        }
    }
    std::vector<std::string> engineFloor;
    for (const auto& slot : engine.floorManager.Slots()) {
        std::vector<std::string> cards;
        for (const ZanpoCard& c : slot.cards) {
            cards.push_back(CardText(c));
        }
        if (!cards.empty()) {
            engineFloor.push_back(Sorted(cards));
        }
    }
    // Sorting the stacks removes the slot order, so a stack in slot 5 on the board and in slot 2
    // of the engine still matches.
    std::sort(viewFloor.begin(), viewFloor.end());
    std::sort(engineFloor.begin(), engineFloor.end());
    if (viewFloor != engineFloor) {
        out.push_back("the centre differs from the engine's");
    }
    return out;
}

}  // namespace BoardTest
