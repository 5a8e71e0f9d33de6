#pragma once

#include <functional>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "hub/shop/ShopPopup.h"
#include "hub/shop/StartEventPopup.h"

// The layouts of the shop and the offer carousel, built in code for the 1920 x 1080 design under the hub's
// popup root; the popup queue registers them by name when the hub scene's root starts it. Sprites come from
// the world's resources (assets/Sprites/Velk and the frames of assets/Sprites/UI).
namespace Velk::Popup {

struct ShopPopups {
    Runtime::Ref<ShopPopup> shop;
    Runtime::Ref<StartEventPopup> startEvent;
};

struct ShopBuildOptions {
    // Builds the capsule tab's content under the tab's object and returns it; unset, the tab stays empty.
    std::function<SectionInterface*(Runtime::World& world, Runtime::Transform& sectionRoot)>
        buildCapsuleSection;
};

// "ShopPopup": the four tabs under the currency bar, each with its content, and the close button.
ShopPopup& BuildShopPopup(Runtime::World& world, Runtime::Transform& popupRoot,
                          const ShopBuildOptions& options = {});
// "StartEventPopup": the header column, the pages in a snap pager with its dots, the payout table, the
// close confirmation and the close button. Registers the page templates first (RegisterOfferTemplates).
StartEventPopup& BuildStartEventPopup(Runtime::World& world, Runtime::Transform& popupRoot);
// Both.
ShopPopups BuildShopPopups(Runtime::World& world, Runtime::Transform& popupRoot,
                           const ShopBuildOptions& options = {});

// The templates of the carousel's pages under "Prefabs/Velk/Offers/" (StarterContent, SpecialPromoContent,
// InsuranceContent, GoldPlusContent, SuperGoldPlusContent, InviteEventContent) and its header
// ("Prefabs/Velk/Offers/EventHeader"). A template registered under the same path before is kept.
void RegisterOfferTemplates(Runtime::World& world);

}  // namespace Velk::Popup
