/*
 * Prepares both cards when the popup is set up, restarts the first card's fade and animation at
 * each show, and closes by name through PopupManager2, which the close button and the back key
 * share.
 */
#include "hub/scene/TutorialPopup.h"

#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"

namespace Velk::Popup {

using ZIDer::Popup::PopupManager2;

void TutorialPopup::PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) {
    PopupBase::PreInit(popupCanvasTrs, dimmingTime);
    _resources = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Velk::Sdb::VelkGameResources>();
    // Card references may be unset in the scene, so each card is tested on its own; PreInit runs
    // on a card before its object is activated.
    if (NormalCard* card = normalCard.Get()) {
        card->PreInit();
        card->gameObject().SetActive(true);
    }
    if (DEZoveDaz::UI::CanvasRootObject* card = secondCard.Get()) {
        card->PreInit();
        card->gameObject().SetActive(true);
    }
}

void TutorialPopup::ShowWill() {
    PopupBase::ShowWill();
    if (NormalCard* card = normalCard.Get()) {
        card->SetActiveCanvasGroup(true, 0.0f);
        card->SetActiveCanvasGroup(true, 0.1f);
        // The animator is a separate optional reference: a card without one still appears, just
        // without the "Idle" animation.
        if (Runtime::Animator* animator = card->cardAnimator.Get())
            animator->Play("Idle");
    }
}

void TutorialPopup::OnPressedTutorialCloseButton() {
    PopupManager2::Instance()->HidePopup(kName, 0.0f);
}

void TutorialPopup::OnPressedBackKey() {
    PopupManager2::Instance()->HidePopup(kName, 0.0f);
}

}  // namespace Velk::Popup
