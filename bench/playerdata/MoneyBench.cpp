// The hot money operations: add, compare, short text.

#include <benchmark/benchmark.h>

#include "records/Money.h"

namespace {

using Data::Money;

// Times single Money operations on fixed amounts parsed from decimal text before the loops start.
// Each parse result is dereferenced unchecked, so the literals must stay valid numbers.
// DoNotOptimize keeps the compiler from discarding results nobody reads.
Money Big() {
    return *Money::FromDecimalString("123456789012345678");
}

void BM_MoneyAdd(benchmark::State& state) {
    Money a = Big();
    const Money b = *Money::FromDecimalString("98765432109");
    for (auto _ : state) {
        // The sum carries over between iterations, so the amount keeps growing.
        a.AddMoney(b, false);
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(BM_MoneyAdd);

void BM_MoneySubAcrossSigns(benchmark::State& state) {
    const Money a = *Money::FromDecimalString("300000000");
    const Money b = *Money::FromDecimalString("350000000");
    for (auto _ : state) {
        // A fresh copy makes each pass cross zero, 300,000,000 - 350,000,000 = -50,000,000; the
        // copy is timed too.
        Money c = a;
        c.SubMoney(b);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_MoneySubAcrossSigns);

void BM_MoneyCompare(benchmark::State& state) {
    const Money a = Big();
    // Differs from the other amount only in the last digit, 9 against 8.
    const Money b = *Money::FromDecimalString("123456789012345679");
    for (auto _ : state)
        benchmark::DoNotOptimize(Money::Compare(a, b, true));
}
BENCHMARK(BM_MoneyCompare);

void BM_MoneyShortText(benchmark::State& state) {
    const Money a = *Money::FromDecimalString("123456789");
    for (auto _ : state)
        benchmark::DoNotOptimize(a.GetShortenMoney(true, false));
}
BENCHMARK(BM_MoneyShortText);

void BM_MoneyTimesScore(benchmark::State& state) {
    // The product, 5,600,000,000, no longer fits in 32 bits.
    const Money stake = *Money::FromDecimalString("50000000");
    for (auto _ : state)
        benchmark::DoNotOptimize(stake * 112);
}
BENCHMARK(BM_MoneyTimesScore);

}  // namespace
