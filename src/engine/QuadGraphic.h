#pragma once

#include <memory>
#include <vector>

#include "engine/Asset.h"
#include "engine/Graphic.h"
#include "engine/Math.h"

namespace Runtime {

// One piece of a QuadGraphic: a square-cornered quad in world space (screen pixels under a screen
// canvas, origin bottom left), turned by `rotation` degrees about its centre.
struct DrawQuad {
    Vector2 center;
    Vector2 size;
    float rotation = 0.0f;
    Color color = Color::White();
};

// A graphic made of many small quads of one sprite (particles). The renderer draws every quad with the
// sprite (a plain quad of its colour without one), the quad's colour times the graphic's drawn colour.
class QuadGraphic : public Graphic {
public:
    QuadGraphic() { SetRaycastTarget(false); }
    virtual std::shared_ptr<Sprite> QuadSprite() const = 0;
    // Appends this frame's quads, in drawing order.
    virtual void CollectQuads(std::vector<DrawQuad>& out) const = 0;
};

}  // namespace Runtime
