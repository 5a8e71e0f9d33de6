#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace Runtime {
class GameObject;
}

namespace Zanpo::Ingame::Client {

class CardTimer;
class HwatooBoard;
class PlayerInfoSlot;

// The card table of a match for the 1920 x 1080 design, as the card-game scene puts it on its canvas:
//     TableScene::Table t = TableScene::Build(tableObject);
//     controller.hwatooBoard = &t.board;              // then PreInit of the panels, the driver, the board
//     turnManager.cardTimer = &t.cardTimer;
//     controller.playerInfoSlotList = t.playerInfoSlots;
// The board's cardTimer is the table's timer and its hint-mark factory makes the real hint marks, so the
// board's PreInit makes them. The presentation resources table is registered before the build.
namespace TableScene {

// Where the turn timer stands: right of the centre, above the user's panel.
inline constexpr Runtime::Vector2 kCardTimerPos{1560.0f, 400.0f};

struct Table {
    HwatooBoard& board;
    CardTimer& cardTimer;
    // Index = seat.
    std::vector<Runtime::Ref<PlayerInfoSlot>> playerInfoSlots;
};

// The board's objects (TableBoardScene::Build), the timer and both player panels under `table` (a UI
// object stretched over the design canvas).
Table Build(Runtime::GameObject& table);

}  // namespace TableScene

}  // namespace Zanpo::Ingame::Client
