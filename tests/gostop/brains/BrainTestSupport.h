#pragma once

// Brains on positions built by placing cards, with a scripted random source.

#include <algorithm>
#include <optional>
#include <string>

#include "gostop/ScriptedRandom.h"
#include "gostop/cards/AllCardGenerateManager.h"
#include "gostop/engine/CardData.h"
#include "gostop/engine/EngineTestSupport.h"

namespace GostopTest {

// A position with the match's card set and the engine's random source scripted for the test's lifetime.
struct BrainTable {
    BrainTable() : scope(random) { set.MakeAllCards(); }

    ScriptedRandom random;
    DEZoveDaz::Util::ScopedRandomSource scope;
    Position p;
    AllCardGenerateManager set;

    template <class Level>
    Level Brain(int seat = 1) {
        return Level(p.engine(), p.players[static_cast<std::size_t>(seat)],
                     p.players[static_cast<std::size_t>(seat == 1 ? 0 : 1)], set);
    }
};

// "5/0 slot 1 shake" / "bomb turn" / "nothing": an answer as text.
inline std::string Answer(const std::optional<Zanpo::Util::CardData>& answer) {
    if (!answer)
        return "nothing";
    if (!answer->zanpoCard)
        return "bomb turn slot " + std::to_string(answer->slot) + (answer->isShaking ? " shake" : "");
    return std::to_string(answer->zanpoCard->number) + "/" + std::to_string(answer->zanpoCard->position) +
           " slot " + std::to_string(answer->slot) + (answer->isShaking ? " shake" : "");
}

}  // namespace GostopTest
