#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/ui/RecyclingGridScrollView.h"

namespace Velk {
class VelkScreen;
}

// The first-run tutorials of the hub. Each one is a component of the hub screen that runs one routine:
// it shows its arrows and explanation panels, waits for the press it asks for (the hub screen and the
// building list move `TutorialIndex` on) and marks itself seen in the save at its end.
namespace Velk::Tutorial {

// Local offset of one bob of an arrow and the time of a half swing.
inline constexpr float kArrowBob = 50.0f;
inline constexpr float kArrowBobSeconds = 0.5f;

// Leads the player to the building list (step 0) and through the purchase of the first building
// (step 1); then holds every control off while the camera flies to the new building (step 2).
class BuyBuildingTutorialController : public Runtime::Component {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Transform> buyButtonArrowTrs;    // over the hub's building-list button
    Runtime::Ref<Runtime::Transform> buyBuildingArrowTrs;  // over the buyable cell of the building list
    std::vector<Runtime::Ref<Runtime::GameObject>> tutorialSections;  // step 0, step 1
    Runtime::Ref<Runtime::RecyclingGridScrollView> buildingList;      // the building list's grid

    bool IsPlayingTutorial = false;
    int TutorialIndex = 0;

    void PreInit();
    // Activates the controller, (re)starts its routine on it and returns the routine to wait for.
    Runtime::RoutineHandle PlayTutorial(VelkScreen& screen);
    std::string ToString() const override { return "BuyBuildingTutorialController"; }

private:
    Runtime::Routine TutorialRoutine();
    void ShowSection(int index);
    void StopArrows();
    void SetArrowsActive(bool active);

    Runtime::Ref<VelkScreen> _screen;
    Runtime::RoutineHandle _routine;
};

// Leads the player to the play button; ends when the stake list opens.
class GameStartTutorialController : public Runtime::Component {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Transform> playButtonArrowTrs;
    std::vector<Runtime::Ref<Runtime::GameObject>> tutorialSections;  // element 0 is used

    bool IsPlayingTutorial = false;
    int TutorialIndex = 0;

    void PreInit(VelkScreen& screen);
    Runtime::RoutineHandle PlayTutorial();
    std::string ToString() const override { return "GameStartTutorialController"; }

private:
    Runtime::Routine TutorialRoutine();

    Runtime::Ref<VelkScreen> _screen;
    Runtime::RoutineHandle _routine;
};

}  // namespace Velk::Tutorial
