// Runs the fuzz target in the normal build: the seed texts, then seeded random changes of them.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// The fuzz target is linked in as an ordinary function. C linkage keeps its name unmangled, so
// this declaration must match the definition exactly.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// Directory order is unspecified, so the fixed random seed repeats the same changes only where the
// files are listed in the same order.
std::vector<std::string> Seeds() {
    std::vector<std::string> seeds;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(ZANPO_TEST_DATA_DIR) + "/fuzz/seeds")) {
        // Binary mode passes line ends and odd bytes through unchanged.
        std::ifstream in(entry.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}

void Feed(const std::string& s) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

TEST(FastJsonFuzzReplay, SeedsAndSeededChanges) {
    const auto seeds = Seeds();
    // An empty list would also make the modulo by seeds.size() below undefined.
    ASSERT_GE(seeds.size(), 3u);
    for (const auto& s : seeds)
        Feed(s);
    std::mt19937 random(12345);
    // The bytes after the tab are DEL, a valid two-byte UTF-8 character and an encoded surrogate,
    // which UTF-8 forbids.
    const std::string alphabet = "{}[]\",:\\u0123456789abcdefABCDEFnulltruefalse- \t\x7f\xc3\xa9\xed\xa0\x80";
    for (int i = 0; i < 5000; ++i) {
        std::string s = seeds[random() % seeds.size()];
        const int changes = 1 + static_cast<int>(random() % 4);
        // An erase can empty the text, and the modulo by s.size() needs at least one byte.
        for (int c = 0; c < changes && !s.empty(); ++c) {
            const std::size_t at = random() % s.size();
            switch (random() % 4) {
                case 0:
                    s[at] = alphabet[random() % alphabet.size()];
                    break;
                case 1:
                    s.insert(at, 1, alphabet[random() % alphabet.size()]);
                    break;
                case 2:
                    // erase() stops at the end of the text, so a count reaching past it is fine.
                    s.erase(at, 1 + random() % 8);
                    break;
                default:
                    // substr() returns a copy, so the text can be inserted into itself.
                    s.insert(at, s.substr(random() % s.size(), 1 + random() % 16));
                    break;
            }
        }
        Feed(s);
    }
}

}  // namespace
