/*
 * Copies a level's brain into that level's slot of the storage and instantiates the class for the
 * three levels, which the header's extern declarations need to link.
 */
#include "gostop/brains/LevelAi.h"

#include "gostop/brains/BrainCopy.h"

namespace Zanpo::Ingame {

template <AIDifficulty Level>
AIBase* LevelAi<Level>::CopyTo(BrainCopy& storage) const {
    return StoreCopy(storage.SlotOf<Level>(), *this);
}

template class LevelAi<AIDifficulty::Easy>;
template class LevelAi<AIDifficulty::Normal>;
template class LevelAi<AIDifficulty::Hard>;

}  // namespace Zanpo::Ingame
