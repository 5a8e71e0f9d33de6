#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "gostop/cards/FixedList.h"

namespace Zanpo::Ingame {

// The reasoning lines of one go/stop decision, kept inline so that copying a brain copies plain bytes and a
// decision allocates nothing. The lines are the brain's own fixed texts and one number each, far below the
// line size; a longer line is a bug and throws std::length_error.
class ReasoningLines {
public:
    static constexpr std::size_t LINE_BYTES = 160;
    static constexpr std::size_t LINE_CAPACITY = 8;

    void Clear() { lines_.clear(); }
    void Add(std::string_view text) {
        if (text.size() > LINE_BYTES)
            throw std::length_error("reasoning line too long");
        Line line;
        for (std::size_t i = 0; i < text.size(); ++i)
            line.text[i] = text[i];
        line.size = static_cast<std::uint8_t>(text.size());
        lines_.push_back(line);
    }
    int Count() const { return lines_.Count(); }
    bool empty() const { return lines_.empty(); }
    std::string_view operator[](std::size_t i) const { return {lines_[i].text.data(), lines_[i].size}; }
    std::vector<std::string> ToVector() const {
        std::vector<std::string> out;
        out.reserve(lines_.size());
        for (std::size_t i = 0; i < lines_.size(); ++i)
            out.emplace_back((*this)[i]);
        return out;
    }

private:
    struct Line {
        std::array<char, LINE_BYTES> text{};
        std::uint8_t size = 0;
    };
    Engine::FixedList<Line, LINE_CAPACITY> lines_;
};

}  // namespace Zanpo::Ingame
