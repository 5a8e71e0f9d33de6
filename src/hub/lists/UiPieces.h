#pragma once

#include <memory>
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/RecyclingGridScrollView.h"
#include "foundation/ui/ButtonBinding.h"
#include "foundation/ui/PopupBase.h"
#include "foundation/ui/PopupLayout.h"

// What the hub popups' layout builders share: pieces of a layout, buttons bound to a component, animations
// made from text, and a horizontal grid in a clipping view.
namespace Velk::Popup::UiPieces {

inline constexpr Runtime::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Runtime::Color kCream{1.0f, 0.97f, 0.88f, 1.0f};
inline constexpr Runtime::Color kBrownInk{0.42f, 0.27f, 0.18f, 1.0f};
inline constexpr const char* kFont = "NanumSquareRoundB";

// A rectangle centred on a point of its parent, with an optional picture (drawn sliced when the sprite has a
// border) or text. A missing sprite is logged with the builder's name.
class Piece {
public:
    Piece(Runtime::World& w, const std::string& name, Runtime::Transform& parent, Runtime::Vector2 size,
          Runtime::Vector2 centre);

    Runtime::GameObject& object() const { return g_; }
    Runtime::Transform& transform() const { return g_.transform(); }

    Runtime::Image& Picture(const std::string& sprite, bool takesTouches = false) const;
    Runtime::Text& Words(const std::string& text, int fontSize, Runtime::Color color) const;

private:
    Runtime::World& w_;
    Runtime::GameObject& g_;
};

// The button's clicks call the component's function while the component lives.
using DEZoveDaz::UI::Bind;

// A button on the object that calls the component's function while the component lives.
template <class C>
Runtime::Button& Press(Runtime::GameObject& object, C& component, void (C::*fn)()) {
    Runtime::Button& button = object.AddComponent<Runtime::Button>();
    Bind(button, component, fn);
    return button;
}

// An animator controller from its text; a refused one is logged (with `name`) and gives nullptr.
std::shared_ptr<Runtime::AnimatorController> Controller(const std::string& name, const char* json);

// A horizontal grid inside a clipping viewport, one cell to a column, the cells vertically centred.
Runtime::RecyclingGridScrollView& HorizontalGrid(Runtime::World& w, Runtime::Transform& parent,
                                                 Runtime::Vector2 viewSize, Runtime::Vector2 centre,
                                                 Runtime::Vector2 cellSize, float spacing, int sidePadding);

// A popup on the popup panel's frame that grows in and shrinks away (out-back, 0.25 s; in-back, 0.2 s), its
// panel `panelY` from the middle over a dimming of that alpha.
template <class P>
P& FramedPopup(Runtime::World& w, Runtime::Transform& popupRoot, Runtime::Vector2 panelSize, float panelY,
               float dimmingAlpha) {
    DEZoveDaz::UI::PopupLayoutOptions o;
    o.panelSize = panelSize;
    o.dimmingColor = {0.0f, 0.0f, 0.0f, dimmingAlpha};
    o.panelSprite = w.Resources().Load<Runtime::Sprite>("Sprites/UI/popup_panel");
    P& popup = DEZoveDaz::UI::BuildPopup<P>(w, popupRoot, o);
    popup.popupShowType = DEZoveDaz::UI::PopupShowTransitionType::ScaleUp;
    popup.popupHideType = DEZoveDaz::UI::PopupHideTransitionType::ScaleDown;
    popup.showEase = Runtime::Ease::OutBack;
    popup.hideEase = Runtime::Ease::InBack;
    popup.showingTime = 0.25f;
    popup.hidingTime = 0.2f;
    DEZoveDaz::UI::PanelOf(popup).gameObject().rectTransform()->SetAnchoredPosition({0.0f, panelY});
    return popup;
}

}  // namespace Velk::Popup::UiPieces
