/*
 * Turns each particle of the object's ParticleSystem into one square, coloured quad, looking the
 * system up anew on every call and giving nothing when there is none.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"

namespace Runtime {

std::shared_ptr<Sprite> ParticleSystemRenderer::QuadSprite() const {
    const auto* ps = GetComponent<ParticleSystem>();
    return ps != nullptr ? ps->renderer.sprite : nullptr;
}

void ParticleSystemRenderer::CollectQuads(std::vector<DrawQuad>& out) const {
    const auto* ps = GetComponent<ParticleSystem>();
    if (ps == nullptr) {
        return;
    }
    const bool local = ps->main.simulationSpace == ParticleSimulationSpace::Local;
    // In local space the object's turn is added: a particle at 30 degrees on an object at 90 draws
    // at 120.
    const float turn = local ? transform().Rotation().zDegrees : 0.0f;
    for (const Particle& p : ps->particles()) {
        const Vector3 at = ps->WorldPosition(p);
        const float size = ps->WorldSize(p);
        out.push_back(DrawQuad{{at.x, at.y}, {size, size}, p.rotation + turn, p.color});
    }
}

}  // namespace Runtime
