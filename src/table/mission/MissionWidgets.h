#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "table/GameUtil.h"

namespace Zanpo::Sdb {
class ZanpoGameResources;
}

// Small helpers of the mission boards and banners: sprites by resource path and the objects the
// builders make.
namespace Zanpo::Ingame::Widgets {

// The loaded presentation resources table; none, with an error line that names who asked, when it is not
// loaded.
std::shared_ptr<Sdb::ZanpoGameResources> GameResourcesOrError(const char* who);

// The sprite at a resource path of the current world; none for an empty path or a missing file
// (GameUtil::LoadSprite).
inline std::shared_ptr<Runtime::Sprite> LoadSprite(std::string_view path) {
    return Zanpo::Util::GameUtil::LoadSprite(path);
}
inline std::shared_ptr<Runtime::Sprite> LoadSprite(const std::string* path) {
    return path != nullptr ? LoadSprite(*path) : nullptr;
}

// The sprite at its native size; without a sprite the image draws nothing (GameUtil::ShowSprite).
inline void ShowSprite(Runtime::Image& image, std::shared_ptr<Runtime::Sprite> sprite) {
    Zanpo::Util::GameUtil::ShowSprite(image, std::move(sprite));
}

inline Runtime::GameObject& UiObject(Runtime::Transform& parent, const char* name, Runtime::Vector2 size,
                                     Runtime::Vector2 position) {
    Runtime::GameObject& g = parent.gameObject().world().CreateUiObject(name, &parent);
    g.rectTransform()->SetSizeDelta(size);
    g.rectTransform()->SetAnchoredPosition(position);
    return g;
}

// An image that takes no touches, with the sprite at a path (none: nothing drawn until one is set).
inline Runtime::Image& AddImage(Runtime::GameObject& g, std::string_view spritePath) {
    Runtime::Image& image = g.AddComponent<Runtime::Image>();
    image.SetRaycastTarget(false);
    if (!spritePath.empty()) {
        image.SetSprite(g.world().Resources().Load<Runtime::Sprite>(spritePath));
    }
    image.SetEnabled(image.sprite() != nullptr);
    return image;
}

// A nine-slice frame stretched over its object.
inline Runtime::Image& AddFrame(Runtime::GameObject& g, std::string_view spritePath) {
    Runtime::Image& image = AddImage(g, spritePath);
    image.SetType(Runtime::Image::Type::Sliced);
    return image;
}

inline constexpr const char* kFont = "NanumSquareRoundB";

inline Runtime::Text& AddLabel(Runtime::Transform& parent, const char* name, std::string text, int fontSize,
                               Runtime::Color color, Runtime::Vector2 size, Runtime::Vector2 position) {
    Runtime::GameObject& g = UiObject(parent, name, size, position);
    Runtime::Text& label = g.AddComponent<Runtime::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetFont(kFont);
    label.SetHorizontalOverflow(Runtime::Text::HorizontalWrapMode::Overflow);
    return label;
}

// Colours of the table widgets, those of the card art.
inline constexpr Runtime::Color kInk{0x2b / 255.0f, 0x1b / 255.0f, 0x17 / 255.0f, 1.0f};
inline constexpr Runtime::Color kCream{0xf6 / 255.0f, 0xef / 255.0f, 0xdc / 255.0f, 1.0f};
inline constexpr Runtime::Color kGold{0xea / 255.0f, 0xb8 / 255.0f, 0x3a / 255.0f, 1.0f};
inline constexpr Runtime::Color kRed{0xd0 / 255.0f, 0x31 / 255.0f, 0x2d / 255.0f, 1.0f};

}  // namespace Zanpo::Ingame::Widgets

#include "engine/Prefab.h"

namespace Zanpo::Ingame::Widgets {

// The template's component at a prefab path, registering the builder there first when nothing is.
template <class T>
T* TemplateOf(Runtime::World& world, const std::string& path, Runtime::PrefabBuilder builder) {
    auto prefab = world.Resources().Load<Runtime::Prefab>(path);
    if (!prefab) {
        prefab = world.Resources().RegisterPrefab(path, std::move(builder));
    }
    return prefab->Template().GetComponent<T>();
}

// The template of the mission boards' arrows and multiplier pictures: one image that takes no touches.
inline Runtime::Image* PlainImageTemplate(Runtime::World& world, const std::string& path) {
    return TemplateOf<Runtime::Image>(world, path, [](Runtime::GameObject& root) {
        root.rectTransform()->SetSizeDelta({40, 40});
        root.AddComponent<Runtime::Image>().SetRaycastTarget(false);
    });
}

}  // namespace Zanpo::Ingame::Widgets
