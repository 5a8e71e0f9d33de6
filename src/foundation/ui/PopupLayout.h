#pragma once

#include <memory>
#include <string>

#include "engine/Asset.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/TypeName.h"
#include "engine/World.h"
#include "foundation/ui/CanvasRootObject.h"

namespace DEZoveDaz::UI {

struct PopupLayoutOptions {
    Runtime::Vector2 panelSize{800.0f, 500.0f};
    bool dimming = true;
    Runtime::Color dimmingColor{0.0f, 0.0f, 0.0f, 0.6f};
    std::shared_ptr<Runtime::Sprite> panelSprite;  // drawn sliced when it has a border
    Runtime::Color panelColor = Runtime::Color::White();
};

// Builds the layout every popup has under a popup root: the popup's object (named after its class
// unless a name is given) stretched over the root, its "Dimming" image over the whole screen, and the
// centred "Popup" panel with its canvas group and canvas root. Adds T to the object and returns it;
// the caller adds the panel's content under `PanelOf(popup)`.
//     auto& popup = DEZoveDaz::UI::BuildPopup<AskPopup>(world, popupRoot);
//     world.CreateUiObject("OkButton", &DEZoveDaz::UI::PanelOf(popup));
template <class T>
T& BuildPopup(Runtime::World& world, Runtime::Transform& root, PopupLayoutOptions options = {},
              std::string name = {}) {
    if (name.empty()) {
        name = Runtime::ShortTypeName<T>();
    }
    Runtime::GameObject& object = world.CreateUiObject(name, &root);
    object.rectTransform()->StretchToParent();
    T& popup = object.AddComponent<T>();
    popup.dimmingHave = options.dimming;
    if (options.dimming) {
        Runtime::GameObject& dimming = world.CreateUiObject("Dimming", &object.transform());
        dimming.rectTransform()->StretchToParent();
        dimming.AddComponent<Runtime::Image>().SetColor(options.dimmingColor);
    }
    Runtime::GameObject& panel = world.CreateUiObject("Popup", &object.transform());
    panel.rectTransform()->SetSizeDelta(options.panelSize);
    panel.AddComponent<Runtime::CanvasGroup>();
    panel.AddComponent<CanvasRootObject>();
    auto& image = panel.AddComponent<Runtime::Image>();
    image.SetColor(options.panelColor);
    if (options.panelSprite) {
        image.SetType(options.panelSprite->HasBorder() ? Runtime::Image::Type::Sliced
                                                       : Runtime::Image::Type::Simple);
        image.SetSprite(options.panelSprite);
    }
    return popup;
}

// The panel ("Popup") of a popup built by BuildPopup.
inline Runtime::Transform& PanelOf(const Runtime::Component& popup) {
    return *popup.transform().Find("Popup");
}

}  // namespace DEZoveDaz::UI
