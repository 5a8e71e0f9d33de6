/*
 * Keeps a scrolling list of log lines in pooled text rows. PreInit builds the pool and reads the
 * developer switch once; before that, Log and Clear do nothing. A row belongs either to the queue,
 * oldest in front, or to the pool. Visibility is only the canvas group's alpha, so lines are
 * collected even while the overlay is hidden.
 */
#include "match/flow/AiDebugArea.h"

#include "engine/GameObject.h"
#include "foundation/staticdata/SdbManager.h"
#include "hub/staticdata/VelkSetting.h"

namespace Zanpo::Ingame {

void AiDebugArea::PreInit() {
    _logTextPool = std::make_unique<BV_Patterns::ObjectPool<Runtime::Text>>(
        rowTemplate.Get(), "TextLog", &transform(), maxLogCount + 1, 10, false, false);
    _logTextQueue.clear();
    canvasGroup = gameObject().GetComponent<Runtime::CanvasGroup>();
    const auto setting = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
    _isTesting = setting && setting->isDevTesting;
    if (!_isTesting && canvasGroup.Get() != nullptr)
        canvasGroup->SetAlpha(0.0f);
    _isInit = true;
}

void AiDebugArea::Clear() {
    if (!_logTextPool)
        return;
    for (const auto& row : _logTextQueue) {
        if (Runtime::Text* text = row.Get())
            _logTextPool->Push(text, false, false);
    }
    _logTextQueue.clear();
}

void AiDebugArea::Log(const std::string& log) {
    if (!_logTextPool)
        return;
    // Recycles the oldest row before taking a new one. With maxLogCount 12 the queue grows to 13
    // rows, the size given to the pool, and then stays there.
    if (static_cast<int>(_logTextQueue.size()) > maxLogCount) {
        if (Runtime::Text* oldest = _logTextQueue.front().Get())
            _logTextPool->Push(oldest, false, false);
        _logTextQueue.pop_front();
    }
    Runtime::Text* row = _logTextPool->Pop(true);
    if (row == nullptr)
        return;
    row->SetText(log);
    // A reused row keeps its old place among its siblings, so it is moved behind the others to
    // appear as the newest.
    row->transform().SetAsLastSibling();
    _logTextQueue.emplace_back(row);
}

void AiDebugArea::OnPressedAiDebugArea() {
    if (!_isInit || !_isTesting || canvasGroup.Get() == nullptr)
        return;
    canvasGroup->SetAlpha(canvasGroup->alpha() > 0.0f ? 0.0f : 1.0f);
}

bool AiDebugArea::IsVisible() const {
    return canvasGroup.Get() != nullptr && canvasGroup->alpha() > 0.0f;
}

}  // namespace Zanpo::Ingame
