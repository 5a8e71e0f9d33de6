#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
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

// One MT19937 stream (reference init_genrand seeding and tempering) with the draws the game uses.
class MT19937Random {
public:
    explicit MT19937Random(std::int32_t seed) : engine_(static_cast<std::uint32_t>(seed)) {}

    // 0 for maxValue 0 or 1 without consuming anything; otherwise trunc(NextDouble() * maxValue).
    int Next(int maxValue);
    // Next(maxValue - minValue) + minValue; maxValue must be above minValue.
    int Next(int minValue, int maxValue);
    // genrand_res53: two 32-bit outputs a, b; ((a >> 5) * 2^26 + (b >> 6)) * 2^-53.
    double NextDouble();
    // One raw tempered 32-bit output.
    std::uint32_t NextUInt32() { return static_cast<std::uint32_t>(engine_()); }

private:
    std::mt19937 engine_;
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
