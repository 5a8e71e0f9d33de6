/*
 * Breaks text into lines and coloured runs and places them in a box. Tags are stripped first into
 * plain bytes with a parallel colour array; each paragraph is then broken into byte ranges, and
 * the ranges are measured, cut into runs and aligned. Best fit repeats that layout at several
 * sizes over the same flattened text. Widths come from a FontMetrics passed in or from the one
 * installed for the whole process.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "base/Utf8.h"
#include "engine/ui/RichText.h"

namespace Runtime {
namespace {

namespace Utf8 = DEZoveDaz::Util::Utf8;

class ApproximateMetrics final : public FontMetrics {
public:
    // Adds up ems per code point and scales once at the end: "a b" at size 20 is (0.5 + 0.3 + 0.5)
    // * 20 = 26.
    float Width(std::string_view text, const FontSpec& font) const override {
        float em = 0.0f;
        for (std::size_t i = 0; i < text.size(); i += Utf8::CodePointLength(text, i)) {
            const char32_t c = Utf8::Decode(text, i);
            em += c == ' ' ? 0.3f : (c < 0x80 ? 0.5f : 1.0f);
        }
        return em * static_cast<float>(font.size);
    }
    float LineHeight(const FontSpec& font) const override { return 1.15f * static_cast<float>(font.size); }
};

std::shared_ptr<FontMetrics>& Installed() {
    // Created on first use with the approximation, and SetFontMetrics replaces null by a new one,
    // so the pointer can be dereferenced without a check.
    static std::shared_ptr<FontMetrics> metrics = std::make_shared<ApproximateMetrics>();
    return metrics;
}

// The text without tags, each byte's colour kept alongside.
struct Flat {
    std::string plain;
    // Has the same length as plain, so a byte offset found while breaking lines indexes both.
    std::vector<Color> colorAt;  // per byte
};

Flat Flatten(const TextSettings& s) {
    Flat f;
    if (!s.richText) {
        f.plain = s.text;
        f.colorAt.assign(f.plain.size(), s.color);
        return f;
    }
    for (const RichText::Span& span : RichText::Parse(s.text)) {
        Color c = s.color;
        if (span.color) {
            // A tag replaces the base colour but its alpha is multiplied by the base alpha, so
            // fading the whole text fades tagged parts too: 0.5 in the tag and 0.5 in the base
            // give 0.25.
            c = Color{span.color->r, span.color->g, span.color->b, span.color->a * s.color.a};
        }
        f.plain += span.text;
        f.colorAt.insert(f.colorAt.end(), span.text.size(), c);
    }
    return f;
}

struct Range {
    std::size_t begin, end;
};

// Greedy line breaking of one paragraph [begin, end) of `plain`: at spaces, and inside a word that is
// wider than a whole line at code points.
void BreakParagraph(std::string_view plain, Range para, bool wrap, float width, const FontSpec& font,
                    const FontMetrics& m, std::vector<Range>& lines) {
    if (!wrap) {
        lines.push_back(para);
        return;
    }
    auto measure = [&](std::size_t b, std::size_t e) { return m.Width(plain.substr(b, e - b), font); };
    constexpr std::size_t kNone = std::string_view::npos;
    // Spaces at the start of a paragraph stay on its first line, since the line begins before
    // them; those at a wrap are skipped because the next line begins at its word.
    std::size_t lineBegin = para.begin;
    std::size_t fitEnd = kNone;  // end of the last word on the current line
    std::size_t i = para.begin;
    for (;;) {
        std::size_t wordBegin = i;
        while (wordBegin < para.end && plain[wordBegin] == ' ') {
            ++wordBegin;
        }
        if (wordBegin >= para.end) {
            break;
        }
        std::size_t wordEnd = wordBegin;
        while (wordEnd < para.end && plain[wordEnd] != ' ') {
            wordEnd += Utf8::CodePointLength(plain, wordEnd);
        }
        // Measures from the start of the line rather than adding up word widths, so the spaces
        // between words count.
        if (measure(lineBegin, wordEnd) <= width) {
            fitEnd = wordEnd;
            i = wordEnd;
            continue;
        }
        if (fitEnd != kNone) {  // the word goes to the next line
            lines.push_back({lineBegin, fitEnd});
            lineBegin = wordBegin;
            fitEnd = kNone;
            // The same word is tried again as the first of a new line. With fitEnd cleared it then
            // either fits or is cut below, so the loop always moves on.
            i = wordBegin;
            continue;
        }
        // The first word of the line is wider than the line: cut it, at least one code point a line.
        std::size_t b = lineBegin;
        for (std::size_t p = lineBegin; p < wordEnd;) {
            const std::size_t next = p + Utf8::CodePointLength(plain, p);
            // The test p > b lets a code point wider than the line stand alone instead of
            // producing an empty line. With room for three equal letters, "abcdefgh" yields "abc"
            // and "def" and leaves "gh".
            if (p > b && measure(b, next) > width) {
                lines.push_back({b, p});
                b = p;
            }
            p = next;
        }
        // The rest of the cut word becomes the open line, so following words can still join it.
        lineBegin = b;
        fitEnd = wordEnd;
        i = wordEnd;
    }
    // Ending at the last word drops trailing spaces. A paragraph that is empty or only spaces
    // still gives one empty line, which keeps blank lines their height.
    lines.push_back({lineBegin, fitEnd == kNone ? lineBegin : fitEnd});
}

// Lays the flattened text out at the given size, ignoring the one in s.font. Lines are first
// placed from the top left, then shifted by the alignment once the block's height is known.
TextLayoutResult LayoutAt(const TextSettings& s, const Flat& f, int size, Vector2 box, const FontMetrics& m) {
    TextLayoutResult r;
    r.fontSize = size;
    FontSpec font = s.font;
    font.size = size;
    r.lineHeight = m.LineHeight(font);
    const std::string_view plain = f.plain;

    std::vector<Range> ranges;
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = plain.find('\n', start);
        const std::size_t end = nl == std::string_view::npos ? plain.size() : nl;
        // Each call adds at least one range, so "a\n" makes two lines and empty text makes one.
        BreakParagraph(plain, {start, end}, s.wrap, box.x, font, m, ranges);
        if (nl == std::string_view::npos) {
            break;
        }
        start = nl + 1;
    }

    const float pitch = r.lineHeight * s.lineSpacing;
    float widest = 0.0f;
    for (std::size_t li = 0; li < ranges.size(); ++li) {
        const float top = pitch * static_cast<float>(li);
        // The 0.01 absorbs float rounding when a line just touches the bottom edge. A first line
        // taller than the box is dropped as well, leaving no lines.
        if (s.truncate && top + r.lineHeight > box.y + 0.01f) {
            r.fits = false;
            break;
        }
        TextLine line;
        line.y = top;
        line.plain = std::string(plain.substr(ranges[li].begin, ranges[li].end - ranges[li].begin));
        line.width = m.Width(line.plain, font);
        if (line.width > box.x + 0.01f) {
            r.fits = false;
        }
        // Runs of one colour.
        std::size_t b = ranges[li].begin;
        while (b < ranges[li].end) {
            std::size_t e = b;
            const Color c = f.colorAt[b];
            while (e < ranges[li].end && f.colorAt[e] == c) {
                ++e;
            }
            TextRun run;
            run.text = std::string(plain.substr(b, e - b));
            run.color = c;
            // The offset is the width of everything before the run on this line, still without the
            // alignment shift, which is added at the end.
            run.x = m.Width(plain.substr(ranges[li].begin, b - ranges[li].begin), font);
            run.width = m.Width(run.text, font);
            line.runs.push_back(std::move(run));
            b = e;
        }
        widest = std::max(widest, line.width);
        r.lines.push_back(std::move(line));
    }
    // Line spacing counts only between lines; the last adds its plain height. Three lines of
    // height 20 at a spacing of 1.5 make 30 * 2 + 20 = 80.
    const float height =
        r.lines.empty() ? 0.0f : pitch * static_cast<float>(r.lines.size() - 1) + r.lineHeight;
    if (!s.truncate && height > box.y + 0.01f) {
        r.fits = false;
    }
    r.blockSize = {widest, height};

    // Alignment inside the box.
    const int a = static_cast<int>(s.alignment);
    const int column = a % 3;  // 0 left, 1 centre, 2 right
    const int row = a / 3;     // 0 upper, 1 middle, 2 lower
    const float dy = row == 0 ? 0.0f : (row == 1 ? (box.y - height) * 0.5f : box.y - height);
    for (TextLine& line : r.lines) {
        const float dx =
            column == 0 ? 0.0f : (column == 1 ? (box.x - line.width) * 0.5f : box.x - line.width);
        // Each line is aligned by its own width, not the block's. Its runs move by the same amount
        // because their x also counts from the box.
        line.x = dx;
        line.y += dy;
        for (TextRun& run : line.runs) {
            run.x += dx;
        }
    }
    return r;
}

}  // namespace

// The reference lasts only as long as something owns these metrics, so fetch it again after
// SetFontMetrics.
FontMetrics& CurrentFontMetrics() {
    return *Installed();
}

void SetFontMetrics(std::shared_ptr<FontMetrics> metrics) {
    Installed() = metrics ? std::move(metrics) : std::make_shared<ApproximateMetrics>();
}

TextSettings SettingsOf(const Text& text, float scale) {
    TextSettings s;
    s.text = text.text();
    s.font.name = text.font();
    s.font.bold = text.fontStyle() == Text::FontStyle::Bold;
    // Rounded to whole pixels and kept at 1 or more, so a small scale cannot produce a size of
    // zero.
    s.font.size = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize()) * scale)));
    s.color = text.color();
    s.richText = text.supportRichText();
    s.alignment = text.alignment();
    s.wrap = text.horizontalOverflow() == Text::HorizontalWrapMode::Wrap;
    s.truncate = text.verticalOverflow() == Text::VerticalWrapMode::Truncate;
    s.bestFit = text.resizeTextForBestFit();
    s.bestFitMin =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(text.resizeTextMinSize()) * scale)));
    s.bestFitMax =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(text.resizeTextMaxSize()) * scale)));
    s.lineSpacing = text.lineSpacing();
    return s;
}

TextLayoutResult LayoutText(const TextSettings& s, Vector2 box, const FontMetrics& m) {
    const Flat f = Flatten(s);
    if (!s.bestFit) {
        return LayoutAt(s, f, s.font.size, box, m);
    }
    // The largest size in [min, max] at which everything fits; the minimum when nothing does.
    int lo = std::min(s.bestFitMin, s.bestFitMax);
    int hi = std::max(s.bestFitMin, s.bestFitMax);
    TextSettings probe = s;
    // Probing with truncation stops at the first line below the box; fits comes out false either
    // way.
    probe.truncate = true;
    int best = lo;
    while (lo <= hi) {
        // Halving the range assumes that a size fits whenever a larger one does. For 10..40 the
        // first probe is 25, then 33 if it fits or 17 if not.
        const int mid = (lo + hi) / 2;
        const TextLayoutResult r = LayoutAt(probe, f, mid, box, m);
        if (r.fits) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // Laid out again with the caller's own truncate setting, which the probes overrode.
    return LayoutAt(s, f, best, box, m);
}

TextLayoutResult LayoutText(const TextSettings& settings, Vector2 box) {
    return LayoutText(settings, box, CurrentFontMetrics());
}

Vector2 PreferredTextSize(const TextSettings& settings, float wrapWidth) {
    TextSettings s = settings;
    s.bestFit = false;
    s.truncate = false;
    s.wrap = settings.wrap && wrapWidth >= 0.0f;
    // A huge box stands for no limit, so neither width nor height restricts the measured block. A
    // negative wrapWidth turns wrapping off.
    const float width = s.wrap ? wrapWidth : 1.0e9f;
    return LayoutText(s, {width, 1.0e9f}).blockSize;
}

}  // namespace Runtime
