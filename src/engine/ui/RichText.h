#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace Runtime::RichText {

// A stretch of text in one colour; `color` is empty where the text has the text's own colour.
struct Span {
    std::string text;
    std::optional<Color> color;
};

// Reads the colour tags of the program's own texts: <color=#RRGGBB> and <color=#RRGGBBAA> open a
// colour, </color> closes the innermost one, tags may nest. Nothing else is a tag: any other '<' is
// shown as it stands, and so are unclosed tags and a stray </color>. The sequence <lt> is a literal '<'
// (what Escape writes).
std::vector<Span> Parse(std::string_view text);
// The text without its tags.
std::string Strip(std::string_view text);
// Makes a text from outside the program (a nickname) safe to put inside a tagged text: every '<'
// becomes <lt>, so nothing the player typed is ever read as a tag.
std::string Escape(std::string_view playerText);
// "#RRGGBB" or "#RRGGBBAA" (case-insensitive), else nothing.
std::optional<Color> ParseHexColor(std::string_view hex);

}  // namespace Runtime::RichText
