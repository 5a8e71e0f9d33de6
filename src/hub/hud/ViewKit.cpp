/*
 * Builds UI objects in code: some helpers create an object under a parent, the others add an
 * image, a text or a coin burst to an object that already exists. Pictures go through one loader
 * that may give none, so a missing picture leaves a component without a sprite and the building
 * goes on.
 */
#include "hub/hud/ViewKit.h"

#include "base/Log.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"

namespace Velk::ViewKit {

Runtime::GameObject& Place(Runtime::GameObject& parent, std::string name, Runtime::Vector2 anchor,
                           Runtime::Vector2 position, Runtime::Vector2 size, Runtime::Vector2 pivot) {
    Runtime::GameObject& object = parent.world().CreateUiObject(std::move(name), &parent.transform());
    Runtime::RectTransform& rect = *object.rectTransform();
    // Both anchors are the same point, so the size delta is the plain size: {300, 80} stays 300 by
    // 80 whatever the parent measures.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

Runtime::GameObject& Stretch(Runtime::GameObject& parent, std::string name) {
    Runtime::GameObject& object = parent.world().CreateUiObject(std::move(name), &parent.transform());
    object.rectTransform()->StretchToParent();
    return object;
}

std::shared_ptr<Runtime::Sprite> Sprite(std::string_view path) {
    // An empty path asks for no picture and gives none without a warning; so does a call while no
    // world is current.
    if (path.empty() || Runtime::World::CurrentOrNull() == nullptr) {
        return nullptr;
    }
    std::shared_ptr<Runtime::Sprite> sprite = Runtime::Resources::Load<Runtime::Sprite>(path);
    if (sprite == nullptr) {
        DEZoveDaz::Util::Log::Warning("Hub views: no sprite \"" + std::string(path) + "\"");
    }
    return sprite;
}

Runtime::Image& AddImage(Runtime::GameObject& object, std::string_view spritePath, bool sliced,
                         bool rayTarget) {
    Runtime::Image& image = object.AddComponent<Runtime::Image>();
    image.SetSprite(Sprite(spritePath));
    image.SetType(sliced ? Runtime::Image::Type::Sliced : Runtime::Image::Type::Simple);
    image.SetRaycastTarget(rayTarget);
    return image;
}

Runtime::Text& AddText(Runtime::GameObject& object, std::string text, int fontSize, Runtime::Color color,
                       Runtime::Text::Alignment alignment, bool bold) {
    Runtime::Text& label = object.AddComponent<Runtime::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetFontStyle(bold ? Runtime::Text::FontStyle::Bold : Runtime::Text::FontStyle::Normal);
    label.SetHorizontalOverflow(Runtime::Text::HorizontalWrapMode::Overflow);
    return label;
}

void AddCoinBurst(Runtime::GameObject& object, int count) {
    auto& ps = object.AddComponent<Runtime::ParticleSystem>();
    ps.main.loop = false;
    ps.main.duration = 0.3f;
    ps.main.playOnAwake = false;
    ps.main.startLifetime = {0.9f, 1.2f};
    ps.main.startSpeed = {260.0f, 520.0f};
    ps.main.startSize = {40.0f, 52.0f};
    ps.main.startRotation = {-30.0f, 30.0f};
    // Room for four full bursts: with count 10 a burst has at most 14 coins, and the cap is 4 * 10
    // + 16 = 56.
    ps.main.maxParticles = 4 * count + 16;
    ps.main.simulationSpace = Runtime::ParticleSimulationSpace::World;
    ps.emission.rateOverTime = 0.0f;
    // With the steady rate at zero, this burst at time 0 is the whole emission.
    ps.emission.bursts = {{0.0f, {static_cast<float>(count), static_cast<float>(count + 4)}}};
    ps.shape.shape = Runtime::ParticleShape::Circle;
    ps.shape.radius = 24.0f;
    ps.renderer.sprite = Sprite("Sprites/Velk/Map/coin");
    object.AddComponent<Runtime::ParticleSystemRenderer>().SetRaycastTarget(false);
}

// 0x336699 gives 51, 102 and 153 over 255, so 0.2, 0.4 and 0.6. Bits above the lower 24 are masked
// off, and the alpha comes from the parameter alone.
Runtime::Color Hex(unsigned rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

}  // namespace Velk::ViewKit
