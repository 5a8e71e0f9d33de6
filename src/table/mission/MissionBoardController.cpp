/*
 * Keeps the mission panel in step with the game by passing each call on to the one board that
 * matches the current mission type. Build makes the panel with its hidden boards, PreInit indexes
 * them by type in missionBoardDic, and Init picks the type and clears the panel. After that
 * ShowBoard, HideBoard and UpdateBoard look the board up afresh through BoardOf, so they do
 * nothing before PreInit or for a type without a board.
 */
#include "table/mission/MissionBoardController.h"

#include <utility>

#include "base/Log.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "foundation/sound/SoundManager.h"
#include "table/mission/EachJokboBoard.h"
#include "table/mission/JokboBoard.h"
#include "table/mission/JustMultiplyBoard.h"
#include "table/mission/MissionWidgets.h"
#include "table/mission/PangPangBoard.h"

namespace Zanpo::Ingame {

void MissionBoardController::PreInit(Runtime::Component& controller) {
    missionController = &controller;
    // Starting from an empty map lets a second call rebuild it with no entries left from before.
    // The map holds plain pointers and owns nothing, so the board components have to outlive their
    // entries.
    missionBoardDic.clear();
    const std::pair<MissionType, IMissionBoard*> boards[] = {
        {MissionType::PangPang, pangPangBoard.Get()},
        {MissionType::JokBo, jokboBoard.Get()},
        {MissionType::EachJokbo, eachJokboBoard.Get()},
        {MissionType::JustMultiply, justMultiplyBoard.Get()},
    };
    for (const auto& [type, board] : boards) {
        // A missing board costs only its own type: it is left out of the map, so BoardOf later
        // gives null for it, while the other boards are still set up.
        if (board == nullptr) {
            DEZoveDaz::Util::Log::Error("MissionBoardController: no board for the mission " +
                                        std::string(EnumMembers(type)[static_cast<int>(type)].second));
            continue;
        }
        missionBoardDic[type] = board;
        board->PreInit();
    }
    isPreInit_ = true;
}

IMissionBoard* MissionBoardController::BoardOf(MissionType missionType) const {
    const auto it = missionBoardDic.find(missionType);
    return it == missionBoardDic.end() ? nullptr : it->second;
}

// HideAll goes over the whole map and not just the new type, so the board of the previous mission
// disappears too.
void MissionBoardController::Init(MissionType missionType) {
    CurMissionType = missionType;
    HideAll();
}

void MissionBoardController::HideAll() {
    if (Runtime::Animator* a = boardAnimator.Get()) {
        a->Play("Reset");
    }
    for (const auto& [type, board] : missionBoardDic) {
        board->Hide();
    }
}

// The board is looked up first so that a type without one causes neither the sound nor the panel
// animation.
void MissionBoardController::ShowBoard() {
    IMissionBoard* board = BoardOf(CurMissionType);
    if (board == nullptr) {
        return;
    }
    DEZoveDaz::Sound::SoundManager::Instance()->PlayEffect("Mission_Open");
    if (Runtime::Animator* a = boardAnimator.Get()) {
        a->Play("Show");
    }
    board->Show();
}

// Hides the current board alone and leaves the animator in its state, unlike HideAll, which also
// plays "Reset".
void MissionBoardController::HideBoard() {
    if (IMissionBoard* board = BoardOf(CurMissionType)) {
        board->Hide();
    }
}

void MissionBoardController::UpdateBoard(std::shared_ptr<MissionInfo> missionInfo) {
    if (IMissionBoard* board = BoardOf(CurMissionType)) {
        board->UpdateInfo(std::move(missionInfo));
    }
}

MissionBoardController& MissionBoardController::Build(Runtime::GameObject& root) {
    using namespace Widgets;
    root.SetName("MissionBoard");
    root.rectTransform()->SetSizeDelta({440, 260});
    root.AddComponent<Runtime::CanvasGroup>();
    Runtime::GameObject& frame = UiObject(root.transform(), "Frame", {0, 0}, {0, 0});
    frame.rectTransform()->StretchToParent();
    AddFrame(frame, "Sprites/sp_ingame/mission_board");

    Runtime::World& w = root.world();
    MissionBoardController& controller = root.AddComponent<MissionBoardController>();
    controller.pangPangBoard = &PangPangBoard::Build(w.CreateUiObject("PangPangBoard", &root.transform()));
    controller.jokboBoard = &JokboBoard::Build(w.CreateUiObject("JokboBoard", &root.transform()));
    controller.eachJokboBoard = &EachJokboBoard::Build(w.CreateUiObject("EachJokboBoard", &root.transform()));
    controller.justMultiplyBoard =
        &JustMultiplyBoard::Build(w.CreateUiObject("JustMultiplyBoard", &root.transform()));
    // The four pointers differ in type and a braced list in a range-for needs a single element
    // type, hence the casts to the shared base. The boards start inactive here, before any Hide
    // has run.
    for (Runtime::Component* board : {static_cast<Runtime::Component*>(controller.pangPangBoard.Get()),
                                      static_cast<Runtime::Component*>(controller.jokboBoard.Get()),
                                      static_cast<Runtime::Component*>(controller.eachJokboBoard.Get()),
                                      static_cast<Runtime::Component*>(controller.justMultiplyBoard.Get())}) {
        board->gameObject().SetActive(false);
    }
    Runtime::Animator& animator = root.AddComponent<Runtime::Animator>();
    animator.SetController(Runtime::AnimatorController::Load("Animations/TableWidgets/MissionBoard"));
    controller.boardAnimator = &animator;
    return controller;
}

}  // namespace Zanpo::Ingame
