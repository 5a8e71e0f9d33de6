/*
 * Draws a number as a row of pooled sprite images. SetNumber prepares the renderer if needed,
 * clears the old digits, turns each decimal character into a sprite, works out the x positions for
 * the chosen alignment, then pops one SpriteNumber per digit and punches them if asked. The pool's
 * PopList is the shared state: it holds what is on screen, and clearing, punching and Shown work
 * from it.
 */
#include "table/panel/SpriteNumberRenderer.h"

#include <string>

#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "table/GameUtil.h"

namespace Zanpo::UI {

using DEZoveDaz::Util::Log;

namespace {

constexpr Runtime::Vector3 kPunch{0.5f, 0.5f, 0.0f};
constexpr float kPunchTime = 0.4f;
constexpr int kPunchVibrato = 2;
constexpr float kPunchElasticity = 1.0f;
// Centred neighbours overlap by this much.
constexpr float kCenterOverlap = 1.0f;

// A missing sprite counts as 0 wide, so its neighbours close up over the gap.
float Width(const std::shared_ptr<Runtime::Sprite>& sprite) {
    return sprite ? sprite->Size().x : 0.0f;
}

}  // namespace

// ---- SpriteNumber
// ------------------------------------------------------------------------------------------

void SpriteNumber::SetNumber(std::shared_ptr<Runtime::Sprite> numberSprite, float spawnPosX) {
    if (Runtime::Image* image = numberImage.Get()) {
        Zanpo::Util::GameUtil::ShowSprite(*image, std::move(numberSprite));
    }
    Runtime::Vector3 p = transform().LocalPosition();
    p.x = spawnPosX;
    transform().SetLocalPosition(p);
}

void SpriteNumber::BuildTemplate(Runtime::GameObject& root) {
    root.SetName("SpriteNumber");
    root.rectTransform()->SetSizeDelta({40.0f, 60.0f});
    Runtime::Image& image = root.AddComponent<Runtime::Image>();
    image.SetRaycastTarget(false);
    root.AddComponent<SpriteNumber>().numberImage = &image;
}

void SpriteNumber::RegisterPrefab(Runtime::ResourceStore& store) {
    // Digits asks for the template for each renderer it builds; this check keeps the prefab from
    // being registered twice.
    if (!store.Load<Runtime::Prefab>(kPrefabPath)) {
        store.RegisterPrefab(std::string(kPrefabPath), &BuildTemplate);
    }
}

SpriteNumber* SpriteNumber::Template(Runtime::ResourceStore& store) {
    RegisterPrefab(store);
    return store.Load<Runtime::Prefab>(kPrefabPath)->Template().GetComponent<SpriteNumber>();
}

// ---- SpriteNumberRenderer
// -----------------------------------------------------------------------------------

void SpriteNumberRenderer::PreInit() {
    rectTrs = gameObject().rectTransform();
    if (spriteNumberPool) {
        // Prepared again (a panel's next set-up): a second pool would leave the shown digits on screen.
        ClearAllNumbers();
        isPreInit = true;
        return;
    }
    // numberTemplate and initCount must be set by now, as later changes do not reach an existing
    // pool. The growth step rounds down: 3 gives 1, and 1 would give 0.
    spriteNumberPool = std::make_unique<BV_Patterns::ObjectPool<SpriteNumber>>(
        numberTemplate.Get(), "number", &transform(), initCount, initCount / 2, false, false);
    isPreInit = true;
}

const std::vector<Runtime::Ref<SpriteNumber>>& SpriteNumberRenderer::Shown() const {
    // A reference must be returned even before there is a pool, hence the static empty list.
    // Otherwise it is the live PopList, which changes with the next SetNumber or ClearAllNumbers.
    static const std::vector<Runtime::Ref<SpriteNumber>> none;
    return spriteNumberPool ? spriteNumberPool->PopList : none;
}

SpriteNumber* SpriteNumberRenderer::PopDigit() {
    SpriteNumber* digit = spriteNumberPool->Pop(true);
    if (digit != nullptr) {
        digit->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    return digit;
}

void SpriteNumberRenderer::ClearAllNumbers() {
    if (!spriteNumberPool) {
        return;
    }
    // Finished before the digits go back: a punch still running would go on scaling a digit that
    // the pool may hand out for the next number.
    for (const Runtime::Ref<SpriteNumber>& ref : spriteNumberPool->PopList) {
        if (SpriteNumber* digit = ref.Get()) {
            Runtime::Tweens::Complete(digit->transform());
        }
    }
    spriteNumberPool->PushAll(false);
}

void SpriteNumberRenderer::SetNumber(int number, bool scaleAnimation) {
    // Checked before anything is cleared, so the number on screen stays. It also keeps a minus
    // sign out of the loop below, where each character must be a digit.
    if (number < 0) {
        return;
    }
    if (!isPreInit) {
        PreInit();
    }
    CurNumber = number;
    ClearAllNumbers();

    std::vector<std::shared_ptr<Runtime::Sprite>> sprites;
    for (char c : std::to_string(number)) {
        const auto digit = static_cast<std::size_t>(c - '0');
        if (digit >= numberSprites.size() || !numberSprites[digit]) {
            Log::Error("SpriteNumberRenderer: no sprite for the digit " + std::string(1, c));
            sprites.push_back(nullptr);
        } else {
            sprites.push_back(numberSprites[digit]);
        }
    }
    const auto half = [&](std::size_t i) { return Width(sprites[i]) / 2.0f; };
    const std::size_t count = sprites.size();
    std::vector<float> xs(count, 0.0f);

    if (SpNumberAlignment == SPNumberAlignment::Right) {
        const float width = rectTrs ? rectTrs->GetRect().width : 0.0f;
        // Starts with the last digit's right edge on the rectangle's and goes left: in a width of
        // 100, two digits 20 wide get 40, then 20. The plus sign is not drawn here.
        float x = width / 2.0f - half(count - 1);
        for (std::size_t i = count; i-- > 0;) {
            if (i + 1 < count) {
                x -= half(i + 1) + half(i);
            }
            xs[i] = x;
        }
    } else {
        float total = plusSprite ? Width(plusSprite) : 0.0f;
        for (std::size_t i = 0; i < count; ++i) {
            total += Width(sprites[i]);
        }
        // x is the centre of the first image. Two digits 20 wide: total 40, x = 10 - 20 = -10,
        // then -10 + 20 - 1 = 9. With a plus sign 10 wide: total 50, sign at -20, digits at -5 and
        // 14.
        float x = (plusSprite ? Width(plusSprite) / 2.0f : half(0)) - total / 2.0f;
        if (plusSprite) {
            if (SpriteNumber* sign = PopDigit()) {
                sign->SetNumber(plusSprite, x);
            }
            x += Width(plusSprite) / 2.0f + half(0);
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) {
                x += half(i - 1) + half(i) - kCenterOverlap;
            }
            xs[i] = x;
        }
    }
    // Popped left to right in either alignment, after the sign, so that PopList keeps reading
    // order.
    for (std::size_t i = 0; i < count; ++i) {
        if (SpriteNumber* digit = PopDigit()) {
            digit->SetNumber(sprites[i], xs[i]);
        }
    }
    if (scaleAnimation) {
        for (const Runtime::Ref<SpriteNumber>& ref : spriteNumberPool->PopList) {
            if (SpriteNumber* digit = ref.Get()) {
                Runtime::Tweens::PunchScale(digit->transform(), kPunch, kPunchTime, kPunchVibrato,
                                            kPunchElasticity);
            }
        }
    }
}

}  // namespace Zanpo::UI
