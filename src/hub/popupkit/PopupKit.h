#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "foundation/ui/ButtonBinding.h"
#include "foundation/ui/PopupBase.h"
#include "foundation/ui/PopupLayout.h"
#include "playerdata/UserData.h"

// The pieces the hub's popup layouts are made of, on the 1920 x 1080 design: every position is from the
// centre of the parent.
namespace Velk::PopupKit {

inline constexpr Runtime::Color kBrownInk{0.42f, 0.27f, 0.18f, 1.0f};
inline constexpr Runtime::Color kCream{1.0f, 0.97f, 0.88f, 1.0f};
inline constexpr Runtime::Color kGold{1.0f, 0.84f, 0.25f, 1.0f};
inline constexpr const char* kGreenButton = "Sprites/Velk/Buttons/button_green";
inline constexpr const char* kBrownButton = "Sprites/Velk/Buttons/button_brown";
inline constexpr const char* kOrangeButton = "Sprites/Velk/Buttons/button_orange";
inline constexpr const char* kBeigeButton = "Sprites/Velk/Buttons/button_beige";

// A box of `size` centred `at` from the parent's centre.
Runtime::GameObject& Box(Runtime::GameObject& parent, const std::string& name, Runtime::Vector2 at,
                         Runtime::Vector2 size);
// A box holding one centred line (or lines) of text.
Runtime::Text& Label(Runtime::GameObject& parent, const std::string& name, Runtime::Vector2 at,
                     Runtime::Vector2 size, const std::string& text, int fontSize,
                     Runtime::Color color = kBrownInk);
// A box with a picture (sliced when the sprite has a border).
Runtime::Image& Picture(Runtime::GameObject& parent, const std::string& name, Runtime::Vector2 at,
                        Runtime::Vector2 size, const std::string& sprite, bool takesTouches = false);
// A button on a hub button sprite with its caption ("Caption").
Runtime::Button& MakeButton(Runtime::GameObject& parent, const std::string& name, Runtime::Vector2 at,
                            Runtime::Vector2 size, const std::string& sprite, const std::string& caption,
                            int fontSize = 44, Runtime::Text** captionOut = nullptr,
                            Runtime::Color captionColor = kCream);

// The button calls the component's function with the arguments while the component lives.
using DEZoveDaz::UI::Bind;

// MakeButton bound to the component's function.
template <class P, class T>
Runtime::Button& BoundButton(Runtime::GameObject& parent, const std::string& name, Runtime::Vector2 at,
                             Runtime::Vector2 size, const std::string& sprite, const std::string& caption,
                             P& component, void (T::*fn)(), int fontSize = 44,
                             Runtime::Color captionColor = kCream) {
    Runtime::Button& button =
        MakeButton(parent, name, at, size, sprite, caption, fontSize, nullptr, captionColor);
    Bind(button, component, fn);
    return button;
}

// The panel ("Popup") of a popup.
Runtime::GameObject& PanelObject(const Runtime::Component& popup);
// The title plate over the top edge of a panel `panelHeight` high; its text is "Title/Text".
Runtime::Text& TitlePlate(Runtime::GameObject& panel, float panelHeight, const std::string& title);

// A popup on the hub's panel sprite of `size`, scaling up to show and down to hide; the content goes
// under PanelObject(popup).
template <class P>
P& ScalingPanelPopup(Runtime::World& w, Runtime::Transform& popupRoot, Runtime::Vector2 size) {
    DEZoveDaz::UI::PopupLayoutOptions o;
    o.panelSize = size;
    o.dimmingColor = {0.0f, 0.0f, 0.0f, 0.6f};
    o.panelSprite = w.Resources().Load<Runtime::Sprite>("Sprites/UI/popup_panel");
    P& popup = DEZoveDaz::UI::BuildPopup<P>(w, popupRoot, o);
    popup.popupShowType = DEZoveDaz::UI::PopupShowTransitionType::ScaleUp;
    popup.popupHideType = DEZoveDaz::UI::PopupHideTransitionType::ScaleDown;
    popup.showEase = Runtime::Ease::OutBack;
    popup.hideEase = Runtime::Ease::InBack;
    popup.showingTime = 0.25f;
    popup.hidingTime = 0.2f;
    return popup;
}

// ScalingPanelPopup with its title plate over the top edge.
template <class P>
P& PanelPopup(Runtime::World& w, Runtime::Transform& popupRoot, Runtime::Vector2 size,
              const std::string& title) {
    P& popup = ScalingPanelPopup<P>(w, popupRoot, size);
    TitlePlate(PanelObject(popup), size.y, title);
    return popup;
}

// The round close button at `at`, bound to the component's function.
template <class P, class T>
Runtime::Button& CloseButton(Runtime::GameObject& panel, Runtime::Vector2 at, P& component, void (T::*fn)()) {
    Runtime::Image& image = Picture(panel, "CloseButton", at, {96, 96}, "Sprites/UI/btn_close", true);
    Runtime::Button& button = image.gameObject().AddComponent<Runtime::Button>();
    Bind(button, component, fn);
    return button;
}

// A UI object stretched over its parent.
Runtime::GameObject& Stretched(Runtime::World& w, Runtime::Transform& parent, const char* name);
// A root canvas with its scaler, drawn at `sortingOrder`.
Runtime::GameObject& MakeCanvas(Runtime::World& w, const char* name, int sortingOrder);
// The managers of a scene of screens and popups, at the scene root's first frame: every canvas scaler
// matched to this device, the screen manager over `screenRoot` (0.2 s changes, one screen at a time) and
// the popup queue over `popupRoots` (0.2 s dimming, one popup at a time, `onChangedPopupList` told of
// every change).
void StartSceneManagers(Runtime::Transform* screenRoot,
                        const std::vector<Runtime::RectTransform*>& popupRoots,
                        const std::vector<Runtime::Ref<Runtime::CanvasScaler>>& canvasScalers,
                        std::function<void(const std::vector<std::string>&)> onChangedPopupList = {});

// The held save record; none, with an error line "<who>: no save record is held; <consequence>".
std::shared_ptr<Data::UserData> HeldUser(const std::string& who, const std::string& consequence);

// The flash of a toast or a badge: alpha 1 fading to 0 over 0.5 s after 1 s, and the scale growing from 0
// to 1 over 0.3 s with an out-back ease. Release stops both and leaves it clear and at scale 0.
class Flash {
public:
    void Play(Runtime::CanvasGroup& group);
    void Release(Runtime::CanvasGroup& group);

private:
    Runtime::TweenHandle _fade;
    Runtime::TweenHandle _scale;
};

}  // namespace Velk::PopupKit
