#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "foundation/patterns/ObjectPool.h"

namespace Zanpo::Ingame {

// A developer overlay that lists the computer opponent's go/stop reasoning lines, newest last, at most
// maxLogCount + 1 of them. It shows only while the developer switch was on at its set-up; a press on it
// toggles it.
class AiDebugArea : public Runtime::Component {
public:
    // Set in the scene: the row template (a text) and the most rows kept.
    Runtime::Ref<Runtime::Text> rowTemplate;
    int maxLogCount = 12;

    // From the turn manager's set-up.
    void PreInit();
    // At every game start: every row back to the pool.
    void Clear();
    void Log(const std::string& log);
    void OnPressedAiDebugArea();

    int ShownCount() const { return static_cast<int>(_logTextQueue.size()); }
    bool IsVisible() const;

private:
    std::unique_ptr<BV_Patterns::ObjectPool<Runtime::Text>> _logTextPool;
    std::deque<Runtime::Ref<Runtime::Text>> _logTextQueue;
    Runtime::Ref<Runtime::CanvasGroup> canvasGroup;
    bool _isInit = false;
    bool _isTesting = false;
};

}  // namespace Zanpo::Ingame
