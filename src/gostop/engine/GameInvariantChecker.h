#pragma once

#include <array>
#include <string>
#include <vector>

#include "gostop/engine/GameLoop.h"

namespace Zanpo::Ingame {

// Checks the rules' invariants after every step of a game: each of the 50 cards lies in exactly one
// place (pile, table, a hand, a captured pile, or in play during the turn); a table slot holds one
// month (bonus cards only on a ppuk stack); every score equals a fresh recomputation; hands never grow
// (the bonus-card draw only replaces the bonus card); turns alternate; counters never go negative; the
// game ends.
class GameInvariantChecker final : public IGameObserver {
public:
    void OnStep(const Engine::ZanpoEngine& engine, const GameStep& step, const GameOutcome* outcome) override;

    // Starts a new game.
    void Reset();
    // Starts checking a game that is already under way (a position built or copied mid-game).
    void ResumeFrom(const Engine::ZanpoEngine& engine);
    // Also reports a game that never reached its end.
    bool Ok() const { return failures_.empty(); }
    const std::vector<std::string>& Failures() const { return failures_; }
    bool SawGameEnd() const { return sawGameEnd_; }

private:
    void Fail(const Engine::ZanpoEngine& engine, const GameStep& step, const std::string& what);
    void CheckCards(const Engine::ZanpoEngine& engine, const GameStep& step, bool atRest);
    void CheckTable(const Engine::ZanpoEngine& engine, const GameStep& step);
    void CheckSeats(const Engine::ZanpoEngine& engine, const GameStep& step, const GameOutcome* outcome);

    std::vector<std::string> failures_;
    std::array<int, 2> handSizes_{10, 10};
    int lastTurnSeat_ = -1;
    bool sawDeal_ = false;
    bool sawGameEnd_ = false;
};

}  // namespace Zanpo::Ingame
