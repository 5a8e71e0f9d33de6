#pragma once

#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "foundation/ui/CanvasRootObject.h"
#include "foundation/ui/PopupBase.h"
#include "hub/staticdata/VelkGameResources.h"

namespace Velk::Popup {

// A card of the introduction popup: a faded canvas element with its own animator.
class NormalCard : public DEZoveDaz::UI::CanvasRootObject {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Animator> cardAnimator;
    std::string ToString() const override { return "NormalCard"; }
};

// "TutorialPopup": the introduction a new player sees before the first-run tutorials (and again from the
// settings). It shows its card fading in with the card's "Idle" animation; the close button and the
// back key hide it. A second card is prepared with it and left empty.
class TutorialPopup : public DEZoveDaz::UI::PopupBase {
public:
    static constexpr const char* kName = "TutorialPopup";

    // Set in the scene.
    Runtime::Ref<NormalCard> normalCard;
    Runtime::Ref<DEZoveDaz::UI::CanvasRootObject> secondCard;

    void PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) override;
    void ShowWill() override;
    void OnPressedTutorialCloseButton();
    void OnPressedBackKey() override;
    std::string ToString() const override { return kName; }

private:
    std::shared_ptr<const Velk::Sdb::VelkGameResources> _resources;
};

}  // namespace Velk::Popup
