/*
 * Turns noted lines into text when they are read: a line without a writer returns its fixed text,
 * another runs its writer on the stored numbers, so each read formats anew.
 */
#include "gostop/brains/ReasoningLines.h"

#include <algorithm>

namespace Zanpo::Ingame {

std::string ReasoningLines::operator[](std::size_t i) const {
    const Line& line = lines_.at(i);
    if (!line.writer)
        return std::string(line.text);
    std::array<char, LINE_BYTES> buffer{};
    // Caps the reported length at the 160 bytes of the buffer, so the string never reads past its
    // end.
    const std::size_t length =
        std::min(line.writer(line.numbers, buffer.data(), buffer.size()), buffer.size());
    return std::string(buffer.data(), length);
}

std::vector<std::string> ReasoningLines::ToVector() const {
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (std::size_t i = 0; i < lines_.size(); ++i)
        out.push_back((*this)[i]);
    return out;
}

}  // namespace Zanpo::Ingame
