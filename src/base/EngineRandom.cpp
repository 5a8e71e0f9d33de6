/*
 * Supplies the program's random numbers from a replaceable source. EngineRandom hands out the
 * installed source, or the built-in generator when none is set, and ScopedRandomSource swaps one
 * in for its own lifetime. The built-in one is xoshiro256**, with its state filled by SplitMix64,
 * so equal seeds repeat the same sequence.
 */
#include "base/EngineRandom.h"

namespace DEZoveDaz::Util {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

__extension__ typedef unsigned __int128 U128;

// k must be 1 to 63; with 0 the right shift would be by 64, which is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

SeededRandomSource& BuiltIn() {
    static SeededRandomSource source;
    return source;
}

RandomSource*& Current() {
    static RandomSource* current = nullptr;
    return current;
}

}  // namespace

SeededRandomSource::SeededRandomSource(std::uint64_t seed) {
    Seed(seed);
}

// Successive SplitMix64 outputs differ, so even seed 0 can't leave the state all zero, where the
// generator would return 0 forever.
void SeededRandomSource::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    for (auto& word : s_)
        word = SplitMix64(x);
}

std::uint64_t SeededRandomSource::NextU64() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    // Taken before s_[1] changes below; the order of these steps is part of the algorithm.
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int SeededRandomSource::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns its lower end without using up a draw.
    if (maxExclusive <= minInclusive)
        return minInclusive;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-shift: unbiased enough for a game and branch-free.
    const U128 product = static_cast<U128>(NextU64()) * span;
    // The high half lies in 0 to span - 1. For Range(1, 7) the span is 6, and a draw of 2^63 gives
    // 3, so the result is 4.
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(product >> 64));
}

float SeededRandomSource::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float SeededRandomSource::Value() {
    // 24 random bits over 2^24 - 1 gives both ends, like the engine's value draw.
    return static_cast<float>(NextU64() >> 40) / 16777215.0f;
}

RandomSource& EngineRandom::Source() {
    RandomSource* current = Current();
    return current ? *current : BuiltIn();
}

void EngineRandom::SetSource(RandomSource* source) {
    Current() = source;
}

// Reseeds the built-in generator even while another source is installed.
void EngineRandom::Seed(std::uint64_t seed) {
    BuiltIn().Seed(seed);
}

ScopedRandomSource::ScopedRandomSource(RandomSource& source) : previous_(Current()) {
    Current() = &source;
}

// Puts back what was current at construction, so nested scopes must end in reverse order.
ScopedRandomSource::~ScopedRandomSource() {
    Current() = previous_;
}

}  // namespace DEZoveDaz::Util
