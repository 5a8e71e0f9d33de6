#include "base/RandomUtil.h"

#include "base/Log.h"

namespace DEZoveDaz::Util::Random {

int MT19937Random::Next(int maxValue) {
    if (maxValue < 0) {
        throw ArgumentOutOfRangeException("maxValue must not be negative: " + std::to_string(maxValue));
    }
    if (maxValue <= 1)
        return 0;
    return static_cast<int>(NextDouble() * maxValue);
}

int MT19937Random::Next(int minValue, int maxValue) {
    if (maxValue <= minValue) {
        throw ArgumentOutOfRangeException("maxValue must be above minValue: " + std::to_string(minValue) +
                                          " .. " + std::to_string(maxValue));
    }
    const std::int64_t span = static_cast<std::int64_t>(maxValue) - minValue;
    if (span > INT32_MAX) {
        // Wider than an int: draw on the full range directly.
        return static_cast<int>(minValue +
                                static_cast<std::int64_t>(NextDouble() * static_cast<double>(span)));
    }
    return Next(static_cast<int>(span)) + minValue;
}

double MT19937Random::NextDouble() {
    const std::uint32_t a = NextUInt32() >> 5;
    const std::uint32_t b = NextUInt32() >> 6;
    return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
}

void RandomUtil::InitRandoms(std::int32_t seed, std::span<const std::int32_t> randomEnumArray,
                             std::int32_t randInterval) {
    curBaseSeed_ = seed;
    randomDic_.emplace();
    std::uint32_t position = 0;
    for (std::int32_t key : randomEnumArray) {
        if (randomDic_->contains(key)) {
            Log::Debug("RandomEnumArray is wrong..!");
        } else {
            // 32-bit wrap-around arithmetic, done unsigned so it is defined.
            const std::uint32_t streamSeed =
                static_cast<std::uint32_t>(seed) + static_cast<std::uint32_t>(randInterval) * position;
            randomDic_->emplace(key, MT19937Random(static_cast<std::int32_t>(streamSeed)));
        }
        ++position;
    }
    isInit_ = true;
}

MT19937Random& RandomUtil::Get(std::int32_t key) {
    if (randomDic_) {
        auto it = randomDic_->find(key);
        if (it != randomDic_->end())
            return it->second;
    }
    throw RandomStreamNotFoundException("no random stream was created for " + std::to_string(key));
}

bool RandomUtil::Has(std::int32_t key) {
    return randomDic_ && randomDic_->contains(key);
}

void RandomUtil::ResetForTests() {
    randomDic_.reset();
    isInit_ = false;
    curBaseSeed_ = 0;
}

}  // namespace DEZoveDaz::Util::Random
