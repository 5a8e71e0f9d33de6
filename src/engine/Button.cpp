#include "engine/Button.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::EffectiveInteractable(gameObject());
}

void Button::OnPointerClick(const PointerEventData& /*data*/) {
    if (IsActiveAndEnabled() && IsInteractable()) {
        onClick.Invoke();
    }
}

}  // namespace Engine
