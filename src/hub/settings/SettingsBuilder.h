#pragma once

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "hub/settings/GameSettingPopup.h"
#include "hub/settings/SettingPopup.h"

// The layouts of the settings popup with its sections and of the developer's test panel, built in code
// for the 1920 x 1080 design under a popup root (a stretched object under the hub's popup canvas). The
// popup queue registers them by name when the hub scene's root starts it (PopupManager2::PreInit).
namespace Velk::Popup {

struct HubSettingsPopups {
    Runtime::Ref<SettingPopup> setting;
    Runtime::Ref<GameSettingPopup> gameSetting;
};

// "SettingPopup": the main section (sound switches, the buttons to the other sections, the tutorial,
// the privacy-policy link, the version), the credits, the account section, the player-info section and
// its two change sections, and the close button.
SettingPopup& BuildSettingPopup(Runtime::World& world, Runtime::Transform& popupRoot);
// "GameSettingPopup": the two texts and a button per change.
GameSettingPopup& BuildGameSettingPopup(Runtime::World& world, Runtime::Transform& popupRoot);
// Both.
HubSettingsPopups BuildHubSettingsPopups(Runtime::World& world, Runtime::Transform& popupRoot);

}  // namespace Velk::Popup
