#pragma once

#include <string>

#include "gostop/engine/GameLoop.h"

namespace Zanpo::Ingame {

// Writes a game as a turn-event log, one line per event: the deal, each play, flip, choice, capture,
// steal and card event, kookjin, go, stop and the result with its multipliers.
class GameTraceWriter final : public IGameObserver {
public:
    void OnStep(const Engine::ZanpoEngine& engine, const GameStep& step, const GameOutcome* outcome) override;

    const std::string& Text() const { return text_; }
    void Clear() { text_.clear(); }

    // "7/KWANG/0".
    static std::string CardText(const Engine::ZanpoCard& card);

private:
    void Line(const std::string& line);

    std::string text_;
};

}  // namespace Zanpo::Ingame
