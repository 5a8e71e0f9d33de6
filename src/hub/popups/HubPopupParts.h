#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "foundation/ui/LayoutParts.h"
#include "foundation/ui/PopupLayout.h"
#include "hub/staticdata/HubEnums.h"

// The look and the building blocks of the hub popups' layouts (HubRewardPopupsBuilder.h): the hub art by
// name (docs/ui-art.md), boxes, images and texts, the coloured pill buttons bound to a popup, the panel
// with its title plate, the turning rays, the particle bursts and the animators whose clips are written
// here in code.
namespace Velk::Popup::Parts {

// Box and Bind: the shared layout parts.
using DEZoveDaz::UI::Bind;
using DEZoveDaz::UI::Box;
using DEZoveDaz::UI::PanelOf;

inline constexpr Runtime::Color kInk{0.17f, 0.11f, 0.09f, 1.0f};
inline constexpr Runtime::Color kBrown{0.39f, 0.08f, 0.04f, 1.0f};
inline constexpr Runtime::Color kCream{0.96f, 0.94f, 0.86f, 1.0f};
inline constexpr Runtime::Color kGold{1.0f, 0.85f, 0.0f, 1.0f};
inline constexpr Runtime::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Runtime::Color kClear{1.0f, 1.0f, 1.0f, 0.0f};
inline constexpr const char* kFont = "NanumSquareRoundB";

// The sprite at the path (docs/ui-art.md), or nullptr with an error line.
std::shared_ptr<Runtime::Sprite> Art(Runtime::World& w, const std::string& path);
// The pill button of the colour (Sprites/Velk/Buttons/button_<colour>).
std::shared_ptr<Runtime::Sprite> ButtonArt(Runtime::World& w, Velk::Sdb::ButtonColor color);

// An image, sliced when the sprite has a border; it takes no touches.
Runtime::Image& Picture(Runtime::GameObject& g, std::shared_ptr<Runtime::Sprite> sprite);
// A centred text in the hub's round font; rich text when asked.
Runtime::Text& Words(Runtime::GameObject& g, const std::string& text, int size, Runtime::Color color,
                     bool rich = false);
// A box holding a text.
Runtime::Text& Label(Runtime::World& w, const std::string& name, Runtime::Transform& parent,
                     Runtime::Vector2 size, Runtime::Vector2 at, const std::string& text, int fontSize,
                     Runtime::Color color, bool rich = false);

// A pill button of the colour with its caption ("Caption"; dark on light colours, white on dark).
Runtime::Button& PillButton(Runtime::World& w, const std::string& name, Runtime::Transform& parent,
                            Runtime::Vector2 size, Runtime::Vector2 at, Velk::Sdb::ButtonColor color,
                            const std::string& caption, Runtime::Text** captionOut = nullptr);
// PillButton, bound to the popup's function.
template <class P, class T>
Runtime::Button& BoundPill(Runtime::World& w, const std::string& name, Runtime::Transform& parent,
                           Runtime::Vector2 size, Runtime::Vector2 at, Velk::Sdb::ButtonColor color,
                           const std::string& caption, P& popup, void (T::*fn)(),
                           Runtime::Text** captionOut = nullptr) {
    Runtime::Button& button = PillButton(w, name, parent, size, at, color, caption, captionOut);
    Bind(button, popup, fn);
    return button;
}
// The round close button at the panel's top right corner, bound to the popup's function.
template <class P, class T>
Runtime::Button& CloseButton(Runtime::World& w, Runtime::Transform& panel, Runtime::Vector2 panelSize,
                             P& popup, void (T::*fn)()) {
    Runtime::GameObject& g = Box(w, "CloseButton", panel, {96.0f, 96.0f},
                                 {panelSize.x / 2.0f - 30.0f, panelSize.y / 2.0f - 30.0f});
    Picture(g, Art(w, "Sprites/UI/btn_close")).SetRaycastTarget(true);
    Runtime::Button& button = g.AddComponent<Runtime::Button>();
    Bind(button, popup, fn);
    return button;
}

// The options of a popup on the cream panel (the dark screen behind it at the alpha).
DEZoveDaz::UI::PopupLayoutOptions PanelOptions(Runtime::World& w, Runtime::Vector2 size, float dimming);
// The options of a popup without a panel: its content stands on the dark screen.
DEZoveDaz::UI::PopupLayoutOptions OpenOptions(float dimming);
// The dark title plate with its text ("Title/Text"), centred at `at`.
Runtime::Text& TitlePlate(Runtime::World& w, Runtime::Transform& parent, Runtime::Vector2 at, float width,
                          const std::string& text, bool rich = false);
// The pale gold ray of light behind a reward, to be turned by the popup (Sprites/sp_ingame/winning_ray).
Runtime::Transform& Ray(Runtime::World& w, const std::string& name, Runtime::Transform& parent,
                        Runtime::Vector2 at, float size);
// A burst of the sprite from a point: `count` particles flying out once when played.
Runtime::ParticleSystem& Burst(Runtime::World& w, const std::string& name, Runtime::Transform& parent,
                               Runtime::Vector2 at, std::shared_ptr<Runtime::Sprite> sprite, int count,
                               float speed, float size);
// An animator playing the controller written as JSON (the states and their clips); a controller that does
// not read is logged and the animator has none (its states then end at once).
Runtime::Animator& AddClips(Runtime::GameObject& g, const std::string& name, const char* controllerJson);

}  // namespace Velk::Popup::Parts
