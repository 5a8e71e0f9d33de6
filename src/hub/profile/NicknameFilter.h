#pragma once

#include <string>
#include <string_view>

namespace Velk::Popup {

// What the nickname entry keeps of a typed name.
struct NicknameFilterResult {
    std::string text;      // the entry after the three passes
    bool isError = false;  // a character was not allowed and stands as "?"
};

// The three passes of the nickname entry, in order:
// 1. an entry of spaces only becomes empty (any other entry keeps its spaces);
// 2. the length limit: an English letter or a digit weighs 10000 / englishLimit, any other character
//    10000 / koreanLimit (each truncated to a whole number); characters are kept from the start while
//    the sum stays at most 10000;
// 3. every character outside the allowed set becomes "?" and marks the entry as an error.
// A character is a code point; a broken UTF-8 byte counts as one character that is not allowed. A limit
// below 1 counts as 1.
NicknameFilterResult FilterNickname(std::string_view entry, int koreanLimit, int englishLimit);

// The allowed set: the Hangul syllables of KS X 1001, the 36 compatibility jamo of the keyboard, A-Z,
// a-z, 0-9, the punctuation ,./<>?-=_+!#$%^&*()`~’”;:@, 27 currency signs and the space.
bool IsAllowedNicknameCharacter(char32_t c);
// One of the 2350 Hangul syllables of KS X 1001.
bool IsKsX1001Syllable(char32_t c);
// The weight of one character in the length limit.
int NicknameCharacterWeight(char32_t c, int koreanLimit, int englishLimit);

}  // namespace Velk::Popup
