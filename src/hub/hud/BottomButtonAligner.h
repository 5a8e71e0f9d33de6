#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace Runtime {
class Animator;
class GameObject;
class RectTransform;
}  // namespace Runtime

namespace Velk::UI {

// The hub's side buttons: the row along the bottom (element 0 the free-capsule button, swapped for its
// grey placeholder while no capsule video is ready), the free-refill and referral buttons stacked above
// its left end, the insurance button, and the building button's notice.
class BottomButtonAligner : public Runtime::Component {
public:
    // The row in display order; element 0 is the free-capsule button.
    std::vector<Runtime::Ref<Runtime::RectTransform>> bottomButtonTransforms;
    Runtime::Ref<Runtime::GameObject> coinGiftObject;           // the free-refill button
    Runtime::Ref<Runtime::GameObject> unloadFreeCapsuleButton;  // shown while no capsule video is ready
    Runtime::Ref<Runtime::GameObject> inviteButton;             // the referral page
    Runtime::Ref<Runtime::GameObject> insuranceButton;
    Runtime::Ref<Runtime::Animator> buildingButtonAnimator;  // states "On" and "Off"

    static constexpr float kButtonSpacing = 208.0f;
    static constexpr float kFirstButtonX = 140.0f;
    static constexpr float kInviteYWithCoinGift = 470.0f;
    static constexpr float kInviteY = 275.0f;

    // Notes that no video is ready and asks the ad manager for the free capsule's availability: it answers
    // at once and on every change, and each answer lines the buttons up again (AlignButtons(true)).
    void PreInit();
    // Places the row, shows the free-capsule button or its placeholder, the free-refill button when
    // updateCoinGiftObject and a refill is left today at zero money, the referral button for a signed-in
    // player (higher while the free-refill button shows), then the building notice and the insurance.
    void AlignButtons(bool updateCoinGiftObject);
    // "On" while a building is left to buy and the lightning points reach its price, else "Off".
    void UpdateBuildingNotiIcon();
    // Shown while an insurance runs.
    void UpdateInsuranceButton();

    bool IsFreeCapsuleReady() const { return isFreeCapsuleReady_; }

private:
    Runtime::Ref<Runtime::RectTransform> freeCapsuleButton_;
    bool isFreeCapsuleReady_ = false;
};

}  // namespace Velk::UI
