#pragma once

#include <memory>
#include <vector>

#include "engine/QuadGraphic.h"

namespace Runtime {

class ParticleSystem;

// Draws the particle system on its object (under a canvas, in the canvas's drawing order): one quad of
// the system's renderer sprite per living particle, oldest first.
class ParticleSystemRenderer final : public QuadGraphic {
public:
    std::shared_ptr<Sprite> QuadSprite() const override;
    void CollectQuads(std::vector<DrawQuad>& out) const override;
};

}  // namespace Runtime
