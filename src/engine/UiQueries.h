#pragma once

#include <vector>

#include "engine/Math.h"

namespace Engine {

class GameObject;
class Graphic;
class World;

// The graphics of the active root canvases in drawing order (back to front): canvases by sorting order,
// each tree depth first in sibling order. This is what a renderer draws and what pointer rays test.
std::vector<Graphic*> GraphicsInDrawOrder(const World& world);

// The topmost raycast target under a screen point, or nullptr: an active, enabled graphic with its
// raycast switch on, whose world rectangle holds the point and whose canvas groups all block rays.
GameObject* RaycastUi(const World& world, Vector2 screenPoint);

}  // namespace Engine
