#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Math.h"

namespace Runtime {

// A font as the layout and the drawing ask for it: a font file name (empty: the default font), a size
// in pixels and the bold switch.
struct FontSpec {
    std::string name;
    int size = 32;
    bool bold = false;
    bool operator==(const FontSpec&) const = default;
};

// How wide text is in a font. The drawing layer installs the metrics of the real fonts
// (SetFontMetrics); until then, and in tests without fonts, an approximation is used: Latin letters
// and digits half an em wide, spaces 0.3 em, everything else (Hangul among it) one em, lines 1.15 em.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual float Width(std::string_view utf8, const FontSpec& font) const = 0;
    // The distance between two baselines at a line spacing of 1.
    virtual float LineHeight(const FontSpec& font) const = 0;
};

FontMetrics& CurrentFontMetrics();
// nullptr goes back to the approximation.
void SetFontMetrics(std::shared_ptr<FontMetrics> metrics);

// Everything the layout reads from a Text, in pixels.
struct TextSettings {
    std::string text;
    FontSpec font;
    Color color = Color::White();
    bool richText = true;
    Text::Alignment alignment = Text::Alignment::MiddleCenter;
    bool wrap = true;      // horizontal overflow off
    bool truncate = true;  // vertical overflow off: lines below the box are dropped
    bool bestFit = false;
    int bestFitMin = 10;
    int bestFitMax = 40;
    float lineSpacing = 1.0f;
    bool operator==(const TextSettings&) const = default;
};

// A Text's settings with its sizes times `scale` (the canvas scale, for the drawing in screen pixels).
TextSettings SettingsOf(const Text& text, float scale = 1.0f);

struct TextRun {
    std::string text;
    Color color;
    float x = 0.0f;  // from the left of the box
    float width = 0.0f;
};
struct TextLine {
    std::vector<TextRun> runs;
    float x = 0.0f;  // where the line starts, from the left of the box
    float y = 0.0f;  // the top of the line, from the top of the box
    float width = 0.0f;
    std::string plain;  // the line's text without tags
};
struct TextLayoutResult {
    int fontSize = 0;  // the size used (best fit may have shrunk it)
    float lineHeight = 0.0f;
    std::vector<TextLine> lines;
    Vector2 blockSize{};  // the laid-out lines' extent
    bool fits = true;     // every line fits the box
};

// Lays the text out in a box (width x height in pixels, y down from the top).
TextLayoutResult LayoutText(const TextSettings& settings, Vector2 box, const FontMetrics& metrics);
TextLayoutResult LayoutText(const TextSettings& settings, Vector2 box);
// The size the text wants: its longest line unwrapped by the width, and its lines' height (wrapped at
// `wrapWidth` when wrapping and a width is given).
Vector2 PreferredTextSize(const TextSettings& settings, float wrapWidth = -1.0f);

}  // namespace Runtime
