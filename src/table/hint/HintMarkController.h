#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Asset.h"
#include "table/Hwatoo.h"
#include "table/PlayerCardManager.h"
#include "table/PlayerHandCard.h"
#include "table/VisualFloorSlot.h"
#include "table/board/BoardSeams.h"
#include "table/staticdata/ZanpoGameResources.h"

namespace Zanpo::Ingame::Client {

class HwatooBoard;

// The marks on the user's hand cards that tell what playing each would do: take a card from the table
// (Normal), shake (Shaking), bomb (Bomb), eat a stack of three (EatPpuk), or play a month whose other
// cards are already out (GooDeunJa). It reads only the board's view models (the hands, the centre slots
// and both seats' captured piles), never the rules engine. The board makes one at its PreInit through
//     board.hintMarkControllerFactory = &HintMarkController::ForBoard;
// and forwards RefreshHintMark (at the start of each of the user's turns) and HideHintMark to it.
class HintMarkController : public IHintMarkController {
public:
    using HintMarkType = Sdb::HintMarkType;

    // The models stay the board's; the mark sprites are those of the table's HintMarkDictionary (none
    // without a table: no mark is shown, with an error line).
    HintMarkController(const std::vector<PlayerHandCard>& playerHandCardList,
                       const std::vector<PlayerCardManager>& cardManagerList,
                       const std::vector<VisualFloorSlot>& floorSlots, std::uint8_t meIndex,
                       const Sdb::ZanpoGameResources* gameResources);

    // The real controller over the board's models for the user's seat: the board's hint-mark factory.
    static std::unique_ptr<IHintMarkController> ForBoard(HwatooBoard& board);

    // Hides every mark of the user's hand, then marks each view by the hint rules (at most one mark each).
    void RefreshHintMark() override;
    // Hides the mark of every view of the user's hand.
    void HideHintMark() override;
    // The sprite of that kind over the view, at its native size.
    void ShowHintMark(Hwatoo& hwatoo, HintMarkType hintMarkType);

    // The mark the hint rules give a view of the user's hand; none for no mark.
    std::optional<HintMarkType> GetHintMarkType(const Hwatoo& hwatoo) const;

    const std::vector<PlayerHandCard>& playerHands;
    const std::vector<PlayerCardManager>& playerCardManagerList;
    const std::vector<VisualFloorSlot>& floorUiSlots;
    std::uint8_t playerMeIndex = 0;
    std::map<HintMarkType, std::shared_ptr<Runtime::Sprite>> hintMarkDic;
    // The hand of playerMeIndex; none when the hands hold no such seat.
    const PlayerHandCard* myHandCards = nullptr;

private:
    // The centre slot whose bottom card has that month, or none.
    const VisualFloorSlot* FloorSlotOf(std::uint8_t number) const;
    // A card of that month lies in either seat's captured piles.
    bool IsCaptured(std::uint8_t number) const;
};

}  // namespace Zanpo::Ingame::Client
