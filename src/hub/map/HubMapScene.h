#pragma once

#include <array>

#include "engine/Math.h"

namespace Runtime {
class GameObject;
}

namespace Velk::UI {
struct HubHud;
}

namespace Velk::Character {
class CharacterManager;
}

namespace Velk {

class BuildingManager;
class BuildingTouchController;
class MapCamera;
class ZoomInZoomOut;

// The hub map for the 1920 x 1080 design, built under a UI object stretched over the background canvas
// (drawn under the hub screen's canvas), after the HUD, whose coin icon, rent button and coin layer it uses:
//     UI::HubHud hud = UI::HubHudScene::Build(screenObject);
//     HubMap map = HubMapScene::Build(mapObject, hud);
//     map.zoomInZoomOut.PreInit();  map.buildingManager.PreInit();  ...
//     map.buildingTouchController.PreInit([&] { screen.OnPressedEarnMoneyButton(); });
// The map's world units are the camera's: 100 pixels of the map's pictures a unit, the ground 24 x 14
// units round the origin.
struct HubMap {
    BuildingManager& buildingManager;
    ZoomInZoomOut& zoomInZoomOut;
    MapCamera& camera;
    BuildingTouchController& buildingTouchController;
    Velk::Character::CharacterManager& characterManager;
    Runtime::GameObject& view;  // the map's world: ground, buildings, characters
};

namespace HubMapScene {

// Where each building's foot stands, by building index (world units): five along the road's far side,
// five along its near side; each building's camera position in the settings table frames it.
inline constexpr std::array<Runtime::Vector2, 10> kPlots{{{-1.4f, 1.7f},
                                                          {2.2f, 1.7f},
                                                          {-5.0f, 1.7f},
                                                          {0.4f, -2.3f},
                                                          {5.8f, 1.7f},
                                                          {-3.2f, -2.3f},
                                                          {4.0f, -2.3f},
                                                          {-8.6f, 1.7f},
                                                          {7.6f, -2.3f},
                                                          {-6.8f, -2.3f}}};

HubMap Build(Runtime::GameObject& mapRoot, const Velk::UI::HubHud& hud);

}  // namespace HubMapScene

}  // namespace Velk
