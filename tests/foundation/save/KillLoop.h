#pragma once

// Kills a process that saves a record in a loop, again and again, and checks after every kill that
// the store holds a whole text of the record: the one before the last write or the last one.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "TestRecords.h"
#include "engine/prefs/PreferenceStore.h"
#include "foundation/save/GameDataManager2.h"
#include "support/TempFolder.h"

namespace SaveTest {

// The text of save number n: its name and list grow with n, so a text cut short or mixed from two
// saves does not check out.
inline void FillForSave(Profile& p, int n) {
    p.diamond.val = n;
    p.userName.val = std::string(static_cast<std::size_t>(200 + n % 3000), static_cast<char>('a' + n % 26));
    p.haveBuildingIndexList.assign(static_cast<std::size_t>(n % 50), n);
}

[[noreturn]] inline void SaveForever(const std::filesystem::path& file, int firstSave, int readyFd) {
    try {
        auto store = Runtime::PreferenceStore::OpenFile(file);
        Runtime::Preferences::Install(store.get());
        DEZoveDaz::Data::GameDataManager2::ResetForTesting();
        DEZoveDaz::Data::GameDataManager2::PreInit(std::make_shared<Profile>(), std::make_shared<Outcome>());
        auto p = DEZoveDaz::Data::GameDataManager2::GetData<Profile>();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int n = firstSave; std::chrono::steady_clock::now() < deadline; ++n) {
            FillForSave(*p, n);
            DEZoveDaz::Data::GameDataManager2::SaveData<Profile>(false);
            if (n == firstSave) {
                // One save of this run is durable: from here on the kills land among the saves,
                // however slow the disk is under load.
                const char ready = 1;
                (void)!write(readyFd, &ready, 1);
            }
        }
    } catch (...) {
    }
    _exit(0);
}

inline void RunKillLoop(int kills, unsigned seed) {
    ZanpoTest::TempFolder dir;
    const auto file = dir / "prefs.sqlite3";
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
    int lastSeen = -1;  // number of the save the store held after the previous kill
    int advanced = 0;
    for (int k = 0; k < kills; ++k) {
        const int firstSave = lastSeen + 1;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(file, firstSave, fds[1]);
        }
        close(fds[1]);
        char ready = 0;
        (void)!read(fds[0], &ready, 1);  // returns early when the child fails before it is ready
        close(fds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        auto store = Runtime::PreferenceStore::OpenFile(file);
        if (!store->HasKey("Profile")) {
            ASSERT_EQ(lastSeen, -1) << "a stored record disappeared after kill " << k;
            continue;
        }
        const std::string text = store->GetString("Profile");
        Profile read;
        try {
            read = DEZoveDaz::Data::FastJson::Deserialize<Profile>(text);
        } catch (const DEZoveDaz::Data::FastJsonError& e) {
            FAIL() << "torn text after kill " << k << ": " << e.what();
        }
        const int n = read.diamond.val;
        if (n == 0 && lastSeen == -1 && read.userName.val.empty()) {
            lastSeen = -1;  // only the start's write-back of the default record got through
            continue;
        }
        Profile expected;
        FillForSave(expected, n);
        ASSERT_EQ(DEZoveDaz::Data::FastJson::Serialize(read), DEZoveDaz::Data::FastJson::Serialize(expected))
            << "a mixed text after kill " << k;
        // The last save before the kill, or the one before it: never an older one.
        ASSERT_GE(n, lastSeen) << "kill " << k;
        if (n > lastSeen)
            ++advanced;
        lastSeen = n;
    }
    // The kills did land between saves most of the time; otherwise the loop tested nothing.
    EXPECT_GT(advanced, kills / 4);
}

}  // namespace SaveTest
