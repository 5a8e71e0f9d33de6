#pragma once

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "hub/lists/BuildingListPopup.h"
#include "hub/lists/SelectMatchPopup.h"

// The layouts of the building list and the stake list, built in code for the 1920 x 1080 design: each
// builder makes its popup under a popup root (a stretched object under the hub's popup canvas) with its
// grid, its cell maker and its bound buttons. The popup queue registers them by name when the hub scene's
// root starts it (PopupManager2::PreInit). Sprites come from the world's resources (assets/Sprites/Velk,
// the frames and buttons of assets/Sprites/UI and the title plate of assets/Sprites/MatchPopups); the
// animations ("In", "Reset" of the stake list's title, the loading cover and its coin) are made here.
namespace Velk::Popup {

struct HubListPopups {
    Runtime::Ref<BuildingListPopup> buildingList;
    Runtime::Ref<SelectMatchPopup> selectMatch;
};

// "BuildingListPopup": a panel under the currency bar with the horizontal grid of buildings, the toast
// "번개가 부족합니다" and the close button.
BuildingListPopup& BuildBuildingListPopup(Runtime::World& world, Runtime::Transform& popupRoot);
// "SelectMatchPopup": the title, the horizontal grid of stake grades across the screen, the close button
// and the loading cover of the way to the card table.
SelectMatchPopup& BuildSelectMatchPopup(Runtime::World& world, Runtime::Transform& popupRoot);
// Both.
HubListPopups BuildHubListPopups(Runtime::World& world, Runtime::Transform& popupRoot);

// One cell of each grid, as the grids make them on demand (380 x 600 and 380 x 560).
BuildingCell& BuildBuildingCell(Runtime::World& world, Runtime::Transform& parent);
MatchCell& BuildMatchCell(Runtime::World& world, Runtime::Transform& parent);

}  // namespace Velk::Popup
