#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/harness/Harness.h"

namespace EngineTest {

// Writes every life-cycle notice it gets into a shared list as "tag:Notice".
class Probe : public Runtime::Component {
public:
    std::vector<std::string>* log = nullptr;
    std::string tag;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

private:
    void Note(const char* what) {
        if (log != nullptr) {
            log->push_back(tag + ":" + what);
        }
    }
};

// A plain component to own routines in tests.
class Host : public Runtime::Component {};

}  // namespace EngineTest
