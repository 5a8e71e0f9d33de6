#pragma once

#include <array>
#include <string_view>

namespace Data {

// The unit words of money text: index 0 is the thousand of the short text's thousand form, index i >= 1
// the word of 10000^i.
struct UnitText {
    static constexpr std::string_view lastUnit = "냥";
    static constexpr std::array<std::string_view, 13> unitTexts = {"천", "만", "억", "조", "경", "해", "자",
                                                                   "양", "구", "간", "정", "재", "극"};
};

}  // namespace Data
