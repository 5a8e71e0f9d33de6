/*
 * Animates a month box, a bouncing arrow and a first mark. DisableAll brings them to the hidden
 * state from which the pop-in tweens grow, so it runs at PreInit and belongs before each new
 * display. UpdateMonthAndArrow makes the group visible again; SetFirstMark does not touch its
 * alpha.
 */
#include "match/popups/FirstCardDecoration.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace Zanpo::UI::Popup {

using Runtime::Tweens;

void FirstCardDecoration::PreInit() {
    // Fetched before DisableAll, which needs the group to set its alpha to 0.
    _group = GetComponent<Runtime::CanvasGroup>();
    DisableAll();
}

void FirstCardDecoration::DisableAll() {
    if (Runtime::CanvasGroup* group = _group.Get()) {
        group->SetAlpha(0.0f);
    }
    if (Runtime::Transform* box = monthBoxTrs.Get()) {
        // A tween still running would overwrite the zero scale on its next step.
        Tweens::Kill(*box);
        box->SetLocalScale({0.0f, 0.0f, 0.0f});
    }
    if (Runtime::Text* text = monthText.Get()) {
        text->SetText("");
    }
    if (Runtime::Image* arrow = arrowImage.Get()) {
        Tweens::Kill(arrow->transform());
        arrow->SetEnabled(false);
    }
    if (Runtime::GameObject* mark = firstMark.Get()) {
        Tweens::Kill(mark->transform());
        mark->SetActive(false);
        mark->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    }
}

void FirstCardDecoration::UpdateMonthAndArrow(int month, bool isUser) {
    if (Runtime::CanvasGroup* group = _group.Get()) {
        group->SetAlpha(1.0f);
    }
    if (Runtime::Text* text = monthText.Get()) {
        text->SetText(std::to_string(month) + "월");
    }
    if (Runtime::Transform* box = monthBoxTrs.Get()) {
        Tweens::Kill(*box);
        Tweens::Scale(*box, 1.0f, 0.5f).SetEase(Runtime::Ease::OutBack);
    }
    EnableArrow(isUser);
}

void FirstCardDecoration::EnableArrow(bool isUser) {
    Runtime::Image* arrow = arrowImage.Get();
    if (arrow == nullptr) {
        return;
    }
    arrow->SetEnabled(true);
    Runtime::Transform& t = arrow->transform();
    Tweens::Kill(t);
    t.SetLocalEulerAngles({0.0f, 0.0f, isUser ? 180.0f : 0.0f});
    const float y = isUser ? -115.0f : 115.0f;
    // The move starts from the current position, so this comes first. For the user the arrow
    // swings between -115 and -145, otherwise between 115 and 145, 0.3 seconds each way, until its
    // tween is killed.
    t.SetLocalPosition({0.0f, y, 0.0f});
    Tweens::LocalMoveY(t, y + (isUser ? -30.0f : 30.0f), 0.3f)
        .SetEase(Runtime::Ease::Linear)
        .SetLoops(-1, Runtime::LoopType::Yoyo);
}

void FirstCardDecoration::SetFirstMark(bool isFirst) {
    Runtime::GameObject* mark = firstMark.Get();
    if (mark == nullptr) {
        return;
    }
    mark->SetActive(isFirst);
    if (isFirst) {
        Tweens::Kill(mark->transform());
        // Called together with UpdateMonthAndArrow, the mark starts at 0.4 seconds, just before
        // the month box finishes at 0.5, and ends at 0.9.
        Tweens::Scale(mark->transform(), 1.0f, 0.5f).SetEase(Runtime::Ease::OutBack).SetDelay(0.4f);
    }
}

}  // namespace Zanpo::UI::Popup
