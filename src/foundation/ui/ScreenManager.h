#pragma once

#include <deque>
#include <map>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "foundation/patterns/Singleton.h"
#include "foundation/ui/ScreenBase.h"

namespace DEZoveDaz::UI {

struct ScreenManagerSettings {
    float defaultChangeTime = 0.0f;  // seconds
    bool changeScreenBoth = false;   // dismiss and show at the same time
};

// The screen switcher: screens are registered by object name and changed one request at a time by a
// single processing routine, with fade transitions. It lives for the process; each scene's PreInit
// replaces its screens. Screens are kept as checked handles, so a screen of an unloaded scene is never
// handed out again.
class ScreenManager : public BV_Patterns::Singleton<ScreenManager> {
public:
    struct Request {
        std::string name;
        float changeTime = -1.0f;
        float delay = 0.0f;
    };

    void PreInit(Runtime::Transform& screenRoot, ScreenManagerSettings settings);
    void FindAndAddScreens(Runtime::Transform& screenRoot);
    // Queues the request and returns at once; a negative changeTime means the default.
    void ChangeScreen(std::string newScreenType, float changeTime, float delay);
    // The current screen, or nullptr before the first show.
    ScreenBase* GetCurrScreen() const;

    const std::string& CurScreenType() const { return _curScreenType; }
    bool IsTransitioning() const { return _isTransitioning; }

private:
    ScreenBase* Screen(const std::string& name) const;
    Runtime::Routine ProcessLoop();
    Runtime::Routine FirstShowRoutine(std::string name);
    Runtime::Routine ChangeRoutine(std::string name, float changeTime, float delay);

    std::map<std::string, Runtime::Ref<ScreenBase>> _screenDictionary;
    std::deque<Request> _screenQueue;
    ScreenManagerSettings _settings;
    std::string _curScreenType;
    bool _isTransitioning = false;
    Runtime::RoutineHandle _loop;
};

}  // namespace DEZoveDaz::UI
