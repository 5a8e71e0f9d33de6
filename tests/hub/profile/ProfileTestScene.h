#pragma once

#include <string>

#include "hub/popupscene/HubPopupScene.h"
#include "hub/profile/ProfileBuilder.h"

namespace ProfileTest {

// The popups are held by a base made before the scene, which builds them.
struct ProfilePopupsHolder {
    Velk::Popup::HubProfilePopups popups;
};

// The hub's profile popups in the popup scene.
struct ProfileScene : ProfilePopupsHolder, HubPopupTest::HubPopupScene {
    ProfileScene()
        : HubPopupScene([this](Runtime::World& world, Runtime::Transform& root) {
              popups = Velk::Popup::BuildHubProfilePopups(world, root);
          }) {}
};

}  // namespace ProfileTest
