/*
 * Registers the screens found under a root by object name and plays screen changes in the order
 * they were asked for. ChangeScreen only appends a request; ProcessLoop takes requests from the
 * front and awaits FirstShowRoutine or ChangeRoutine before it looks at the next one. PreInit
 * starts that loop, so requests wait in the queue until it has run, and it empties the queue of
 * anything asked for earlier.
 */
#include "foundation/ui/ScreenManager.h"

#include "engine/GameObject.h"

namespace DEZoveDaz::UI {

void ScreenManager::PreInit(Runtime::Transform& screenRoot, ScreenManagerSettings settings) {
    _screenDictionary.clear();
    _screenQueue.clear();
    _settings = settings;
    FindAndAddScreens(screenRoot);
    _isTransitioning = false;
    _curScreenType.clear();
    StopRoutine(_loop);
    _loop = StartRoutine(ProcessLoop());
}

void ScreenManager::FindAndAddScreens(Runtime::Transform& screenRoot) {
    _screenDictionary.clear();
    for (ScreenBase* screen : screenRoot.gameObject().GetComponentsInChildren<ScreenBase>(false)) {
        const std::string& screenName = screen->gameObject().name();
        // The first screen with a name wins; a later one of the same name gets neither PreInit nor
        // activation here.
        if (_screenDictionary.find(screenName) != _screenDictionary.end()) {
            continue;
        }
        screen->PreInit();
        screen->gameObject().SetActive(true);
        _screenDictionary.emplace(screenName, Runtime::Ref<ScreenBase>(screen));
    }
}

void ScreenManager::ChangeScreen(std::string newScreenType, float changeTime, float delay) {
    _screenQueue.push_back(Request{std::move(newScreenType), changeTime, delay});
}

ScreenBase* ScreenManager::Screen(const std::string& screenName) const {
    const auto it = _screenDictionary.find(screenName);
    return it == _screenDictionary.end() ? nullptr : it->second.Get();
}

ScreenBase* ScreenManager::GetCurrScreen() const {
    return Screen(_curScreenType);
}

Runtime::Routine ScreenManager::ProcessLoop() {
    co_await Runtime::NextFrame();
    for (;;) {
        if (_screenQueue.empty()) {
            co_await Runtime::NextFrame();
            continue;
        }
        const Request request = _screenQueue.front();
        _screenQueue.pop_front();
        // A request for an unknown screen is dropped, not kept for later.
        if (request.name.empty() || Screen(request.name) == nullptr) {
            co_await Runtime::NextFrame();
            continue;
        }
        // Asking for the current screen shows it again with the short first-show fade: nothing is
        // dismissed, and the request's change time and delay are not used.
        if (_curScreenType.empty() || _curScreenType == request.name) {
            co_await FirstShowRoutine(request.name);
        } else {
            const float changeTime =
                request.changeTime < 0.0f ? _settings.defaultChangeTime : request.changeTime;
            co_await ChangeRoutine(request.name, changeTime, request.delay);
        }
        co_await Runtime::NextFrame();
        co_await Runtime::NextFrame();
    }
}

Runtime::Routine ScreenManager::FirstShowRoutine(std::string screenName) {
    _isTransitioning = true;
    const Runtime::Ref<ScreenBase> screen(Screen(screenName));
    if (_curScreenType.empty()) {
        screen->gameObject().SetActive(true);
    }
    _curScreenType = screenName;
    screen->SetGoodsArea();
    screen->ShowWill();
    co_await screen->ShowRoutine(0.1f);
    _isTransitioning = false;
    if (ScreenBase* s = screen.Get()) {
        s->ShowDone();
    }
}

Runtime::Routine ScreenManager::ChangeRoutine(std::string screenName, float changeTime, float delay) {
    _isTransitioning = true;
    const Runtime::Ref<ScreenBase> current(Screen(_curScreenType));
    const Runtime::Ref<ScreenBase> next(Screen(screenName));
    // GetCurrScreen answers with the new screen from here on, even while the delay and the fades
    // still run.
    _curScreenType = screenName;
    co_await Runtime::WaitSeconds(delay);
    // The screen may have gone during the delay, so the handle is checked again after the wait.
    if (next.IsNone()) {
        _isTransitioning = false;
        co_return;
    }
    next->SetGoodsArea();
    if (ScreenBase* c = current.Get()) {
        c->DismissWill();
    }
    // Together, the two fades take changeTime; one after the other they take twice that, so 0.5
    // gives about 1 second.
    if (_settings.changeScreenBoth) {
        if (ScreenBase* c = current.Get()) {
            StartRoutine(c->DismissRoutine(changeTime));
        }
        next->ShowWill();
        co_await next->ShowRoutine(changeTime);
        if (ScreenBase* c = current.Get()) {
            c->DismissDone();
        }
    } else {
        if (ScreenBase* c = current.Get()) {
            co_await c->DismissRoutine(changeTime);
        }
        if (ScreenBase* c = current.Get()) {
            c->DismissDone();
        }
        if (next.IsNone()) {
            _isTransitioning = false;
            co_return;
        }
        next->ShowWill();
        co_await next->ShowRoutine(changeTime);
    }
    _isTransitioning = false;
    if (ScreenBase* n = next.Get()) {
        n->ShowDone();
    }
}

}  // namespace DEZoveDaz::UI
