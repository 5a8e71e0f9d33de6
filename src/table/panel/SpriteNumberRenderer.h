#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "foundation/patterns/ObjectPool.h"

namespace Runtime {
class GameObject;
class ResourceStore;
}  // namespace Runtime

namespace Zanpo::UI {

// One digit (or the plus sign) of a SpriteNumberRenderer: an image at its sprite's native size.
class SpriteNumber : public Runtime::Component {
public:
    static constexpr std::string_view kPrefabPath = "Prefabs/Table/SpriteNumber";

    Runtime::Ref<Runtime::Image> numberImage;

    // The sprite at its native size, the local x at spawnPosX; no sprite draws nothing.
    void SetNumber(std::shared_ptr<Runtime::Sprite> numberSprite, float spawnPosX);

    // The template: one image that takes no touches, with this component. Registered once per world.
    static void BuildTemplate(Runtime::GameObject& root);
    static void RegisterPrefab(Runtime::ResourceStore& store);
    // The registered template's component (registered first when it is not).
    static SpriteNumber* Template(Runtime::ResourceStore& store);
};

enum class SPNumberAlignment { Center = 0, Right = 1 };

// A non-negative integer drawn with one pooled digit image per decimal digit, centred on the renderer or
// right-aligned in its rectangle, with an optional plus sign before a centred number and a punch of each
// digit when asked (a rising score). A digit's width is its sprite's native width; centred neighbours
// overlap by 1 unit:
//     renderer.SetNumber(12, true);   // "12", each digit punched
// The digits are children of the renderer's object, placed along its local x axis.
class SpriteNumberRenderer : public Runtime::Component {
public:
    // Set in the scene.
    std::vector<std::shared_ptr<Runtime::Sprite>> numberSprites;  // index = digit
    std::shared_ptr<Runtime::Sprite> plusSprite;                  // drawn before a centred number
    Runtime::Ref<SpriteNumber> numberTemplate;
    int initCount = 4;
    SPNumberAlignment SpNumberAlignment = SPNumberAlignment::Center;

    Runtime::Ref<Runtime::RectTransform> rectTrs;
    std::unique_ptr<BV_Patterns::ObjectPool<SpriteNumber>> spriteNumberPool;
    int CurNumber = 0;
    bool isPreInit = false;

    // Caches the rectangle and makes the pool "number" of initCount digits (initCount / 2 more whenever it
    // runs dry) under this object; prepared again, it keeps its pool and clears the shown digits.
    void PreInit();
    // Draws the number (a negative one is ignored); the renderer prepares itself on first use.
    void SetNumber(int number, bool scaleAnimation);
    // Lands every running punch of the shown digits, then gives them back to the pool.
    void ClearAllNumbers();

    // The digits and the sign shown now, in the order they were placed (the sign first).
    const std::vector<Runtime::Ref<SpriteNumber>>& Shown() const;

private:
    SpriteNumber* PopDigit();
};

}  // namespace Zanpo::UI
