/*
 * Sizes root canvases to the screen, and works out what canvas groups and tints do to a graphic. A
 * scaler change refreshes the canvas on its object, which asks the scaler for the factor and lays
 * out its rectangle. Group values are not cached: each query walks from the object up through its
 * parents, so a changed group counts at the next query.
 */
#include "engine/Canvas.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/World.h"

namespace Runtime {

bool Canvas::IsRootCanvas() const {
    for (const Transform* t = transform().Parent(); t != nullptr; t = t->Parent()) {
        if (t->gameObject().GetComponent<Canvas>() != nullptr) {
            return false;
        }
    }
    return true;
}

float Canvas::ScaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    return scaler != nullptr ? scaler->ScaleFactorFor(world().ScreenSize()) : 1.0f;
}

void Canvas::Refresh() {
    // Nested canvases register too, before the return that spares their rectangles.
    world().RegisterCanvas(*this);
    RectTransform* rt = gameObject().rectTransform();
    if (rt == nullptr || !IsRootCanvas()) {
        return;
    }
    const Vector2 screen = world().ScreenSize();
    const float s = ScaleFactor();
    rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rt->SetPivot({0.5f, 0.5f});
    // With both anchors at one point the size delta is the size itself. A 1280x720 screen against
    // 1920x1080 gives s = 2/3 and a 1920x1080 rectangle, which the local scale brings back to
    // 1280x720.
    rt->SetSizeDelta({screen.x / s, screen.y / s});
    rt->SetAnchoredPosition({screen.x * 0.5f, screen.y * 0.5f});
    rt->SetLocalScale({s, s, s});
    rt->SetLocalEulerAngles({});
}

void CanvasScaler::SetReferenceResolution(Vector2 r) {
    referenceResolution_ = r;
    Changed();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = match;
    Changed();
}

void CanvasScaler::Changed() {
    if (Canvas* c = GetComponent<Canvas>()) {
        c->Refresh();
    }
}

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    // A size of zero or less has no finite logarithm, so the canvas stays unscaled.
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution_.x <= 0 || referenceResolution_.y <= 0) {
        return 1.0f;
    }
    const float lw = std::log2(screen.x / referenceResolution_.x);
    const float lh = std::log2(screen.y / referenceResolution_.y);
    // Blending logarithms treats doubling and halving alike. A 1920x2160 screen against 1920x1080
    // has lw = 0 and lh = 1; a match of 0.5 gives 2^0.5, about 1.41.
    return std::pow(2.0f, lw + (lh - lw) * match_);
}

namespace {
template <class Fn>
void ForEachGroup(const GameObject& object, Fn&& fn) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->Parent()) {
        bool stop = false;
        for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            // A disabled group counts for nothing, and its ignoreParentGroups does not end the
            // walk either.
            if (!g->enabled()) {
                continue;
            }
            fn(*g);
            // The walk ends only after the whole object is done, so other groups beside the
            // ignoring one still count.
            stop = stop || g->ignoreParentGroups();
        }
        if (stop) {
            return;
        }
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable(); });
    return on;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts(); });
    return on;
}

// ---- graphics

RectTransform* Graphic::rectTransform() const {
    return gameObject().rectTransform();
}

float Graphic::DrawnAlpha() const {
    return color_.a * tint_.a * CanvasGroup::EffectiveAlpha(gameObject());
}

Color Graphic::DrawnColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, DrawnAlpha()};
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite_ || rt == nullptr) {
        return;
    }
    const Rect pr = rt->ParentRect();
    // Anchors that lie apart already give the rectangle a share of its parent, so that share is
    // taken off. With a parent 400 wide, anchors at 0 and 1 and a sprite 100 wide, the delta is
    // -300.
    const Vector2 stretch = Vector2::Scale(pr.Size(), rt->AnchorMax() - rt->AnchorMin());
    rt->SetSizeDelta(sprite_->Size() - stretch);
}

}  // namespace Runtime
