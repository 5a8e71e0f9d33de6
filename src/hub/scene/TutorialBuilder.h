#pragma once

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "hub/hud/HubHudScene.h"
#include "hub/lists/BuildingListPopup.h"

namespace Velk {

class VelkScreen;

// The first-run tutorials of the hub scene: the two controllers on the screen with their explanation
// panels, the arrows over the building-list button, the buyable cell of the building list and the play
// button, and the introduction popup "TutorialPopup" under `popupRoot`. The screen and the building
// list are given their references.
void BuildTutorials(Runtime::World& w, VelkScreen& screen, const UI::HubHud& hud,
                    Popup::BuildingListPopup* buildingList, Runtime::Transform& popupRoot);

}  // namespace Velk
