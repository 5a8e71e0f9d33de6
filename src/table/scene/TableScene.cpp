/*
 * Puts the table together from the board, the two player panels and the card timer, then orders
 * them and links the timer and the hint factory to the board. The board is built first because the
 * stacking is counted from its shakeObject.
 */
#include "table/scene/TableScene.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "table/board/HwatooBoard.h"
#include "table/board/TableBoardScene.h"
#include "table/hint/CardTimer.h"
#include "table/hint/HintMarkController.h"
#include "table/panel/PlayerInfoSlot.h"
#include "table/panel/PlayerPanelScene.h"

namespace Zanpo::Ingame::Client::TableScene {

Table Build(Runtime::GameObject& table) {
    HwatooBoard& board = TableBoardScene::Build(table);
    std::vector<Runtime::Ref<PlayerInfoSlot>> panels = PlayerPanelScene::Build(table);

    Runtime::GameObject& timerObject = table.world().CreateUiObject("CardTimer", &table.transform());
    auto* rect = timerObject.rectTransform();
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(kCardTimerPos);
    CardTimer& timer = CardTimer::Build(timerObject);

    // Over the cards, under the focus, the clean character, the auto-play button and the banners.
    const int aboveCards = board.shakeObject->GetSiblingIndex() + 1;
    timerObject.transform().SetSiblingIndex(aboveCards);
    if (!panels.empty() && panels.front()) {
        // The parent is the root that holds both panels, so this one call moves the two of them.
        panels.front()->transform().Parent()->SetSiblingIndex(aboveCards);
    }

    board.cardTimer = &timer;
    board.hintMarkControllerFactory = &HintMarkController::ForBoard;
    // The panels are moved out last, after the stacking step has read them.
    return Table{board, timer, std::move(panels)};
}

}  // namespace Zanpo::Ingame::Client::TableScene
