#include "match/popups/FirstCardDecoration.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace Zanpo::UI::Popup {

using Engine::Tweens;

void FirstCardDecoration::PreInit() {
    _group = GetComponent<Engine::CanvasGroup>();
    DisableAll();
}

void FirstCardDecoration::DisableAll() {
    if (Engine::CanvasGroup* group = _group.Get()) {
        group->SetAlpha(0.0f);
    }
    if (Engine::Transform* box = monthBoxTrs.Get()) {
        Tweens::Kill(*box);
        box->SetLocalScale({0.0f, 0.0f, 0.0f});
    }
    if (Engine::Text* text = monthText.Get()) {
        text->SetText("");
    }
    if (Engine::Image* arrow = arrowImage.Get()) {
        Tweens::Kill(arrow->transform());
        arrow->SetEnabled(false);
    }
    if (Engine::GameObject* mark = firstMark.Get()) {
        Tweens::Kill(mark->transform());
        mark->SetActive(false);
        mark->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    }
}

void FirstCardDecoration::UpdateMonthAndArrow(int month, bool isUser) {
    if (Engine::CanvasGroup* group = _group.Get()) {
        group->SetAlpha(1.0f);
    }
    if (Engine::Text* text = monthText.Get()) {
        text->SetText(std::to_string(month) + "월");
    }
    if (Engine::Transform* box = monthBoxTrs.Get()) {
        Tweens::Kill(*box);
        Tweens::Scale(*box, 1.0f, 0.5f).SetEase(Engine::Ease::OutBack);
    }
    EnableArrow(isUser);
}

void FirstCardDecoration::EnableArrow(bool isUser) {
    Engine::Image* arrow = arrowImage.Get();
    if (arrow == nullptr) {
        return;
    }
    arrow->SetEnabled(true);
    Engine::Transform& t = arrow->transform();
    Tweens::Kill(t);
    t.SetLocalEulerAngles({0.0f, 0.0f, isUser ? 180.0f : 0.0f});
    const float y = isUser ? -115.0f : 115.0f;
    t.SetLocalPosition({0.0f, y, 0.0f});
    Tweens::LocalMoveY(t, y + (isUser ? -30.0f : 30.0f), 0.3f)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Yoyo);
}

void FirstCardDecoration::SetFirstMark(bool isFirst) {
    Engine::GameObject* mark = firstMark.Get();
    if (mark == nullptr) {
        return;
    }
    mark->SetActive(isFirst);
    if (isFirst) {
        Tweens::Kill(mark->transform());
        Tweens::Scale(mark->transform(), 1.0f, 0.5f).SetEase(Engine::Ease::OutBack).SetDelay(0.4f);
    }
}

}  // namespace Zanpo::UI::Popup
