#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "foundation/ui/ButtonBinding.h"
#include "foundation/ui/LayoutParts.h"
#include "foundation/ui/PopupBase.h"
#include "foundation/ui/PopupLayout.h"

// The look and the building blocks the layouts of the match's popups share (MatchPopupsBuilder.h): the
// colours, the boxes, images and texts, the sliced buttons bound to a popup, the panel with its title
// plate, the card rows, the animators and the particle systems.
namespace Zanpo::UI::Popup::Parts {

// Box, AddImage and Bind: the shared layout parts.
using DEZoveDaz::UI::AddImage;
using DEZoveDaz::UI::Bind;
using DEZoveDaz::UI::Box;
using DEZoveDaz::UI::PanelOf;
using DEZoveDaz::UI::PopupLayoutOptions;

inline constexpr Runtime::Color kInk{0.17f, 0.11f, 0.09f, 1.0f};
inline constexpr Runtime::Color kBrown{0.48f, 0.18f, 0.10f, 1.0f};
inline constexpr Runtime::Color kCream{0.99f, 0.97f, 0.90f, 1.0f};
inline constexpr Runtime::Color kGold{1.0f, 0.84f, 0.25f, 1.0f};
inline constexpr Runtime::Color kRed{0.83f, 0.16f, 0.16f, 1.0f};
inline constexpr Runtime::Color kInvisible{1.0f, 1.0f, 1.0f, 0.0f};
inline constexpr const char* kRoundFont = "NanumSquareRoundB";

// The sprite at the path of the world's resources; a missing one is logged.
std::shared_ptr<Runtime::Sprite> S(Runtime::World& w, const std::string& path);

// A centred text, in the round font unless told.
Runtime::Text& AddText(Runtime::GameObject& g, const std::string& text, int size, Runtime::Color color,
                       bool round = true);
// A box holding a text.
Runtime::Text& Label(Runtime::World& w, const std::string& name, Runtime::Transform& parent,
                     Runtime::Vector2 size, Runtime::Vector2 at, const std::string& text, int fontSize,
                     Runtime::Color color, bool round = true);

// A sliced button, yellow or red, with its caption ("Caption").
Runtime::Button& MakeButton(Runtime::World& w, const std::string& name, Runtime::Transform& parent,
                            Runtime::Vector2 size, Runtime::Vector2 at, bool yellow,
                            const std::string& caption, Runtime::Text** captionOut = nullptr);

// MakeButton, bound to the popup's function.
template <class P, class T>
Runtime::Button& BoundButton(Runtime::World& w, const std::string& name, Runtime::Transform& parent,
                             Runtime::Vector2 size, Runtime::Vector2 at, bool yellow,
                             const std::string& caption, P& popup, void (T::*fn)(),
                             Runtime::Text** captionOut = nullptr) {
    Runtime::Button& button = MakeButton(w, name, parent, size, at, yellow, caption, captionOut);
    Bind(button, popup, fn);
    return button;
}

// The options of a popup on the panel sprite; dimming is the alpha of the dark screen behind it (0:
// none).
PopupLayoutOptions PanelOptions(Runtime::World& w, Runtime::Vector2 size, float dimming);
// The options of a popup that draws no panel: the dark screen of the alpha behind an invisible panel of
// the size.
PopupLayoutOptions InvisiblePanelOptions(Runtime::Vector2 size, float dimming);
// The title plate over the panel's top edge.
void Title(Runtime::World& w, Runtime::Transform& panel, float panelHeight, const std::string& title,
           float width = 420.0f);
// A decision popup scales up to show and down to hide.
void DecisionTransitions(DEZoveDaz::UI::PopupBase& popup);

enum class PanelTransitions { AsBuilt, Decision };

// A popup on the panel sprite with its title plate; the content goes under PanelOf(popup).
template <class P>
P& TitledPopup(Runtime::World& w, Runtime::Transform& popupRoot, Runtime::Vector2 size, float dimming,
               const std::string& title, PanelTransitions transitions) {
    auto& popup = DEZoveDaz::UI::BuildPopup<P>(w, popupRoot, PanelOptions(w, size, dimming));
    if (transitions == PanelTransitions::Decision) {
        DecisionTransitions(popup);
    }
    Title(w, PanelOf(popup), size.y, title);
    return popup;
}

// A row of card images centred at `at`, `spacing` apart, each `size` (the card art is 100 x 160).
std::vector<Runtime::Ref<Runtime::Image>> CardRow(Runtime::World& w, Runtime::Transform& parent, int count,
                                                  Runtime::Vector2 size, float spacing, Runtime::Vector2 at,
                                                  const std::string& prefix = "Card");

// An animator with the controller; a missing controller is logged.
Runtime::Animator& AddAnimator(Runtime::GameObject& g, const std::string& controller);

// A particle system that does not play on awake, drawn with the sprite and taking no touches.
Runtime::ParticleSystem& AddParticles(Runtime::World& w, const std::string& name, Runtime::Transform& parent,
                                      Runtime::Vector2 at, std::shared_ptr<Runtime::Sprite> sprite);

}  // namespace Zanpo::UI::Popup::Parts
