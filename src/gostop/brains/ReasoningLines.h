#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gostop/cards/FixedList.h"

namespace Zanpo::Ingame {

// The reasoning lines of one go/stop decision. A decision only notes each line: a fixed text, or the
// numbers of a line and the function that writes it; the text is made when the lines are read. Copying a
// brain copies plain bytes, and a decision neither allocates nor formats (the outcome simulator's copies
// never read theirs).
class ReasoningLines {
public:
    static constexpr std::size_t LINE_CAPACITY = 8;
    // The longest line a writer may make.
    static constexpr std::size_t LINE_BYTES = 160;

    // A text fixed at compile time (a string literal), so that a line can keep a view of it.
    class FixedText {
    public:
        template <std::size_t N>
        consteval FixedText(const char (&text)[N]) : text_(text, N - 1) {}  // NOLINT: implicit on purpose
        std::string_view View() const { return text_; }

    private:
        std::string_view text_;
    };

    // The numbers of a line, read by its writer.
    struct Numbers {
        double first = 0.0;
        double second = 0.0;
        bool flag = false;
        bool otherFlag = false;
    };
    // Writes a line into buffer (LINE_BYTES bytes, no terminator needed) and returns its length.
    using Writer = std::size_t (*)(const Numbers& numbers, char* buffer, std::size_t size);

    void Clear() { lines_.clear(); }
    void Add(FixedText text) { lines_.push_back(Line{text.View(), nullptr, {}}); }
    void Add(Writer writer, const Numbers& numbers) { lines_.push_back(Line{{}, writer, numbers}); }
    int Count() const { return lines_.Count(); }
    bool empty() const { return lines_.empty(); }
    // The text of line i.
    std::string operator[](std::size_t i) const;
    std::vector<std::string> ToVector() const;

private:
    struct Line {
        std::string_view text;
        Writer writer = nullptr;
        Numbers numbers;
    };
    Engine::FixedList<Line, LINE_CAPACITY> lines_;
};

}  // namespace Zanpo::Ingame
