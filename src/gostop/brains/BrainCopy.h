#pragma once

#include <optional>

#include "gostop/brains/AutoPlayLogic.h"
#include "gostop/brains/LevelAi.h"

namespace Zanpo::Ingame {

// Room for a copy of a brain of any level, reused from copy to copy: copying a brain into it allocates
// nothing (the outcome simulator copies the live brain on every call).
class BrainCopy {
public:
    // A copy of source, of source's own level.
    AIBase* Assign(const AIBase& source) { return source.CopyTo(*this); }

    // The room for a copy of the level's brain.
    template <AIDifficulty Level>
    std::optional<LevelAi<Level>>& SlotOf() {
        if constexpr (Level == AIDifficulty::Easy)
            return easy;
        else if constexpr (Level == AIDifficulty::Normal)
            return normal;
        else
            return hard;
    }

    std::optional<EasyAi> easy;
    std::optional<NormalAi> normal;
    std::optional<HardAi> hard;
};

// Stores a copy of brain in slot: assigned over an existing copy, else constructed in place.
template <class Level>
Level* StoreCopy(std::optional<Level>& slot, const Level& brain) {
    if (slot)
        *slot = brain;
    else
        slot.emplace(brain);
    return &*slot;
}

}  // namespace Zanpo::Ingame
