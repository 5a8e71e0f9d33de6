#pragma once

#include "engine/Transform.h"
#include "engine/World.h"
#include "hub/popups/CoinEventPopups.h"
#include "hub/popups/DailyGiftPopup.h"
#include "hub/popups/EarnMoneyPopups.h"
#include "hub/popups/FreeRefillPopup.h"

// The layouts of the gift and offer popups (1920 x 1080 design), each under a popup root, bound to its
// popup. Bars and the hub screen are the caller's to set.
namespace Velk::Popup {

DailyGiftPopup& BuildDailyGiftPopup(Runtime::World& world, Runtime::Transform& popupRoot);
FreeRefillPopup& BuildFreeRefillPopup(Runtime::World& world, Runtime::Transform& popupRoot);
CoinEventPopup& BuildCoinEventPopup(Runtime::World& world, Runtime::Transform& popupRoot);
CoinEventClaimPopup& BuildCoinEventClaimPopup(Runtime::World& world, Runtime::Transform& popupRoot);
EarnMoneyEventPopup& BuildEarnMoneyEventPopup(Runtime::World& world, Runtime::Transform& popupRoot);
SuccessEarnMoneyPopup& BuildSuccessEarnMoneyPopup(Runtime::World& world, Runtime::Transform& popupRoot);

}  // namespace Velk::Popup
