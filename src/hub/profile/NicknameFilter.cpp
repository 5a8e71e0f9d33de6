/*
 * Turns a typed UTF-8 name into the text a nickname may hold, working on code points so that a
 * multi-byte character is kept or dropped whole. The length cut comes before the check of allowed
 * characters, so a forbidden character past the limit raises no error.
 */
#include "hub/profile/NicknameFilter.h"

#include <algorithm>
#include <vector>

#include "base/Utf8.h"

namespace Velk::Popup {

namespace Utf8 = DEZoveDaz::Util::Utf8;

namespace {

constexpr int kFullWeight = 10000;
// Stands for a byte of broken UTF-8: never allowed.
constexpr char32_t kBrokenByte = 0xFFFFFFFF;

constexpr std::u32string_view kJamo =
    U"ㅂㅈㄷㄱㅅㅃㅉㄸㄲㅆㅁㄴㅇㄹㅎㅋㅌㅊㅍㅛㅕㅑㅐㅔㅒㅖㅗㅓㅏㅣㅠㅜㅡㅢㅟㅚ";
constexpr std::u32string_view kPunctuation = U",./<>?-=_+!#$%^&*()`~’”;:@ ";
constexpr std::u32string_view kCurrency =
    U"؋฿₵¢₡₫֏€ƒ₲₴₭₾£₤₺₼₦₱៛₽₪৳₸₮₩¥";

bool IsEnglishOrDigit(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9');
}

int Weight(int limit) {
    // A limit of 6 gives 1666: six characters sum to 9996 and a seventh would reach 11662. A limit
    // of 12 gives 833. Truncating keeps the full count inside the budget.
    return static_cast<int>(static_cast<float>(kFullWeight) / static_cast<float>(std::max(1, limit)));
}

// The entry as characters: code points, and each byte of a broken sequence as kBrokenByte.
std::vector<char32_t> Characters(std::string_view entry) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < entry.size();) {
        const std::size_t length = Utf8::SequenceLength(entry, i);
        if (length == 0) {
            out.push_back(kBrokenByte);
            // Moves on by one byte, so decoding picks up again at the next valid sequence.
            ++i;
            continue;
        }
        out.push_back(Utf8::Decode(entry, i));
        i += length;
    }
    return out;
}

}  // namespace

bool IsAllowedNicknameCharacter(char32_t c) {
    return IsEnglishOrDigit(c) || IsKsX1001Syllable(c) || kJamo.find(c) != std::u32string_view::npos ||
           kPunctuation.find(c) != std::u32string_view::npos ||
           kCurrency.find(c) != std::u32string_view::npos;
}

int NicknameCharacterWeight(char32_t c, int koreanLimit, int englishLimit) {
    return IsEnglishOrDigit(c) ? Weight(englishLimit) : Weight(koreanLimit);
}

NicknameFilterResult FilterNickname(std::string_view entry, int koreanLimit, int englishLimit) {
    std::vector<char32_t> chars = Characters(entry);
    if (std::all_of(chars.begin(), chars.end(), [](char32_t c) { return c == U' '; })) {
        chars.clear();
    }
    int sum = 0;
    std::size_t kept = 0;
    for (; kept < chars.size(); ++kept) {
        sum += NicknameCharacterWeight(chars[kept], koreanLimit, englishLimit);
        // The character that overflows is not counted in kept, so the resize below drops it and
        // everything after it.
        if (sum > kFullWeight) {
            break;
        }
    }
    chars.resize(kept);
    NicknameFilterResult result;
    for (const char32_t c : chars) {
        if (IsAllowedNicknameCharacter(c)) {
            Utf8::Append(result.text, c);
        } else {
            result.text += '?';
            result.isError = true;
        }
    }
    return result;
}

}  // namespace Velk::Popup
