/*
 * Turns pointer events and interactable switches into one of three looks, and clicks into listener
 * calls. Pointer events and disabling change the pressed flag and redraw at once. The interactable
 * switches, on the control or on a canvas group above it, send no notice, so Update compares the
 * current state with the one last shown and redraws when they differ.
 */
#include "engine/Button.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"

namespace Runtime {

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::EffectiveInteractable(gameObject());
}

Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) {
        // Disabled wins over pressed, so a control switched off while held shows as disabled.
        return SelectionState::Disabled;
    }
    return pressed_ ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::OnPointerDown(const PointerEventData& /*data*/) {
    if (IsActiveAndEnabled() && IsInteractable()) {
        pressed_ = true;
        ApplyLook();
    }
}

void Selectable::OnPointerUp(const PointerEventData& /*data*/) {
    // Cleared without asking for interactable; otherwise a control switched off during a press
    // would stay pressed.
    pressed_ = false;
    ApplyLook();
}

void Selectable::Update() {
    if (!lookApplied_ || CurrentSelectionState() != shownState_) {
        ApplyLook();
    }
}

void Selectable::OnDisable() {
    pressed_ = false;
    ApplyLook();
}

void Selectable::ApplyLook() {
    if (targetGraphic.IsNone()) {
        targetGraphic = GetComponent<Graphic>();
    }
    Graphic* graphic = targetGraphic.Get();
    const SelectionState state = IsActiveAndEnabled() ? CurrentSelectionState() : SelectionState::Normal;
    // Recorded even when no graphic is found, so Update does not try again every frame.
    shownState_ = state;
    lookApplied_ = true;
    if (graphic == nullptr) {
        return;
    }
    if (transition == Transition::ColorTint) {
        const Color c = state == SelectionState::Pressed    ? colors.pressedColor
                        : state == SelectionState::Disabled ? colors.disabledColor
                                                            : colors.normalColor;
        const float m = colors.colorMultiplier;
        // The multiplier scales alpha too: the default disabled alpha of 0.5 with a multiplier of
        // 2 gives 1.
        graphic->SetTint({c.r * m, c.g * m, c.b * m, c.a * m});
    } else if (transition == Transition::SpriteSwap) {
        auto* image = dynamic_cast<Image*>(graphic);
        if (image == nullptr) {
            return;
        }
        const std::shared_ptr<Sprite>& swap = state == SelectionState::Pressed    ? spriteState.pressedSprite
                                              : state == SelectionState::Disabled ? spriteState.disabledSprite
                                                                                  : normalSprite_;
        if (state == SelectionState::Normal) {
            // normalSprite_ is set only while a swap sprite is shown; empty means the image
            // already has its own.
            if (normalSprite_) {
                image->SetSprite(normalSprite_);
                normalSprite_.reset();
            }
        } else if (swap) {
            // Saved only when leaving the normal look: from pressed straight to disabled, the
            // image holds the pressed sprite, which must not become the normal one.
            if (!normalSprite_) {
                normalSprite_ = image->sprite();
            }
            image->SetSprite(swap);
        }
    }
}

void Button::OnPointerClick(const PointerEventData& /*data*/) {
    if (IsActiveAndEnabled() && IsInteractable()) {
        onClick.Invoke();
    }
}

}  // namespace Runtime
