#pragma once

#include <map>
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "records/MissionType.h"
#include "table/mission/IMissionBoard.h"

namespace Zanpo::Ingame {

class EachJokboBoard;
class JokboBoard;
class JustMultiplyBoard;
class PangPangBoard;

// The mission panel of the table: one board per mission type, of which the current type's shows. The
// mission controller sets the type, hides every board at each game's start, shows the current board
// after the deal and hands it the mission's record after every change. A type without a board (None)
// is never shown or updated.
//
// Its object ("MissionBoard", 440 x 260) holds a canvas group, the panel frame "Frame", the four boards
// "PangPangBoard", "JokboBoard", "EachJokboBoard" and "JustMultiplyBoard" (each hidden while another
// type runs) and the board animator ("Reset": out of sight; "Show": the panel fades in with a small
// pop). Both states leave the panel at scale 1: the card boards place their cards and arrows by world
// position, the first record arriving before the show.
class MissionBoardController : public Runtime::Component {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Animator> boardAnimator;
    Runtime::Ref<PangPangBoard> pangPangBoard;
    Runtime::Ref<JokboBoard> jokboBoard;
    Runtime::Ref<EachJokboBoard> eachJokboBoard;
    Runtime::Ref<JustMultiplyBoard> justMultiplyBoard;

    // Written by the mission controller.
    MissionType CurMissionType = MissionType::None;
    std::map<MissionType, IMissionBoard*> missionBoardDic;
    // The mission controller that drives the boards.
    Runtime::Ref<Runtime::Component> missionController;

    void PreInit(Runtime::Component& controller);
    void Init(MissionType missionType);
    void HideAll();
    void ShowBoard();
    void HideBoard();
    void UpdateBoard(std::shared_ptr<MissionInfo> missionInfo);

    // The board of a type, or none (None and unknown types).
    IMissionBoard* BoardOf(MissionType missionType) const;

    // The panel with its boards under root (sized and named as above), with this component.
    static MissionBoardController& Build(Runtime::GameObject& root);

private:
    bool isPreInit_ = false;
};

}  // namespace Zanpo::Ingame
