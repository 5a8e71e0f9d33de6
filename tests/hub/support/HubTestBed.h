#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/harness/Harness.h"

// What the hub's popup tests set up alike: a harness on the shipped assets, the hub and rules tables, the
// popup canvas and the popup queue.
namespace HubTest {

// A harness of the screen size on the project's assets.
Runtime::HarnessOptions HarnessAt(Runtime::Vector2 screen);
// The shipped hub and rules tables ("Sdb/Velk", "Sdb/Common") in the registry; the economy helpers'
// kept settings are forgotten, so they read these.
void LoadHubTables();
// The popup canvas "PopupCanvas" (sorting order 10, scaled to the 1920 x 1080 design) with its stretched
// "PopupRoot"; built inside the caller's build scope.
Runtime::Transform& BuildPopupRoot(Runtime::World& w);
// The popup queue on the root, as the hub scene starts it: one popup at a time, dimming 0.2 s.
void StartPopupQueue(Runtime::Transform& popupRoot);
// The popup is in the queue's list of showing popups.
bool IsShowing(const std::string& popupName);

}  // namespace HubTest
