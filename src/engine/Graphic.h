#pragma once

#include <memory>
#include <string>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace Runtime {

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
    // A second colour multiplied in when drawing, for looks that must not change the colour itself
    // (a button's pressed and disabled tints).
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    RectTransform* rectTransform() const;
    // The colour alpha times the tint's alpha and the canvas groups' alpha.
    float DrawnAlpha() const;
    // The colour times the tint, with the drawn alpha.
    Color DrawnColor() const;

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
};

// A sprite drawn into the rectangle: whole (Simple), as a nine-slice panel (Sliced: the sprite's border
// keeps its size, the middle stretches), or only a part of it (Filled: fillAmount 0..1 of it, cut
// horizontally, vertically or around the centre). Without a sprite the rectangle is filled with the colour.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Where the fill starts, by method:
    //   Horizontal: 0 left, 1 right;  Vertical: 0 bottom, 1 top;
    //   Radial90 (around a corner): 0 bottom left, 1 top left, 2 top right, 3 bottom right;
    //   Radial180 (around the middle of an edge): 0 bottom, 1 left, 2 top, 3 right;
    //   Radial360 (around the centre, from the middle of an edge): 0 bottom, 1 right, 2 top, 3 left.
    static constexpr int kOriginBottom360 = 0;
    static constexpr int kOriginRight360 = 1;
    static constexpr int kOriginTop360 = 2;
    static constexpr int kOriginLeft360 = 3;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f) { fillAmount_ = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    // Radial fills grow clockwise (or counter-clockwise) from their origin.
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on) { fillClockwise_ = on; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }
    // Sizes the rectangle to the sprite's native size (nothing without a sprite).
    void SetNativeSize();

private:
    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1.0f;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

// A line or block of text (UTF-8) drawn with the game's font (the Nanum fonts) inside its rectangle.
// With rich text on, the colour tags <color=#RRGGBB>...</color> (and #RRGGBBAA) colour parts of it; a
// text typed by the player is shown with rich text off (or escaped with RichText::Escape) so that it is
// never read as tags. Lines wrap at spaces (a word longer than the line at any character) unless the
// horizontal overflow lets them run on; best fit shrinks the size (down to the minimum) until the text
// fits the rectangle.
class Text : public Graphic {
public:
    enum class FontStyle { Normal, Bold };
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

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

    // A font of the font folder by file name without extension ("NanumSquareB"); empty: the default.
    const std::string& font() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style) { fontStyle_ = style; }
    bool supportRichText() const { return supportRichText_; }
    void SetSupportRichText(bool on) { supportRichText_ = on; }
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { horizontalOverflow_ = m; }
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m) { verticalOverflow_ = m; }
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool on) { bestFit_ = on; }
    int resizeTextMinSize() const { return bestFitMin_; }
    int resizeTextMaxSize() const { return bestFitMax_; }
    void SetResizeTextMinSize(int size) { bestFitMin_ = size; }
    void SetResizeTextMaxSize(int size) { bestFitMax_ = size; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }

private:
    std::string text_;
    int fontSize_ = 32;
    Alignment alignment_ = Alignment::MiddleCenter;
    std::string font_;
    FontStyle fontStyle_ = FontStyle::Normal;
    bool supportRichText_ = true;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    int bestFitMin_ = 10;
    int bestFitMax_ = 40;
    float lineSpacing_ = 1.0f;
};

}  // namespace Runtime
