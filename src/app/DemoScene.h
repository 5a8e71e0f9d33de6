#pragma once

#include <string>

#include "engine/World.h"

namespace Zanpo::App {

// The scene `./run` opens until the start-up scene exists: the card art (the 48 faces, the bonus cards,
// the back and the bomb placeholder), buttons that open a popup, the loading popup and a toast, and a
// nickname field. Esc is the back key (it closes the open popup, and quits with none open), Q quits.
inline constexpr const char* kDemoScene = "DemoScene";

struct DemoOptions {
    bool popupAtStart = false;  // open the popup as soon as the scene has started
};

void RegisterDemoScene(Runtime::World& world, DemoOptions options);

}  // namespace Zanpo::App
