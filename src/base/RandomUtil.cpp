/*
 * Produces MT19937 outputs in blocks of 624 words and turns pairs of them into 53-bit draws,
 * shuffles and keyed streams. A refill twists the state and tempers it into the block; the draws
 * then read the block in order and refill once it is used up. The twist and the scaling of draws
 * exist as plain and as AVX2 loops, chosen at each call, and both must give the same bits, or one
 * seed would shuffle differently on different machines. The keyed streams live in one static map
 * that InitRandoms has to fill before Get can find anything.
 */
#include "base/RandomUtil.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

#include "base/Log.h"

namespace DEZoveDaz::Util::Random {

namespace {

constexpr int kN = MT19937Random::STATE_WORDS;
// Distance to the far word mixed into each twist. From word kN - kM = 227 on, that distance wraps
// round to the start of the state.
constexpr int kM = 397;
constexpr std::uint32_t kMatrixA = 0x9908b0dfu;
constexpr std::uint32_t kUpperBit = 0x80000000u;
constexpr std::uint32_t kLowerBits = 0x7fffffffu;
// 2^-53: res53's unit.
constexpr double kRes53Unit = 1.0 / 9007199254740992.0;

// Joins the top bit of one word to the low 31 bits of the next. The term 0u - (y & 1u) is all ones
// for an odd y and zero for an even one, so the matrix is applied without a branch and the loops
// can be vectorised.
inline std::uint32_t Twisted(std::uint32_t word, std::uint32_t nextWord, std::uint32_t farWord) {
    const std::uint32_t y = (word & kUpperBit) | (nextWord & kLowerBits);
    return farWord ^ (y >> 1) ^ ((0u - (y & 1u)) & kMatrixA);
}

// Works on a copy, since the state has to keep its untempered words: the next twist reads them.
inline std::uint32_t Tempered(std::uint32_t y) {
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
}

// One twist of the whole state, every new word tempered into block. A word is twisted from itself, the next
// word (not yet twisted) and the word 397 ahead, which from word 227 on was twisted at least 227 words
// earlier; so each of the loops can run several words at a time.
void TwistAndTemper(std::uint32_t* __restrict state, std::uint32_t* __restrict block) {
    for (int i = 0; i < kN - kM; ++i) {
        state[i] = Twisted(state[i], state[i + 1], state[i + kM]);
        block[i] = Tempered(state[i]);
    }
    // Here the far index wraps: word 227 reads word 227 + 397 - 624 = 0, which already holds its
    // new value, as the algorithm requires.
    for (int i = kN - kM; i < kN - 1; ++i) {
        state[i] = Twisted(state[i], state[i + 1], state[i + kM - kN]);
        block[i] = Tempered(state[i]);
    }
    // The last word's successor is word 0, already twisted in this pass. It stands outside the
    // loop because i + 1 would run past the array.
    state[kN - 1] = Twisted(state[kN - 1], state[0], state[kM - 1]);
    block[kN - 1] = Tempered(state[kN - 1]);
}

// out[i] = trunc(res53(words[2i], words[2i + 1]) * maxValue), with scaled[i] = maxValue * 2^-53: x * 2^-53
// is exact and the product with maxValue rounds once, as x * (maxValue * 2^-53) does.
void DrawPairs(const std::uint32_t* __restrict words, const double* __restrict scaled, int* __restrict out,
               std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t a = words[2 * i] >> 5;
        const std::uint32_t b = words[2 * i + 1] >> 6;
        // The shifts leave 27 and 26 bits, so the sum is a whole number below 2^53 and exact in a
        // double. For maxValue 52 with a = 2^26 and b = 0, the sum is 2^52 and the result 26. Even
        // the largest sum, 2^53 - 1, gives a product that rounds below maxValue, so maxValue
        // itself is not drawn.
        out[i] = static_cast<int>((a * 67108864.0 + b) * scaled[i]);
    }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Tells the Run functions and the test switch below that the AVX2 versions were built; elsewhere
// only the plain loops exist.
#define ZANPO_HAVE_AVX2_PATH 1

// The same two loops eight and four at a time, for processors with AVX2 (chosen once at run time).

__attribute__((target("avx2"))) inline __m256i Load8(const std::uint32_t* p) {
    // The unaligned load is needed although the arrays are aligned: state + i + 1 and a block
    // position in mid-use do not fall on 32-byte boundaries.
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

__attribute__((target("avx2"))) inline void Store8(std::uint32_t* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

__attribute__((target("avx2"))) inline __m256i Twisted8(__m256i word, __m256i nextWord, __m256i farWord) {
    const __m256i y =
        _mm256_or_si256(_mm256_and_si256(word, _mm256_set1_epi32(static_cast<int>(kUpperBit))),
                        _mm256_and_si256(nextWord, _mm256_set1_epi32(static_cast<int>(kLowerBits))));
    // The comparison fills each odd lane with ones, the vector form of 0u - (y & 1u) in Twisted.
    const __m256i odd = _mm256_cmpeq_epi32(_mm256_and_si256(y, _mm256_set1_epi32(1)), _mm256_set1_epi32(1));
    return _mm256_xor_si256(_mm256_xor_si256(farWord, _mm256_srli_epi32(y, 1)),
                            _mm256_and_si256(odd, _mm256_set1_epi32(static_cast<int>(kMatrixA))));
}

__attribute__((target("avx2"))) inline __m256i Tempered8(__m256i y) {
    y = _mm256_xor_si256(y, _mm256_srli_epi32(y, 11));
    y = _mm256_xor_si256(
        y, _mm256_and_si256(_mm256_slli_epi32(y, 7), _mm256_set1_epi32(static_cast<int>(0x9d2c5680u))));
    y = _mm256_xor_si256(
        y, _mm256_and_si256(_mm256_slli_epi32(y, 15), _mm256_set1_epi32(static_cast<int>(0xefc60000u))));
    return _mm256_xor_si256(y, _mm256_srli_epi32(y, 18));
}

__attribute__((target("avx2"))) void TwistAndTemperAvx2(std::uint32_t* __restrict state,
                                                        std::uint32_t* __restrict block) {
    int i = 0;
    // Eight at a time covers words 0 to 223; the plain loop after it finishes 224 to 226.
    for (; i + 8 <= kN - kM; i += 8) {
        // All three loads come before the store. The second reaches word i + 8, which must still
        // hold its old value, and it does because the next group is written later.
        const __m256i v = Twisted8(Load8(state + i), Load8(state + i + 1), Load8(state + i + kM));
        Store8(state + i, v);
        Store8(block + i, Tempered8(v));
    }
    for (; i < kN - kM; ++i) {
        state[i] = Twisted(state[i], state[i + 1], state[i + kM]);
        block[i] = Tempered(state[i]);
    }
    // Starts at 227 and covers 49 groups up to word 618, leaving 619 to 622 to the plain loop. The
    // far words lie 227 places back, more than one group of eight, so they have all been stored
    // already.
    for (; i + 8 <= kN - 1; i += 8) {
        const __m256i v = Twisted8(Load8(state + i), Load8(state + i + 1), Load8(state + i + kM - kN));
        Store8(state + i, v);
        Store8(block + i, Tempered8(v));
    }
    for (; i < kN - 1; ++i) {
        state[i] = Twisted(state[i], state[i + 1], state[i + kM - kN]);
        block[i] = Tempered(state[i]);
    }
    state[kN - 1] = Twisted(state[kN - 1], state[0], state[kM - 1]);
    block[kN - 1] = Tempered(state[kN - 1]);
}

// Four pairs at a time in 64-bit lanes (a in the low half, b in the high half). a >> 5 becomes the double
// a' * 2^26 by placing it under the exponent of 2^78 and taking 2^78 away, b >> 6 the double b' under 2^52;
// both are exact, and so is their sum, as a' * 67108864.0 + b' is.
__attribute__((target("avx2"))) void DrawPairsAvx2(const std::uint32_t* __restrict words,
                                                   const double* __restrict scaled, int* __restrict out,
                                                   std::size_t count) {
    const __m256i mask27 = _mm256_set1_epi64x(0x7ffffff);
    const __m256i exponent78 = _mm256_set1_epi64x(0x44d0000000000000LL);
    const __m256i exponent52 = _mm256_set1_epi64x(0x4330000000000000LL);
    const __m256d two78 = _mm256_set1_pd(0x1p78);
    const __m256d two52 = _mm256_set1_pd(0x1p52);
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m256i pairs = Load8(words + 2 * i);
        // Shifting the 64-bit lane also moves low bits of b into the space above a; the mask keeps
        // just the 27 bits of a.
        const __m256i a = _mm256_and_si256(_mm256_srli_epi64(pairs, 5), mask27);
        // 38 is 32 to drop a and 6 more for b >> 6. Nothing stands above b, so no mask is needed.
        const __m256i b = _mm256_srli_epi64(pairs, 38);
        // At 2^78 the lowest mantissa bit is worth 2^26, so setting a in the mantissa adds a *
        // 2^26, and the subtraction leaves exactly that.
        const __m256d high = _mm256_sub_pd(_mm256_castsi256_pd(_mm256_or_si256(a, exponent78)), two78);
        const __m256d low = _mm256_sub_pd(_mm256_castsi256_pd(_mm256_or_si256(b, exponent52)), two52);
        const __m256d drawn = _mm256_mul_pd(_mm256_add_pd(high, low), _mm256_loadu_pd(scaled + i));
        // Truncates toward zero like the cast in DrawPairs; a rounding conversion would give other
        // draws.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm256_cvttpd_epi32(drawn));
    }
    // The plain loop draws the last zero to three pairs.
    DrawPairs(words + 2 * i, scaled + i, out + i, count - i);
}

// Read at every call, so the loops can be switched between two draws of the same generator: both
// leave the same state and block behind.
bool avx2Allowed = true;

bool HasAvx2() {
    // The processor is asked once; initialising the query first makes it safe even during static
    // initialisation.
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has && avx2Allowed;
}
#endif

void RunTwistAndTemper(std::uint32_t* state, std::uint32_t* block) {
#ifdef ZANPO_HAVE_AVX2_PATH
    if (HasAvx2()) {
        TwistAndTemperAvx2(state, block);
        return;
    }
#endif
    TwistAndTemper(state, block);
}

void RunDrawPairs(const std::uint32_t* words, const double* scaled, int* out, std::size_t count) {
#ifdef ZANPO_HAVE_AVX2_PATH
    if (HasAvx2()) {
        DrawPairsAvx2(words, scaled, out, count);
        return;
    }
#endif
    DrawPairs(words, scaled, out, count);
}

}  // namespace

void MT19937Random::AllowVectorLoopsForTests(bool allowed) {
#ifdef ZANPO_HAVE_AVX2_PATH
    avx2Allowed = allowed;
#else
    (void)allowed;
#endif
}

MT19937Random::MT19937Random(std::int32_t seed) {
    // init_genrand.
    state_[0] = static_cast<std::uint32_t>(seed);
    // Each word depends on the one before it, and the unsigned arithmetic wraps at 32 bits as the
    // seeding needs. A negative seed enters as its value modulo 2^32, so -1 seeds with 0xffffffff.
    for (std::uint32_t i = 1; i < static_cast<std::uint32_t>(kN); ++i) {
        const std::uint32_t previous = state_[i - 1];
        state_[i] = 1812433253u * (previous ^ (previous >> 30)) + i;
    }
    // These zeros are not handed out: next_ starts at STATE_WORDS, so the first draw refills.
    block_.fill(0);
}

// Overwrites the whole block, so it may run only when every word has been handed out; otherwise
// outputs would be lost and the sequence would shift.
void MT19937Random::Refill() {
    RunTwistAndTemper(state_.data(), block_.data());
    next_ = 0;
}

void MT19937Random::ThrowNegativeRange(int maxValue) {
    throw ArgumentOutOfRangeException("maxValue must not be negative: " + std::to_string(maxValue));
}

int MT19937Random::Next(int minValue, int maxValue) {
    if (maxValue <= minValue) {
        throw ArgumentOutOfRangeException("maxValue must be above minValue: " + std::to_string(minValue) +
                                          " .. " + std::to_string(maxValue));
    }
    // Subtracted in 64 bits because the span can exceed an int: INT32_MIN to INT32_MAX gives
    // 4294967295.
    const std::int64_t span = static_cast<std::int64_t>(maxValue) - minValue;
    if (span > INT32_MAX) {
        // Wider than an int: draw on the full range directly.
        return static_cast<int>(minValue +
                                static_cast<std::int64_t>(NextDouble() * static_cast<double>(span)));
    }
    // A span of 1 returns minValue without using any output, so Next(5, 6) gives 5 and leaves the
    // stream where it was.
    return Next(static_cast<int>(span)) + minValue;
}

void MT19937Random::DrawScaled(const double* scaled, std::size_t count, int* out) {
    std::size_t i = 0;
    while (i < count) {
        // Whole pairs left in the block, at most as many as still wanted. With next_ at 621 three
        // words are left: one pair is drawn here, then the last word becomes a and the first word
        // of the new block b, the same order as single calls of NextDouble.
        const std::size_t pairs = std::min(static_cast<std::size_t>(kN - next_) / 2, count - i);
        if (pairs == 0) {
            // The block is used up, or one word is left: this draw refills on the way.
            const std::uint32_t a = NextUInt32() >> 5;
            const std::uint32_t b = NextUInt32() >> 6;
            out[i] = static_cast<int>((a * 67108864.0 + b) * scaled[i]);
            ++i;
            continue;
        }
        RunDrawPairs(block_.data() + next_, scaled + i, out + i, pairs);
        next_ += static_cast<int>(2 * pairs);
        i += pairs;
    }
}

void MT19937Random::Shuffle(std::span<std::uint32_t> items, int passes) {
    const std::size_t size = items.size();
    if (size < 2 || passes <= 0)
        return;
    // The draws of as many whole passes as fit the room, then their exchanges.
    constexpr std::size_t kRoom = 1024;
    const std::size_t drawsPerPass = size - 1;
    // A pass that does not fit the buffers draws one number at a time, with the same result. The
    // size limit keeps n within the int that Next takes.
    if (drawsPerPass > kRoom || size > static_cast<std::size_t>(INT32_MAX)) {
        for (int pass = 0; pass < passes; ++pass) {
            for (std::size_t n = size; n > 1; --n) {
                const auto k = static_cast<std::size_t>(Next(static_cast<int>(n)));
                std::swap(items[k], items[n - 1]);
            }
        }
        return;
    }
    // At least 1, since a pass fits the room. For 52 items a pass takes 51 draws, so a chunk holds
    // 1024 / 51 = 20 passes.
    const int passesPerChunk = static_cast<int>(kRoom / drawsPerPass);
    std::array<double, kRoom> scaled;
    std::array<int, kRoom> drawn;
    // Lists the factors in drawing order, size down to 2, repeated for each pass. A shorter last
    // chunk simply uses the front of the table.
    for (std::size_t c = 0, i = 0; c < static_cast<std::size_t>(passesPerChunk); ++c) {
        for (std::size_t n = size; n > 1; --n)
            scaled[i++] = static_cast<double>(n) * kRes53Unit;
    }
    std::uint32_t* const item = items.data();
    for (int pass = 0; pass < passes; pass += passesPerChunk) {
        // 50 passes over 52 items run as chunks of 20, 20 and 10. Drawing only what the chunk
        // needs keeps the stream at the position that single calls would leave.
        const int chunk = std::min(passesPerChunk, passes - pass);
        DrawScaled(scaled.data(), static_cast<std::size_t>(chunk) * drawsPerPass, drawn.data());
        // The draws are read two at a time.
        const int* k = drawn.data();
        for (int c = 0; c < chunk; ++c) {
            // From here n is the index exchanged, one below the bound of its draw.
            std::size_t n = size - 1;
            for (; n > 1; n -= 2) {
                std::uint64_t two;
                // Copying the bytes avoids reading ints through a pointer of another type.
                std::memcpy(&two, k, sizeof two);
                k += 2;
                const auto low = static_cast<std::size_t>(static_cast<std::uint32_t>(two));
                const auto high = static_cast<std::size_t>(two >> 32);
                // Byte order decides which half holds the earlier draw; the exchanges must follow
                // draw order.
                const bool little = std::endian::native == std::endian::little;
                const std::size_t first = little ? low : high;
                const std::uint32_t taken = item[first];
                item[first] = item[n];
                item[n] = taken;
                // The first exchange must be finished before this one reads, as both may touch the
                // same item.
                const std::size_t second = little ? high : low;
                const std::uint32_t taken2 = item[second];
                item[second] = item[n - 1];
                item[n - 1] = taken2;
            }
            // An even size leaves the exchange at index 1 over: 52 items start at 51 and step down
            // to 1. An odd size ends at 0 with nothing left.
            if (n == 1) {
                const auto at = static_cast<std::size_t>(*k++);
                const std::uint32_t taken = item[at];
                item[at] = item[1];
                item[1] = taken;
            }
        }
    }
}

void RandomUtil::InitRandoms(std::int32_t seed, std::span<const std::int32_t> randomEnumArray,
                             std::int32_t randInterval) {
    curBaseSeed_ = seed;
    // Replaces the map with an empty one, which destroys the earlier streams; references obtained
    // from Get before this call must not be used afterwards.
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
        // Advances for a repeated key too, so a seed depends on the place in the list alone. With
        // seed 100, interval 10 and keys 3, 3, 7, key 3 keeps seed 100 and key 7 gets 120.
        ++position;
    }
    // Set for an empty list as well, although Get then throws for every key.
    isInit_ = true;
}

// Hands out the stored generator itself, so draws advance the stream for all users of the key. The
// reference holds until InitRandoms or ResetForTests discards the map.
MT19937Random& RandomUtil::Get(std::int32_t key) {
    if (randomDic_) {
        auto it = randomDic_->find(key);
        if (it != randomDic_->end())
            return it->second;
    }
    throw RandomStreamNotFoundException("no random stream was created for " + std::to_string(key));
}

// Also false before InitRandoms, so it can be asked at any time where Get would throw.
bool RandomUtil::Has(std::int32_t key) {
    return randomDic_ && randomDic_->contains(key);
}

void RandomUtil::ResetForTests() {
    randomDic_.reset();
    isInit_ = false;
    curBaseSeed_ = 0;
}

}  // namespace DEZoveDaz::Util::Random
