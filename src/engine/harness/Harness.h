#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "engine/World.h"

namespace Runtime {

struct HarnessOptions {
    double frameSeconds = 1.0 / 64.0;  // exact in binary, so sums of frame times are exact
    Vector2 screenSize{1920.0f, 1080.0f};
    std::string assetRoot;
};

// Runs a world headless on a virtual clock, for tests:
//     Runtime::Harness h;
//     h.world().Scenes().Register("Demo", BuildDemo);
//     h.LoadScene("Demo");
//     ASSERT_TRUE(h.Tap("Canvas/Menu/PlayButton"));
//     ASSERT_TRUE(h.StepUntil([&] { return h.Find("Canvas/Popup")->activeInHierarchy(); }, 120));
//     EXPECT_TRUE(ZanpoTest::MatchesGoldenText("tests/x/demo.txt", h.Dump()));
class Harness {
public:
    explicit Harness(HarnessOptions options = {});

    World& world() { return *world_; }
    VirtualClock& clock() { return *clock_; }
    double FrameSeconds() const { return clock_->Step(); }

    void Step(int frames = 1);
    // Steps until the condition holds (checked before each frame); false, with an error log line, when it
    // still does not hold after maxFrames frames.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames);
    // Steps frames whose lengths add up to at least `seconds` of real time.
    void StepSeconds(double seconds);
    // Loads a registered scene and runs the frame that switches to it.
    void LoadScene(const std::string& name);

    // By path from a root, inactive objects included.
    GameObject* Find(std::string_view path) const;
    template <class T>
    T* FindComponent(std::string_view path) const {
        GameObject* g = Find(path);
        return g != nullptr ? g->GetComponent<T>() : nullptr;
    }

    // Presses and releases the pointer on the centre of the object's rectangle in one frame; true when
    // the click reached the object or something inside it (false, with the reason in the log, when the
    // object is missing, inactive, covered, or not interactable).
    bool Tap(std::string_view path);
    void TapAt(Vector2 screenPoint);
    // Presses and releases the back key (Escape) in the next frame, and runs it.
    void PressBackKey();
    void SendPause(bool paused) { world_->SendApplicationPause(paused); }

    std::string Dump(std::string_view rootPath = {}) const;

private:
    VirtualClock* clock_;
    std::unique_ptr<World> world_;
};

}  // namespace Runtime
