/*
 * Shows a pile's points or card count in a small box that is hidden through its canvas group's
 * alpha; PreInit must run first, as it caches the group and rectangle that the other methods use.
 */
#include "table/board/MiniScoreBox.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace Zanpo::Ingame::Client {

void MiniScoreBox::PreInit() {
    group = Runtime::Ref<Runtime::CanvasGroup>(GetComponent<Runtime::CanvasGroup>());
    rectTrs = transform().AsRect();
    ClearBox();
}

void MiniScoreBox::ClearBox() {
    if (Runtime::CanvasGroup* g = group.Get()) {
        g->SetAlpha(0.0f);
    }
    if (Runtime::Text* t = scoreText.Get()) {
        t->SetText("");
    }
    isFirstShow = true;
}

void MiniScoreBox::UpdateScore(int newScore, int newPaeCount, Runtime::Vector3 newBoxPos) {
    Runtime::CanvasGroup* g = group.Get();
    if (newPaeCount <= 0) {
        if (g != nullptr) {
            g->SetAlpha(0.0f);
        }
        return;
    }
    if (g != nullptr) {
        g->SetAlpha(1.0f);
    }
    if (Runtime::Text* t = scoreText.Get()) {
        // A score of 3 gives "3점" at size 28 in the 70-wide box, and 12 gives "12점" at 20 to fit
        // it. Four cards worth nothing give "4" at 28 in the 40-wide box.
        t->SetText(newScore >= 1 ? std::to_string(newScore) + "점" : std::to_string(newPaeCount));
        t->SetFontSize(newScore < 10 ? kSmallFontSize : kLargeScoreFontSize);
    }
    if (Runtime::RectTransform* r = rectTrs.Get()) {
        r->SetSizeDelta(newScore >= 1 ? kScoreBoxSize : kCountBoxSize);
    }
    Runtime::Tweens::Kill(transform());
    transform().SetPosition({newBoxPos.x, newBoxPos.y, 0.0f});
    isFirstShow = false;
}

}  // namespace Zanpo::Ingame::Client
