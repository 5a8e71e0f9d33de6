#pragma once

#include <string>

#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/harness/Harness.h"

namespace TableTest {

// Sprites from the source tree's SVG files that know only their declared size (no pixels): what the views
// and the card sprites need without drawing.
void RegisterSvgSizeLoader(Runtime::ResourceStore& store);

// The assets folder of the source tree.
std::string AssetRoot();

// Registers the card game's presentation table from "Sdb/Zanpo" of the source tree.
void RegisterZanpoResources();

// A headless world on the virtual clock over the source tree's assets, with a 1920 x 1080 canvas
// ("Canvas") holding two stretched roots, "Canvas/Table" and "Canvas/Hand"; the card sprites are filled
// (once per process, as in the game) and the card view's template is registered.
struct TableScene {
    TableScene();
    Runtime::Harness h;
    Runtime::World& w;
    Runtime::Transform& table;
    Runtime::Transform& hand;

    // Seconds of scaled time since the scene was made.
    double Elapsed() const;
    // Steps frames while the condition holds (at most maxFrames); returns the seconds that passed.
    template <class Condition>
    double StepWhile(Condition condition, int maxFrames = 600) {
        const double start = Elapsed();
        for (int i = 0; i < maxFrames && condition(); ++i) {
            h.Step();
        }
        return Elapsed() - start;
    }
};

}  // namespace TableTest
