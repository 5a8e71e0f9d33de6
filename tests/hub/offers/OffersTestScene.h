#pragma once

#include <string>

#include "hub/offers/OffersBuilder.h"
#include "hub/popupscene/HubPopupScene.h"

namespace OffersTest {

// The popups are held by a base made before the scene, which builds them.
struct OfferPopupsHolder {
    Velk::Popup::HubOfferPopups popups;
};

// The hub's offer popups in the popup scene.
struct OffersScene : OfferPopupsHolder, HubPopupTest::HubPopupScene {
    explicit OffersScene(HubPopupTest::SceneOptions options = {})
        : HubPopupScene(
              [this](Runtime::World& world, Runtime::Transform& root) {
                  popups = Velk::Popup::BuildHubOfferPopups(world, root);
              },
              std::move(options)) {}
    bool Tap(const std::string& path) { return h.Tap("PopupCanvas/PopupRoot/" + path); }
};

}  // namespace OffersTest
