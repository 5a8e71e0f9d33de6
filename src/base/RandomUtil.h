#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace DEZoveDaz::Util::Random {

// Thrown for a draw range that is negative or empty.
class ArgumentOutOfRangeException : public std::out_of_range {
public:
    explicit ArgumentOutOfRangeException(const std::string& what) : std::out_of_range(what) {}
};

// Thrown for the lookup of a stream that was never created.
class RandomStreamNotFoundException : public std::out_of_range {
public:
    explicit RandomStreamNotFoundException(const std::string& what) : std::out_of_range(what) {}
};

// One MT19937 stream (reference init_genrand seeding and tempering) with the draws the game uses. The
// words are 32 bits wide and made a block of 624 at a time: a refill twists the whole state and tempers it
// into a buffer, so a draw is an inline read of the next buffered word.
class MT19937Random {
public:
    static constexpr int STATE_WORDS = 624;

    explicit MT19937Random(std::int32_t seed);

    // 0 for maxValue 0 or 1 without consuming anything; otherwise trunc(NextDouble() * maxValue).
    int Next(int maxValue) {
        if (maxValue <= 1) {
            if (maxValue < 0)
                ThrowNegativeRange(maxValue);
            return 0;
        }
        return static_cast<int>(NextDouble() * maxValue);
    }
    // Next(maxValue - minValue) + minValue; maxValue must be above minValue.
    int Next(int minValue, int maxValue);
    // genrand_res53: two 32-bit outputs a, b; ((a >> 5) * 2^26 + (b >> 6)) * 2^-53.
    double NextDouble() {
        const std::uint32_t a = NextUInt32() >> 5;
        const std::uint32_t b = NextUInt32() >> 6;
        return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
    }
    // One raw tempered 32-bit output.
    std::uint32_t NextUInt32() {
        if (next_ == STATE_WORDS)
            Refill();
        return block_[static_cast<std::size_t>(next_++)];
    }
    // passes Fisher-Yates passes over items, one after another: in each, for n from the size down to 2,
    // k = Next(n) and the items at k and n - 1 are exchanged. The same draws and exchanges as that many calls
    // of Next, made a block of outputs at a time.
    void Shuffle(std::span<std::uint32_t> items, int passes);

    // Where the processor has AVX2 the block and the draws are made eight and four at a time; false makes
    // every generator use the plain loops (tests compare both).
    static void AllowVectorLoopsForTests(bool allowed);

private:
    // Twists the state and tempers all of it into block_.
    void Refill();
    // out[i] = trunc(NextDouble() * maxValue) for count draws, where scaled[i] is maxValue * 2^-53 (every
    // maxValue above 1).
    void DrawScaled(const double* scaled, std::size_t count, int* out);
    [[noreturn]] static void ThrowNegativeRange(int maxValue);

    alignas(32) std::array<std::uint32_t, STATE_WORDS> state_;
    // The tempered outputs of the current state; next_ is the next one to hand out.
    alignas(32) std::array<std::uint32_t, STATE_WORDS> block_;
    int next_ = STATE_WORDS;
};

// The card game's reproducible random streams, one generator per value of an enumeration.
class RandomUtil {
public:
    // Recreates every stream: the element at position p of randomEnumArray gets a generator seeded
    // with seed + randInterval * p (32-bit arithmetic); a repeated value is logged and skipped.
    static void InitRandoms(std::int32_t seed, std::span<const std::int32_t> randomEnumArray,
                            std::int32_t randInterval);

    template <typename Enum, std::size_t N>
    static void InitRandoms(std::int32_t seed, const Enum (&values)[N], std::int32_t randInterval) {
        std::int32_t keys[N];
        for (std::size_t i = 0; i < N; ++i)
            keys[i] = static_cast<std::int32_t>(values[i]);
        InitRandoms(seed, std::span<const std::int32_t>(keys, N), randInterval);
    }

    // The stream of a value; throws RandomStreamNotFoundException when it was never created.
    static MT19937Random& Get(std::int32_t key);
    template <typename Enum>
    static MT19937Random& Get(Enum value) {
        return Get(static_cast<std::int32_t>(value));
    }
    static bool Has(std::int32_t key);

    static bool IsInit() { return isInit_; }
    static std::int32_t curBaseSeed() { return curBaseSeed_; }
    static void setCurBaseSeed(std::int32_t seed) { curBaseSeed_ = seed; }

    // Back to the process-start state (tests).
    static void ResetForTests();

private:
    static inline std::optional<std::map<std::int32_t, MT19937Random>> randomDic_;
    static inline bool isInit_ = false;
    static inline std::int32_t curBaseSeed_ = 0;
};

}  // namespace DEZoveDaz::Util::Random

namespace Zanpo::Ingame {

// The card game's random streams.
enum class TestRandomType : std::int32_t {
    CardShuffle = 0,
};

// Every value of TestRandomType in ascending order.
inline constexpr TestRandomType kAllTestRandomTypes[] = {TestRandomType::CardShuffle};

}  // namespace Zanpo::Ingame
