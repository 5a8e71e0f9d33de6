#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/Asset.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "foundation/ui/PopupLayout.h"

// The building blocks that the popup layouts of every scene share: centred boxes, images, texts, buttons
// bound to a component, the sprites of a layout by path and the options of a popup on a panel sprite.
namespace DEZoveDaz::UI {

// The sprite at the path of the world's resources, or nullptr with an error line naming `who`.
std::shared_ptr<Runtime::Sprite> LayoutSprite(Runtime::World& w, const std::string& path,
                                              const std::string& who);

// A UI object of the size, centred at `at` from its anchor (default: the parent's centre).
Runtime::GameObject& Box(Runtime::World& w, const std::string& name, Runtime::Transform& parent,
                         Runtime::Vector2 size, Runtime::Vector2 at, Runtime::Vector2 anchor = {0.5f, 0.5f});
// An image, sliced when the sprite has a border; it takes touches only when told.
Runtime::Image& AddImage(Runtime::GameObject& g, std::shared_ptr<Runtime::Sprite> sprite,
                         bool raycast = false);
// A centred text of the size and colour in the font (the engine's default font when empty).
Runtime::Text& CentredText(Runtime::GameObject& g, const std::string& text, int size, Runtime::Color color,
                           const std::string& font);

// The button calls the component's function with the arguments while the component lives.
template <class P, class T, class... A>
void Bind(Runtime::Button& button, P& component, void (T::*fn)(A...), std::type_identity_t<A>... args) {
    const Runtime::Ref<P> ref(&component);
    button.onClick.AddListener([ref, fn, args...] {
        if (P* p = ref.Get()) {
            (p->*fn)(args...);
        }
    });
}

// The options of a popup on the panel sprite; dimming is the alpha of the dark screen behind it (0: none).
PopupLayoutOptions PanelOptions(std::shared_ptr<Runtime::Sprite> panelSprite, Runtime::Vector2 size,
                                float dimming);

}  // namespace DEZoveDaz::UI
