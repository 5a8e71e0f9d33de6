#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Math.h"

namespace Runtime {

// A list of listeners called in the order added.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t ListenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        const auto copy = listeners_;  // a listener may change the list
        for (const auto& l : copy) {
            l(args...);
        }
    }

private:
    std::vector<Listener> listeners_;
};

class Graphic;

// The tints of a control's looks (multiplied into its target graphic's tint).
struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1.0f;
};

// The sprites of a control's looks (the target image's own sprite is the normal look).
struct SpriteState {
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

// A control that can be switched off; it takes input only while it and every canvas group above it are
// interactable. It shows its state (normal, pressed while the pointer that went down on it is held,
// disabled while not interactable) on its target graphic (by default the graphic on its own object):
// as a tint, as a sprite swap, or not at all. A derived control that overrides Update calls this one.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class SelectionState { Normal, Pressed, Disabled };

    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    SpriteState spriteState;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    SelectionState CurrentSelectionState() const;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

protected:
    void Update() override;
    void OnDisable() override;
    // Puts the look of the current state on the target graphic.
    void ApplyLook();

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool lookApplied_ = false;
    SelectionState shownState_ = SelectionState::Normal;
    std::shared_ptr<Sprite> normalSprite_;
};

// Calls onClick when it is pressed and released over it while interactable.
class Button : public Selectable, public PointerClickHandler {
public:
    Signal<> onClick;
    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace Runtime
