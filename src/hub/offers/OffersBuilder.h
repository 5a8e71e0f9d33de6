#pragma once

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "hub/offers/OfferPopups.h"

// The layouts of the out-of-money offers, the insurance popups and the remove-ads popup, built in code
// for the 1920 x 1080 design under a popup root (a stretched object under the hub's popup canvas). The
// popup queue registers them by name when the hub scene's root starts it (PopupManager2::PreInit). The
// animations ("Reset", "In", "In_Case_1", "In_Case_2") are made here.
namespace Velk::Popup {

struct HubOfferPopups {
    Runtime::Ref<AngelEventPopup> angel;
    Runtime::Ref<RebirthEventPopup> rebirth;
    Runtime::Ref<InsuranceDetailPopup> insuranceDetail;
    Runtime::Ref<InsuranceInfoPopup> insuranceInfo;
    Runtime::Ref<RemoveAdsPopup> removeAds;
};

// "AngelEventPopup": two pack cards and the confirmation.
AngelEventPopup& BuildAngelEventPopup(Runtime::World& world, Runtime::Transform& popupRoot);
// "RebirthEventPopup": two case groups of two pack cards, the close button and the confirmation.
RebirthEventPopup& BuildRebirthEventPopup(Runtime::World& world, Runtime::Transform& popupRoot);
// "InsuranceDetailPopup" and "InsuranceInfoPopup": the offer or the running insurance, the payout table.
InsuranceDetailPopup& BuildInsuranceDetailPopup(Runtime::World& world, Runtime::Transform& popupRoot);
InsuranceInfoPopup& BuildInsuranceInfoPopup(Runtime::World& world, Runtime::Transform& popupRoot);
// "RemoveAdsPopup".
RemoveAdsPopup& BuildRemoveAdsPopup(Runtime::World& world, Runtime::Transform& popupRoot);
// All five.
HubOfferPopups BuildHubOfferPopups(Runtime::World& world, Runtime::Transform& popupRoot);

}  // namespace Velk::Popup
