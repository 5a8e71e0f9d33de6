#pragma once

#include <cstdint>
#include <memory>

namespace DEZoveDaz::Util {

// A source of random numbers with the engine's draws. The program has one shared source (the
// engine's random); tests put a seeded or scripted source in its place.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // An integer from minInclusive to maxExclusive - 1; minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    // A real number from min to max, both included.
    virtual float Range(float minInclusive, float maxInclusive) = 0;
    // A real number from 0 to 1, both included.
    virtual float Value() = 0;
};

// xoshiro256** seeded through splitmix64: fast, small to copy, and the same sequence on every machine.
class SeededRandomSource final : public RandomSource {
public:
    explicit SeededRandomSource(std::uint64_t seed = 0x5A4E504FULL);
    void Seed(std::uint64_t seed);

    int Range(int minInclusive, int maxExclusive) override;
    float Range(float minInclusive, float maxInclusive) override;
    float Value() override;

    std::uint64_t NextU64();

private:
    std::uint64_t s_[4];
};

// The engine's shared random source. Main thread only.
class EngineRandom {
public:
    static RandomSource& Source();
    // Puts a source in place of the current one (nullptr restores the built-in seeded source).
    // The caller keeps ownership and must keep the source alive while it is installed.
    static void SetSource(RandomSource* source);
    // Seeds the built-in source.
    static void Seed(std::uint64_t seed);

    static int Range(int minInclusive, int maxExclusive) {
        return Source().Range(minInclusive, maxExclusive);
    }
    static float Range(float minInclusive, float maxInclusive) {
        return Source().Range(minInclusive, maxInclusive);
    }
    static float Value() { return Source().Value(); }
};

// Installs a source for the lifetime of the object (tests).
class ScopedRandomSource {
public:
    explicit ScopedRandomSource(RandomSource& source);
    ~ScopedRandomSource();
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

private:
    RandomSource* previous_;
};

}  // namespace DEZoveDaz::Util
