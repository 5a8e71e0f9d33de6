#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "table/TableTestSupport.h"

namespace WidgetTest {

// The table's scene of the card-view tests (a 1920 x 1080 canvas with "Canvas/Table" and "Canvas/Hand",
// card sprites by their SVG sizes) with what the table widgets need besides: both static-data folders,
// the card table's sound set-up on the silent backend over a store of its own, and stand-in sprites of
// fixed sizes for every picture of the widgets that the art may not have drawn yet, so that these tests
// do not change when it arrives.
struct WidgetScene {
    WidgetScene();
    ~WidgetScene();

    std::unique_ptr<Runtime::PreferenceStore> store;
    std::unique_ptr<Runtime::ScopedPreferenceStore> scopedStore;
    TableTest::TableScene scene;
    Runtime::Harness& h;
    Runtime::World& w;
    Runtime::SilentAudioBackend& silent;

    // Clip names played on the effect sources since the scene was made (or since ClearSounds).
    std::vector<std::string> Sounds() const;
    void ClearSounds() { silent.ClearPlayed(); }
    int CountSound(const std::string& clip) const;
    // Steps frames for at least that many seconds of scaled time.
    void StepSeconds(double seconds) { h.StepSeconds(seconds); }
};

// The stand-in sprites' sizes: multipliers 80 x 50, arrows 32 x 40, go counts 90 x 110, go words 120 x 110,
// alerts 260 x 90, coong and jjak 120 x 80, digits 30 x 44, the plus 24 x 44, score boxes 120 x 90 and
// 150 x 90, portraits 110 x 110.
void AddStandInSprites(Runtime::World& w);

}  // namespace WidgetTest
