/*
 * Turns tagged text into coloured spans in two passes. Parse first collects the well-formed tags
 * and pairs each closing tag with the nearest open one, then walks the pairs with a stack of
 * colours and emits the text between them. Strip joins the spans that Parse returns, so it follows
 * the same rules and also turns <lt> back into '<'. Escape is the counterpart for text that must
 * stay literal.
 */
#include "engine/ui/RichText.h"

#include "base/TextUtil.h"

namespace Runtime::RichText {
namespace {

using DEZoveDaz::Util::TextUtil::HexDigitValue;

// Neighbouring pieces of the same colour are merged, so a literal '<' put in by <lt> does not
// split a span.
void Append(std::vector<Span>& spans, std::string_view text, const std::optional<Color>& color) {
    if (text.empty()) {
        return;
    }
    if (!spans.empty() && spans.back().color == color) {
        spans.back().text.append(text);
    } else {
        spans.push_back(Span{std::string(text), color});
    }
}

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";
constexpr std::string_view kLt = "<lt>";

}  // namespace

std::optional<Color> ParseHexColor(std::string_view hex) {
    if (hex.size() != 7 && hex.size() != 9) {
        return std::nullopt;
    }
    if (hex[0] != '#') {
        return std::nullopt;
    }
    // Alpha starts at 1, so the six-digit form gives an opaque colour.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t k = 0; k < (hex.size() - 1) / 2; ++k) {
        const int hi = HexDigitValue(hex[1 + 2 * k]);
        const int lo = HexDigitValue(hex[2 + 2 * k]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        // Two digits make one channel: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.5.
        channels[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::vector<Span> Parse(std::string_view text) {
    // First find which tags pair up, so that an unclosed opening tag stays literal text.
    struct Tag {
        std::size_t at, length;
        bool open;
        Color color;
    };
    std::vector<Tag> tags;
    for (std::size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i + 1)) {
        const std::string_view rest = text.substr(i);
        if (rest.substr(0, kOpen.size()) == kOpen) {
            const std::size_t end = rest.find('>');
            if (end != std::string_view::npos) {
                // A tag with a bad colour is not recorded and so stays literal. The search goes on
                // just after its '<', so a good tag further on is still found.
                if (auto c = ParseHexColor(rest.substr(kOpen.size(), end - kOpen.size()))) {
                    tags.push_back(Tag{i, end + 1, true, *c});
                }
            }
        } else if (rest.substr(0, kClose.size()) == kClose) {
            tags.push_back(Tag{i, kClose.size(), false, {}});
        }
    }
    std::vector<bool> used(tags.size(), false);
    std::vector<std::size_t> stack;
    // The innermost open tag takes the closing one. In "<color=#FF0000>a<color=#00FF00>b</color>"
    // the second opening tag is paired, and the first stays as text.
    for (std::size_t k = 0; k < tags.size(); ++k) {
        if (tags[k].open) {
            stack.push_back(k);
        } else if (!stack.empty()) {
            used[stack.back()] = true;
            used[k] = true;
            stack.pop_back();
        }
    }

    std::vector<Span> spans;
    std::vector<Color> colors;
    std::size_t pos = 0;
    auto literal = [&](std::size_t end) {
        const std::optional<Color> current =
            colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
        std::string_view piece = text.substr(pos, end - pos);
        // <lt> is replaced only after the tags were found, so the '<' it yields can never begin a
        // tag.
        for (std::size_t lt = piece.find(kLt); lt != std::string_view::npos; lt = piece.find(kLt)) {
            Append(spans, piece.substr(0, lt), current);
            Append(spans, "<", current);
            piece.remove_prefix(lt + kLt.size());
        }
        Append(spans, piece, current);
    };
    for (std::size_t k = 0; k < tags.size(); ++k) {
        if (!used[k]) {
            continue;
        }
        literal(tags[k].at);
        if (tags[k].open) {
            colors.push_back(tags[k].color);
        } else {
            // Only paired tags get here, and an opening tag precedes its closing one, so the stack
            // is not empty.
            colors.pop_back();
        }
        pos = tags[k].at + tags[k].length;
    }
    literal(text.size());
    return spans;
}

std::string Strip(std::string_view text) {
    std::string out;
    for (const Span& s : Parse(text)) {
        out += s.text;
    }
    return out;
}

// A typed "<lt>" survives as well: it becomes "<lt>lt>", which Parse shows as "<lt>" again.
std::string Escape(std::string_view playerText) {
    std::string out;
    out.reserve(playerText.size());
    for (const char c : playerText) {
        if (c == '<') {
            out += kLt;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace Runtime::RichText
