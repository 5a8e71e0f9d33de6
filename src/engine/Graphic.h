#pragma once

#include <memory>
#include <string>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {

class RectTransform;

// Something drawn on a canvas inside its object's rectangle. The drawn alpha is the colour's alpha
// times the alpha of the canvas groups above it. A raycast target takes pointer events.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform* rectTransform() const;
    // The colour alpha times the canvas groups' alpha.
    float DrawnAlpha() const;

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

// A sprite drawn into the rectangle.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f) { fillAmount_ = f; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }
    // Sizes the rectangle to the sprite's native size (nothing without a sprite).
    void SetNativeSize();

private:
    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
};

// A line or block of text (UTF-8) drawn with the game's font.
class Text : public Graphic {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    Text() { SetRaycastTarget(false); }
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    Alignment alignment() const { return alignment_; }
    void SetAlignment(Alignment a) { alignment_ = a; }

private:
    std::string text_;
    int fontSize_ = 32;
    Alignment alignment_ = Alignment::MiddleCenter;
};

}  // namespace Engine
