#!/usr/bin/env bash
# Builds the save-text reader's fuzz target with clang's libFuzzer (address and undefined-behaviour
# sanitizers on) and runs it. Not part of the normal build or of CI: the same target runs there over
# its seeds through tests/foundation/save (zanpo_save_fuzz_replay_tests).
#
#   tools/fuzz/run-savetext-fuzz.sh [seconds] [jobs]     (defaults: 180 seconds, 1 job)
#
# Findings are written to build/fuzz/ (crash-*, leak-*, timeout-*); the grown corpus stays in
# build/fuzz/corpus for the next run.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-180}
jobs=${2:-1}
out=build/fuzz
mkdir -p "$out/corpus"
cp -n tests/foundation/save/fuzz/seeds/* "$out/corpus/" 2>/dev/null || true

sources=(
  tests/foundation/save/fuzz/FastJsonFuzzTarget.cpp
  src/foundation/save/FastJson.cpp
  src/base/DateTime.cpp src/base/WallClock.cpp src/base/Log.cpp src/base/TextUtil.cpp src/base/Utf8.cpp
  src/records/Money.cpp src/playerdata/UserData.cpp src/records/WinLose.cpp
)
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Isrc "${sources[@]}" -o "$out/savetext-fuzz"

cd "$out"
./savetext-fuzz -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
  -jobs="$jobs" -workers="$jobs" -print_final_stats=1 corpus
