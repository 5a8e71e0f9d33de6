#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace Runtime {

class GameObject;
class RectTransform;

// A screen canvas: the root of a UI tree, drawn over the world in screen pixels (origin bottom left).
// On a root object it sizes its rectangle to the screen divided by the scale factor of its scaler and
// scales by that factor, so children lay out in reference units. A nested canvas only groups drawing
// (its sorting order applies when overrideSorting is set).
class Canvas final : public Component {
public:
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { overrideSorting_ = on; }

    bool IsRootCanvas() const;
    float ScaleFactor() const;
    // Lays the root rectangle out for the current screen; the world calls it every frame.
    void Refresh();

protected:
    void Awake() override { Refresh(); }

private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
};

// Scales a root canvas with the screen size against a reference resolution, matching width (0),
// height (1) or a blend: scale = 2 ^ lerp(log2(w / refW), log2(h / refH), match).
class CanvasScaler final : public Component {
public:
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 r);
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);

    float ScaleFactorFor(Vector2 screen) const;

private:
    void Changed();
    Vector2 referenceResolution_{1920.0f, 1080.0f};
    float match_ = 0.0f;
};

// Alpha, interactable and ray blocking for a whole UI subtree; nested groups multiply their alpha and
// combine their switches unless a group ignores its parents.
class CanvasGroup final : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a; }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // What the groups on an object and above it give it (1 / true without groups).
    static float EffectiveAlpha(const GameObject& object);
    static bool EffectiveInteractable(const GameObject& object);
    static bool EffectiveBlocksRaycasts(const GameObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace Runtime
