// The local stand-ins' file helpers and the service settings.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "base/WallClock.h"
#include "platform/core/LocalFiles.h"
#include "platform/core/ServiceSettings.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace Platform;

TEST(LocalFilesTest, AtomicWritesReplaceTheWholeFileAndLeaveNoTemporaryFiles) {
    ZanpoTest::TempFolder dir;
    // Neither folder exists yet, so the write has to create both.
    const fs::path file = dir / "deep" / "er" / "value.txt";
    std::string error;
    ASSERT_TRUE(LocalFiles::WriteAtomically(file, "first, and longer", error)) << error;
    // The second text is shorter than the first, so a write over the old bytes without replacing
    // the file would leave a tail of the old text behind.
    ASSERT_TRUE(LocalFiles::WriteAtomically(file, "second", error)) << error;
    EXPECT_EQ(LocalFiles::ReadWhole(file, error).value_or("?"), "second");
    int entries = 0;
    // Counting the folder's entries finds a leftover temporary file under whatever name it has,
    // since it would lie next to the target.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(file.parent_path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask keeps the permission bits and drops the file type. 0600 lets the owner read and
    // write and gives nothing to the group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the stand-ins' files are the user's own";
}

TEST(LocalFilesTest, AFailedWriteSaysWhyAndLeavesNoTemporaryFile) {
    ZanpoTest::TempFolder dir;
    std::string error;
    // A regular file stands where the next write needs a folder, so creating the parent folder
    // fails before anything is written.
    ASSERT_TRUE(LocalFiles::WriteAtomically(dir / "blocker", "a file", error));
    EXPECT_FALSE(LocalFiles::WriteAtomically(dir / "blocker" / "value.txt", "x", error));
    EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;

    // The inner folder keeps "taken" from being empty. The failure comes at the last step, when
    // the temporary file should take the target's place, so this is the case where a temporary
    // file could stay behind.
    fs::create_directories(dir / "taken" / "inside");  // a folder where the file should go
    EXPECT_FALSE(LocalFiles::WriteAtomically(dir / "taken", "x", error));
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.Path())) {
        ++entries;
    }
    // A temporary file left by either failed write would be a third entry.
    EXPECT_EQ(entries, 2) << "blocker and taken only";
}

TEST(LocalFilesTest, ReadingTellsAMissingFileFromAnUnreadableOne) {
    ZanpoTest::TempFolder dir;
    std::string error;
    EXPECT_FALSE(LocalFiles::ReadWhole(dir / "absent", error));
    // An absent file gives no value and an empty error, while the failures below set a text.
    // Callers need both to tell "nothing stored yet" from "stored but not readable".
    EXPECT_TRUE(error.empty());
    EXPECT_FALSE(LocalFiles::ReadWhole(dir.Path(), error));
    EXPECT_NE(error.find("is not a file"), std::string::npos);
    ASSERT_TRUE(LocalFiles::WriteAtomically(dir / "big", std::string(100, 'x'), error));
    // The last argument is the largest size accepted, and 100 bytes exceed 99 by the smallest
    // step.
    EXPECT_FALSE(LocalFiles::ReadWhole(dir / "big", error, 99));
    EXPECT_NE(error.find("larger than 99 bytes"), std::string::npos);
}

TEST(LocalFilesTest, AppendedLinesFollowEachOther) {
    ZanpoTest::TempFolder dir;
    std::string error;
    // The folder "sub" does not exist before this call, so appending also creates the parent
    // folder. The line break is added by AppendLine and is not part of the text passed in.
    ASSERT_TRUE(LocalFiles::AppendLine(dir / "sub" / "log.jsonl", "{\"a\":1}", error));
    ASSERT_TRUE(LocalFiles::AppendLine(dir / "sub" / "log.jsonl", "{\"b\":2}", error));
    EXPECT_EQ(LocalFiles::ReadWhole(dir / "sub" / "log.jsonl", error).value_or("?"),
              "{\"a\":1}\n{\"b\":2}\n");
}

