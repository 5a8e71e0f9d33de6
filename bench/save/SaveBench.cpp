// The save text of a full UserData, and the store's writes.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <utility>

#include "engine/prefs/PreferenceStore.h"
#include "foundation/save/FastJson.h"
#include "foundation/save/GameDataManager2.h"
#include "playerdata/GameData.h"
#include "playerdata/UserData.h"

namespace {

using DEZoveDaz::Data::FastJson;

// Starts from a default UserData and fills its lists, so the text holds nested records as well as
// plain fields: five building indexes, one message, one gem subscription, one money subscription
// and a lightning boost. The subscription dates are copied from the default curBanEndTime, so they
// add no date of their own.
Data::UserData FullUser() {
    Data::UserData u;
    u.userName.val = "냥이";
    u.haveBuildingIndexList = {0, 1, 2, 3, 4};
    u.messageInfoList.push_back({"2024-06-01T10:00:00.000Z", "친구", "유저의 추천인 선물"});
    u.gemSubscribeDataList.push_back({1, u.curBanEndTime, u.curBanEndTime, 30});
    u.moneySubscribeDataList.push_back(
        {"월정액", 2, 1, u.curBanEndTime, u.curBanEndTime, Data::Money({2}, {3})});
    u.lightningBoostData = Data::LightningBoostData{1, 2, 0, 5};
    return u;
}

void BM_WriteDefaultUserData(benchmark::State& state) {
    // The user is built once, outside the timed loop, so the figure covers serialization and not
    // construction. DoNotOptimize keeps the compiler from dropping a result nobody reads.
    const Data::UserData u;
    for (auto _ : state)
        benchmark::DoNotOptimize(FastJson::Serialize(u));
}
BENCHMARK(BM_WriteDefaultUserData);

void BM_ReadDefaultUserData(benchmark::State& state) {
    // The text is prepared before the loop, which leaves the parse as the timed work.
    const std::string text = FastJson::Serialize(Data::UserData());
    for (auto _ : state)
        benchmark::DoNotOptimize(FastJson::Deserialize<Data::UserData>(text));
    // Bytes are passes times text length, which the library reports as a rate: 1000 passes over a
    // 2000-byte text count as 2000000 bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadDefaultUserData);

void BM_WriteFullUserData(benchmark::State& state) {
    const Data::UserData u = FullUser();
    for (auto _ : state)
        benchmark::DoNotOptimize(FastJson::Serialize(u));
}
BENCHMARK(BM_WriteFullUserData);

void BM_ReadFullUserData(benchmark::State& state) {
    const std::string text = FastJson::Serialize(FullUser());
    for (auto _ : state)
        benchmark::DoNotOptimize(FastJson::Deserialize<Data::UserData>(text));
}
BENCHMARK(BM_ReadFullUserData);

// Two texts that differ, written in turn: a write of the text already stored changes no page and
// SQLite then has nothing to sync, which would measure nothing.
std::pair<std::string, std::string> TwoTexts() {
    Data::UserData u = FullUser();
    // This text must be taken before the diamond count changes, or both halves of the pair would
    // be equal.
    const std::string a = FastJson::Serialize(u);
    u.diamond.val += 1;
    return {a, FastJson::Serialize(u)};
}

// One durable write of the UserData text (WAL, synchronous FULL) into a file store.
void BM_StoreWriteFile(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "zanpo-save-bench";
    // A folder left by an interrupted run is removed first, so the store starts with no old rows.
    std::filesystem::remove_all(dir);
    auto store = Runtime::PreferenceStore::OpenFile(dir / "prefs.sqlite3");
    const auto [a, b] = TwoTexts();
    bool flip = false;
    // The flag flips before it is read: the first pass writes a, the second b, the third a again.
    for (auto _ : state)
        benchmark::DoNotOptimize(store->SetString("UserData", (flip = !flip) ? a : b));
    // The store is let go before its folder is deleted, so the database file is not removed while
    // this function still holds it.
    store.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreWriteFile)->Unit(benchmark::kMicrosecond);

void BM_StoreWriteMemory(benchmark::State& state) {
    // The same alternating writes as BM_StoreWriteFile but with no file behind them, so the gap
    // between the two figures is the price of the file.
    auto store = Runtime::PreferenceStore::OpenInMemory();
    const auto [a, b] = TwoTexts();
    bool flip = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(store->SetString("UserData", (flip = !flip) ? a : b));
}
BENCHMARK(BM_StoreWriteMemory)->Unit(benchmark::kMicrosecond);

// What a caller pays for SaveData<UserData>(false): the text and the durable write.
void BM_SaveUserData(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "zanpo-save-bench-2";
    std::filesystem::remove_all(dir);
    auto store = Runtime::PreferenceStore::OpenFile(dir / "prefs.sqlite3");
    Runtime::ScopedPreferenceStore use(*store);
    // The benchmark library may call this function several times while it settles on an iteration
    // count, so state left in the manager by an earlier call is cleared before PreInit hands it a
    // new user.
    DEZoveDaz::Data::GameDataManager2::ResetForTesting();
    DEZoveDaz::Data::GameDataManager2::PreInit(std::make_shared<Data::UserData>(FullUser()),
                                               std::make_shared<Data::GameData>());
    auto user = DEZoveDaz::Data::GameDataManager2::GetData<Data::UserData>();
    for (auto _ : state) {
        user->diamond.val += 1;  // a change, as every caller saves after one
        DEZoveDaz::Data::GameDataManager2::SaveData<Data::UserData>(false);
    }
    DEZoveDaz::Data::GameDataManager2::ResetForTesting();
    store.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveUserData)->Unit(benchmark::kMicrosecond);

}  // namespace
