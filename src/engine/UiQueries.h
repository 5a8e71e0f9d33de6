#pragma once

#include <vector>

#include "engine/Math.h"

namespace Runtime {

class GameObject;
class Graphic;
class World;

// A component on a graphic's object or one of its parents that limits where the graphic takes rays
// (a clipping mask takes none outside its rectangle).
class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const = 0;
};

// The graphics of the active root canvases in drawing order (back to front): canvases by sorting order,
// each tree depth first in sibling order. This is what a renderer draws and what pointer rays test.
std::vector<Graphic*> GraphicsInDrawOrder(const World& world);

// The topmost raycast target under a screen point, or nullptr: an active, enabled graphic with its
// raycast switch on, whose world rectangle holds the point, whose canvas groups all block rays and whose
// raycast filters (on it and its parents) all let the point through.
GameObject* RaycastUi(const World& world, Vector2 screenPoint);

}  // namespace Runtime