TEST(LocalFilesTest, AtomicWritesNeverWriteThroughALinkOrIntoAFileThatIsThere) {
    ZanpoTest::TempFolder dir;
    std::string error;
    std::ofstream(dir / "victim") << "keep me";
    const fs::path file = dir / "value.txt";
    // Links under the names the temporary file takes ("<name>.tmp-<pid>-<n>"), as someone sharing the
    // folder could plant them: a plain open would write through one of them.
    std::vector<fs::path> planted;
    // The test cannot know which number the writer uses next, so it plants links for 0 to 511. The
    // process id is part of the name, which is why getpid is needed here.
    for (int n = 0; n < 512; ++n) {
        planted.push_back(dir / ("value.txt.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n)));
        fs::create_symlink(dir / "victim", planted.back());
    }
    EXPECT_FALSE(LocalFiles::WriteAtomically(file, "one", error));
    // The error shows that the temporary file is opened only if its name is free. Opening an
    // existing name would follow the link and overwrite the victim.
    EXPECT_NE(error.find("File exists"), std::string::npos) << error;
    EXPECT_EQ(LocalFiles::ReadWhole(dir / "victim", error).value_or("?"), "keep me");
    // The write gave up before the rename, so nothing may appear under the target name either.
    EXPECT_FALSE(fs::exists(file));
    // With the links gone the same write succeeds, which proves that they alone had stopped it.
    for (const fs::path& link : planted) {
        fs::remove(link);
    }
    ASSERT_TRUE(LocalFiles::WriteAtomically(file, "one", error)) << error;
    EXPECT_EQ(LocalFiles::ReadWhole(file, error).value_or("?"), "one");

    // The file itself may be a link: the rename puts the new file in its place and the target stays.
    fs::remove(file);
    fs::create_symlink(dir / "victim", file);
    ASSERT_TRUE(LocalFiles::WriteAtomically(file, "two", error)) << error;
    // is_symlink looks at the entry itself and does not follow it, so this tells a replaced link
    // from one that was written through.
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(LocalFiles::ReadWhole(file, error).value_or("?"), "two");
    EXPECT_EQ(LocalFiles::ReadWhole(dir / "victim", error).value_or("?"), "keep me");
}

TEST(LocalFilesTest, AppendingRefusesALinkInTheFilesPlace) {
    ZanpoTest::TempFolder dir;
    std::string error;
    std::ofstream(dir / "victim") << "keep me";
    // Appending has no temporary file and no rename to replace a link, so the open itself has to
    // refuse it. Otherwise the line would end up in the victim.
    fs::create_symlink(dir / "victim", dir / "events.jsonl");
    EXPECT_FALSE(LocalFiles::AppendLine(dir / "events.jsonl", "{}", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    EXPECT_EQ(LocalFiles::ReadWhole(dir / "victim", error).value_or("?"), "keep me");
}

TEST(LocalFilesTest, FilesKeptAsideGetNamesOfTheirOwnAndAFailureSaysWhy) {
    ZanpoTest::TempFolder dir;
    // The clock stands still, so the time in the names is known in advance (07:08:09 becomes
    // 070809) and all three files are kept within the same second.
    DEZoveDaz::Util::ManualWallClock clock(DEZoveDaz::Util::DateTime(2024, 3, 5, 7, 8, 9));
    DEZoveDaz::Util::ScopedWallClock scoped(clock);
    std::string error;
    const fs::path file = dir / "notifications.json";
    std::vector<fs::path> kept;
    for (const char* text : {"first", "second", "third"}) {
        std::ofstream(file) << text;
        // KeepAside moves the file and returns its new path, so the original name is free again
        // for the next round.
        const auto aside = LocalFiles::KeepAside(file, error);
        ASSERT_TRUE(aside) << error;
        kept.push_back(*aside);
        EXPECT_FALSE(fs::exists(file));
    }
    EXPECT_EQ(kept[0].filename(), "notifications.json.unreadable-2024-03-05-070809");
    // The name with the bare time is taken by the first file, so the second gets -1 and the third
    // -2. Without the numbers a later file would replace an earlier one.
    EXPECT_EQ(kept[1].filename(), "notifications.json.unreadable-2024-03-05-070809-1");
    EXPECT_EQ(kept[2].filename(), "notifications.json.unreadable-2024-03-05-070809-2");
    // The first and the last text are both read back, so the names differ and the contents were
    // kept as well.
    EXPECT_EQ(LocalFiles::ReadWhole(kept[0], error).value_or("?"), "first");
    EXPECT_EQ(LocalFiles::ReadWhole(kept[2], error).value_or("?"), "third");

    const auto missing = LocalFiles::KeepAside(dir / "absent.json", error);
    EXPECT_FALSE(missing);
    EXPECT_NE(error.find("cannot move aside"), std::string::npos) << error;
}

TEST(ServiceSettingsTest, DefaultsLieInTheDataFolderAndTheRemoteValuesInTheConfigFolder) {
    // The first argument is the data folder and the second the config folder. Only the remote
    // values are read from the config folder, while their cache lies with the other data.
    const ServiceSettings s = ServiceSettings::Defaults("/data", "/config");
    EXPECT_EQ(s.backendDatabase, "/data/backend.sqlite3");
    EXPECT_EQ(s.cloudFolder, "/data/cloud");
    EXPECT_EQ(s.analyticsFile, "/data/analytics.jsonl");
    EXPECT_EQ(s.remoteSettingsFile, "/config/remote-settings.json");
    EXPECT_EQ(s.remoteSettingsCache, "/data/remote-settings-cache.json");
    EXPECT_TRUE(s.adAppKeyAndroid.empty()) << "no key ships with the program";
    EXPECT_TRUE(s.remoteEnvironmentId.empty());
}

TEST(ServiceSettingsTest, AFileOverridesValuesAndANewDataFolderCarriesTheDefaultPaths) {
    ZanpoTest::LogCapture capture;
    // The values fall into four kinds: a relative folder, valid overrides, values out of range or
    // of the wrong type, and a key that is not known.
    const nlohmann::json j = nlohmann::json::parse(R"({
        "dataFolder": "moved", "analyticsFile": "/elsewhere/a.jsonl", "adAppKeyAndroid": "key-from-file",
        "adFill": false, "adLoadSeconds": 2.5, "adCappedPlacements": ["CoinEvent"],
        "interstitialSeconds": -1, "gamesServiceSignsIn": "yes", "surprise": 1 })");
    // The last argument is the folder against which a relative path is resolved, so "moved"
    // becomes /home/me/.config/zanpo/moved.
    const ServiceSettings s =
        ServiceSettings::FromJson(j, ServiceSettings::Defaults("/data", "/config"), "/home/me/.config/zanpo");
    EXPECT_EQ(s.dataFolder, "/home/me/.config/zanpo/moved");
    // The file does not name this path, so it follows the new data folder. The analytics path is
    // given outright and stays as written.
    EXPECT_EQ(s.backendDatabase, "/home/me/.config/zanpo/moved/backend.sqlite3");
    EXPECT_EQ(s.cloudFolder, "/home/me/.config/zanpo/moved/cloud");
    EXPECT_EQ(s.analyticsFile, "/elsewhere/a.jsonl");
    EXPECT_EQ(s.remoteSettingsFile, "/config/remote-settings.json") << "not in the data folder";
    EXPECT_EQ(s.adAppKeyAndroid, "key-from-file");
    EXPECT_FALSE(s.adFill);
    EXPECT_DOUBLE_EQ(s.adLoadSeconds, 2.5);
    EXPECT_EQ(s.adCappedPlacements, (std::vector<std::string>{"CoinEvent"}));
    // -1 lies outside 0 to 3600, so the default of 5 seconds is kept and a line is logged.
    EXPECT_DOUBLE_EQ(s.interstitialSeconds, 5.0);
    // The text "yes" is not a JSON boolean, so the default stays in force. One bad value does not
    // spoil the others in the file.
    EXPECT_TRUE(s.gamesServiceSignsIn);
    EXPECT_EQ(capture.Count("\"interstitialSeconds\" must be a number of seconds from 0 to 3600", false), 1);
    EXPECT_EQ(capture.Count("\"gamesServiceSignsIn\" must be true or false", false), 1);
    EXPECT_EQ(capture.Count("unknown key \"surprise\" is ignored", false), 1);
}

TEST(ServiceSettingsTest, LoadReadsTheNamedFileAndFallsBackToTheDefaultsOnABadOne) {
    ZanpoTest::TempFolder dir;
    ZanpoTest::LogCapture capture;
    std::string error;
    ASSERT_TRUE(
        LocalFiles::WriteAtomically(dir / "services.json", R"({"remoteEnvironmentId": "env"})", error));
    ::setenv("ZANPO_SERVICES_FILE", (dir / "services.json").c_str(), 1);
    // The environment variable names the file to read, and each Load reads it afresh, so the
    // broken text written next is seen without a restart.
    EXPECT_EQ(ServiceSettings::Load().remoteEnvironmentId, "env");
    ASSERT_TRUE(LocalFiles::WriteAtomically(dir / "services.json", "{not json", error));
    // A file that cannot be parsed counts as a whole: the value read from it a moment ago is gone
    // and the default, an empty id, is back.
    EXPECT_EQ(ServiceSettings::Load().remoteEnvironmentId, "");
    ::unsetenv("ZANPO_SERVICES_FILE");
    EXPECT_EQ(capture.Count("is not JSON; the defaults are used", false), 1);
}

}  // namespace
