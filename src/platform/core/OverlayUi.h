#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/World.h"

// The pieces of the overlays the desktop's stand-ins draw with the engine (the local ads, the share sheet).
namespace Platform::OverlayUi {

// A root canvas above the game's canvases, matched to the 1920 x 1080 design by the screen's aspect.
Runtime::GameObject& RootCanvas(Runtime::World& w, const char* name, int sortingOrder);
// A child centred on its parent's middle.
Runtime::GameObject& Child(Runtime::World& w, const char* name, Runtime::Transform& parent,
                           Runtime::Vector2 size, Runtime::Vector2 position);
// White text in the middle of the object.
Runtime::Text& AddText(Runtime::GameObject& go, std::string text, int size);

}  // namespace Platform::OverlayUi
