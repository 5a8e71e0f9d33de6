#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Runtime {
class Button;
class GameObject;
class Transform;
}  // namespace Runtime

namespace Velk::UI {

class BottomButtonAligner;
class ButtonScaleUpDownAnimation;
class EarnMoneyButton;
class ProfileButton;
class TopMoneyBar;

// The hub's heads-up display for the 1920 x 1080 design, built under the hub screen's object (a UI
// object stretched over a screen canvas with a CanvasScaler):
//     UI::HubHud hud = UI::HubHudScene::Build(screenObject);
//     hud.topMoneyBar.onPressedSection = [&](UI::MoneyType t) { /* the shop at the tab of t */ };
//     hud.earnMoneyButton.onPressed = [&] { screen.OnPressedEarnMoneyButton(); };
//     hud.profileButton.onPressed = [&] { screen.OnPressedProfileButton(); };
//     hud.Button("PlayButton").onClick.AddListener([&] { screen.OnPressedZanpoGameButton(); });
//     ...then PreInit of the bar, the rent button and the aligner (in the screen's PreInit order).
// The bar's second canvas, "TopBarCanvas" (over the popups), is a root object of its own. Every button is
// named as the screen looks it up (docs/hub-views.md lists them); the developer buttons start hidden.
struct HubHud {
    TopMoneyBar& topMoneyBar;
    EarnMoneyButton& earnMoneyButton;
    BottomButtonAligner& bottomButtonAligner;
    ProfileButton& profileButton;
    ButtonScaleUpDownAnimation& freeCapsuleAnimation;
    // The gold section's coin icon: where rent and reward coins fly.
    Runtime::Transform& coinIcon;
    // Over every widget of the HUD: the rent coins of the map fly here.
    Runtime::GameObject& coinLayer;
    // The remove-ads button's object (shown while ads are not removed).
    Runtime::GameObject& removeAdsButtonObj;
    // Every button of the HUD by object name.
    std::map<std::string, Runtime::Button*, std::less<>> buttons;

    // The button of that name; std::out_of_range for a name the HUD does not have.
    Runtime::Button& Button(std::string_view name) const;
};

namespace HubHudScene {

// The sorting order of the bar's canvas over the popups.
inline constexpr int kTopBarCanvasSortingOrder = 500;

// Builds the HUD under `screen`.
HubHud Build(Runtime::GameObject& screen, int topBarCanvasSortingOrder = kTopBarCanvasSortingOrder);

}  // namespace HubHudScene

}  // namespace Velk::UI
