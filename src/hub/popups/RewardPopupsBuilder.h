#pragma once

#include "engine/Transform.h"
#include "engine/World.h"
#include "hub/popups/RewardPopups.h"

// The layouts of the three reward popups (1920 x 1080 design), each under a popup root, bound to its
// popup. The bar (topMoneyBar) is the caller's to set.
namespace Velk::Popup {

RewardCoinPopup& BuildRewardCoinPopup(Runtime::World& world, Runtime::Transform& popupRoot);
RewardGemPopup& BuildRewardGemPopup(Runtime::World& world, Runtime::Transform& popupRoot);
RewardItemPopup& BuildRewardItemPopup(Runtime::World& world, Runtime::Transform& popupRoot);

}  // namespace Velk::Popup
