#include "table/board/MiniScoreBox.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace Zanpo::Ingame::Client {

void MiniScoreBox::PreInit() {
    group = ::Engine::Ref<::Engine::CanvasGroup>(GetComponent<::Engine::CanvasGroup>());
    rectTrs = transform().AsRect();
    ClearBox();
}

void MiniScoreBox::ClearBox() {
    if (::Engine::CanvasGroup* g = group.Get()) {
        g->SetAlpha(0.0f);
    }
    if (::Engine::Text* t = scoreText.Get()) {
        t->SetText("");
    }
    isFirstShow = true;
}

void MiniScoreBox::UpdateScore(int newScore, int newPaeCount, ::Engine::Vector3 newBoxPos) {
    ::Engine::CanvasGroup* g = group.Get();
    if (newPaeCount <= 0) {
        if (g != nullptr) {
            g->SetAlpha(0.0f);
        }
        return;
    }
    if (g != nullptr) {
        g->SetAlpha(1.0f);
    }
    if (::Engine::Text* t = scoreText.Get()) {
        t->SetText(newScore >= 1 ? std::to_string(newScore) + "점" : std::to_string(newPaeCount));
        t->SetFontSize(newScore < 10 ? kSmallFontSize : kLargeScoreFontSize);
    }
    if (::Engine::RectTransform* r = rectTrs.Get()) {
        r->SetSizeDelta(newScore >= 1 ? kScoreBoxSize : kCountBoxSize);
    }
    ::Engine::Tweens::Kill(transform());
    transform().SetPosition({newBoxPos.x, newBoxPos.y, 0.0f});
    isFirstShow = false;
}

}  // namespace Zanpo::Ingame::Client
