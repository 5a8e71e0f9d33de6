/*
 * Drives a World frame by frame on a virtual clock and feeds it synthetic input. Taps and key
 * presses are queued first and take effect in the frame run right after, so results can be read as
 * soon as the call returns. Lookups go through world paths, and failed waits or taps are logged as
 * errors.
 */
#include "engine/harness/Harness.h"

#include <cmath>

#include "base/Log.h"
#include "engine/Button.h"
#include "engine/harness/SceneDump.h"

namespace Runtime {

using DEZoveDaz::Util::Log;

Harness::Harness(HarnessOptions options) {
    auto clock = std::make_unique<VirtualClock>(options.frameSeconds);
    // The raw pointer is taken before the clock moves into the settings; the harness keeps using
    // it but does not own it.
    clock_ = clock.get();
    WorldSettings settings;
    settings.clock = std::move(clock);
    settings.screenSize = options.screenSize;
    settings.assetRoot = options.assetRoot;
    world_ = std::make_unique<World>(std::move(settings));
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        world_->RunFrame();
    }
}

// The condition is tested up to maxFrames + 1 times: before each frame and once after the last.
// With maxFrames 0 it is tested once and no frame runs.
bool Harness::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) {
            return true;
        }
        world_->RunFrame();
    }
    if (condition()) {
        return true;
    }
    Log::Error("Harness: the condition did not hold within " + std::to_string(maxFrames) + " frames");
    return false;
}

void Harness::StepSeconds(double seconds) {
    // Rounds up to whole frames: 0.1 s at 1/64 s is 6.4, so 7 frames run. The small subtraction
    // stops a quotient that rounding left just above a whole number from costing an extra frame.
    const auto frames = static_cast<int>(std::ceil(seconds / clock_->Step() - 1e-9));
    Step(frames);
}

void Harness::LoadScene(const std::string& name) {
    world_->Scenes().Load(name);
    Step(1);
}

GameObject* Harness::Find(std::string_view path) const {
    return world_->FindByPath(path, true);
}

void Harness::TapAt(Vector2 p) {
    world_->Input().Queue({InputEvent::Kind::PointerDown, KeyCode::None, p});
    world_->Input().Queue({InputEvent::Kind::PointerUp, KeyCode::None, p});
    Step(1);
}

bool Harness::Tap(std::string_view path) {
    GameObject* target = Find(path);
    if (target == nullptr || !target->activeInHierarchy() || target->rectTransform() == nullptr) {
        Log::Error("Harness: cannot tap \"" + std::string(path) + "\": missing, inactive or not a UI object");
        return false;
    }
    // The tap's frame may destroy the target, so the raw pointer must not be used after TapAt; the
    // Ref tells whether the object still exists.
    const Ref<GameObject> ref(target);
    const Vector2 centre = target->rectTransform()->WorldRect().Center();
    TapAt(centre);
    GameObject* clicked = world_->Input().LastClickedObject();
    if (ref.IsNone()) {
        return true;  // the tap closed it
    }
    // A click that landed on a descendant counts as well; anything else means that another object,
    // or none, took the tap.
    if (clicked == nullptr || !clicked->transform().IsChildOf(ref->transform())) {
        Log::Error("Harness: the tap on \"" + std::string(path) + "\" did not reach it" +
                   (clicked != nullptr ? " (it went to \"" + clicked->Path() + "\")" : std::string()));
        return false;
    }
    if (const Button* b = clicked->GetComponent<Button>(); b != nullptr && !b->IsInteractable()) {
        Log::Error("Harness: \"" + std::string(path) + "\" is not interactable");
        return false;
    }
    return true;
}

void Harness::PressBackKey() {
    world_->Input().Queue({InputEvent::Kind::KeyDown, KeyCode::Escape, {}});
    world_->Input().Queue({InputEvent::Kind::KeyUp, KeyCode::Escape, {}});
    Step(1);
}

std::string Harness::Dump(std::string_view rootPath) const {
    return DumpSceneTree(*world_, rootPath);
}

}  // namespace Runtime
