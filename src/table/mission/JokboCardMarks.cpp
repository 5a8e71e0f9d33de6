/*
 * Brings the look of each mission card into line with its capture status, for both card-set
 * boards. The board owns the lists and the pool, and its callback places the arrow, so each board
 * can keep its own coordinate space. A pass can be repeated: a card that stays captured keeps its
 * arrow, and a freed card gives it back.
 */
#include "table/mission/JokboCardMarks.h"

#include <algorithm>

#include "table/mission/MissionWidgets.h"
#include "table/staticdata/ZanpoGameResources.h"

namespace Zanpo::Ingame {

void JokboCardMarks::Update(const JokboMissionInfo& info,
                            const std::vector<Runtime::Ref<Client::Hwatoo>>& cards,
                            std::vector<Runtime::Ref<Runtime::Image>>& arrows, std::vector<bool>& used,
                            BV_Patterns::ObjectPool<Runtime::Image>* arrowPool,
                            const Sdb::ZanpoGameResources* resources, const PlaceArrow& placeArrow) {
    if (!info.missionStatus) {
        return;
    }
    const std::vector<JokboStatus>& statuses = *info.missionStatus;
    // Bounds the walk by statuses and cards only; arrows and used must be at least as long as
    // cards.
    const std::size_t n = std::min(statuses.size(), cards.size());
    for (std::size_t i = 0; i < n; ++i) {
        Client::Hwatoo* view = cards[i].Get();
        if (view == nullptr) {
            continue;
        }
        const JokboStatus status = statuses[i];
        view->SetUsedMissionCard(status != JokboStatus::None);
        Runtime::Image* arrow = arrows[i].Get();
        if (status == JokboStatus::None) {
            if (arrow != nullptr && arrowPool != nullptr) {
                arrowPool->Push(arrow, false, true);
            }
            arrows[i].Reset();
            used[i] = false;
            continue;
        }
        if (arrow == nullptr && arrowPool != nullptr) {
            arrow = arrowPool->Pop(true);
            arrows[i] = arrow;
        }
        // With no pool or no arrow to be had, the card stays grey without an arrow.
        if (arrow == nullptr) {
            continue;
        }
        used[i] = true;
        const bool mine = status == JokboStatus::MeGet;
        // Sprite and place are set on every pass, so a reused arrow also follows a change of seat.
        Widgets::ShowSprite(*arrow, resources ? Widgets::LoadSprite(mine ? resources->meGetArrowSprite
                                                                         : resources->otherGetArrowSprite)
                                              : nullptr);
        placeArrow(*arrow, *view, mine);
    }
}

}  // namespace Zanpo::Ingame
