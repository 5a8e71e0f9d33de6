#pragma once

#include <functional>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "foundation/patterns/ObjectPool.h"
#include "table/Hwatoo.h"
#include "table/mission/MissionInfo.h"

namespace Zanpo::Sdb {
class ZanpoGameResources;
}

namespace Zanpo::Ingame {

// The captured marks of a card-set mission's cards, as its boards show them. The cards, their arrows and
// their used flags stand at the same index; the arrows come from and go back to the board's pool.
struct JokboCardMarks {
    // Puts a shown arrow beside its card; mine: the user's seat holds the card.
    using PlaceArrow = std::function<void(Runtime::Image& arrow, const Client::Hwatoo& card, bool mine)>;

    // A card that a seat holds turns grey and carries an arrow with that seat's sprite; a card that no seat
    // holds (any more: the kookjin turned into a double pee) turns back and gives its arrow back.
    static void Update(const JokboMissionInfo& info, const std::vector<Runtime::Ref<Client::Hwatoo>>& cards,
                       std::vector<Runtime::Ref<Runtime::Image>>& arrows, std::vector<bool>& used,
                       BV_Patterns::ObjectPool<Runtime::Image>* arrowPool,
                       const Sdb::ZanpoGameResources* resources, const PlaceArrow& placeArrow);
};

}  // namespace Zanpo::Ingame
