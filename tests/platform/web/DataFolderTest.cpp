/*
 * Checks DataFolder::WriteAllBytes against a real folder on disk. The fixture points the app's
 * persistent data path at a folder within a temporary one, so a write that escapes would land
 * where the tests can look for it. They cover replacing a file, names and links that lead outside,
 * and writes that fail midway or cannot start.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <unistd.h>

#include "platform/web/AppInfo.h"
#include "platform/web/DataFolder.h"
#include "support/TempFolder.h"

namespace {

using Platform::DataFolder;
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// The members build on each other in this order: `app` takes the path in `folder`, which lies in
// `temp`. The data folder itself is not created here, so the first write has to make it.
class DataFolderTest : public ::testing::Test {
protected:
    ZanpoTest::TempFolder temp;
    fs::path folder = temp / "data";
    Platform::ScopedAppInfo app{Values(folder)};

    static Platform::AppInfoValues Values(const fs::path& dataPath) {
        Platform::AppInfoValues v;
        v.persistentDataPath = dataPath;
        return v;
    }
};

TEST_F(DataFolderTest, WritesAWholeFileAndReplacesAnEarlierOneLeavingNoTemporaryFile) {
    std::string error;
    ASSERT_TRUE(DataFolder::WriteAllBytes("crossVideo.mp4", Bytes("first, longer content"), &error)) << error;
    EXPECT_EQ(ReadAll(folder / "crossVideo.mp4"), "first, longer content");
    // Shorter than the first text on purpose: writing over the old bytes without cutting the file
    // would leave "second longer content".
    ASSERT_TRUE(DataFolder::WriteAllBytes("crossVideo.mp4", Bytes("second"), &error)) << error;
    EXPECT_EQ(ReadAll(folder / "crossVideo.mp4"), "second");
    ASSERT_TRUE(DataFolder::WriteAllBytes("videos/banner/bannerVideo.mp4", {}, &error)) << error;
    EXPECT_EQ(fs::file_size(folder / "videos/banner/bannerVideo.mp4"), 0u);
    // Just the two videos may remain; a temporary file left behind would make it three.
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        files += e.is_regular_file() ? 1 : 0;
    }
    EXPECT_EQ(files, 2);
}

TEST_F(DataFolderTest, NamesThatLeadOutOfTheFolderAreRefusedAndWriteNothing) {
    // Names such as "./a" and "a//b" would stay inside the folder but are refused as well: the
    // form of the name decides, not where it leads.
    const char* names[] = {"",   "/etc/passwd", "../escape.txt", "a/../../escape.txt", "./a", "a//b", "a/",
                           "..", "dir\\..\\x",  "x\ny",          "nul\x01.mp4"};
    for (const char* name : names) {
        std::string error;
        EXPECT_FALSE(DataFolder::WriteAllBytes(name, Bytes("x"), &error)) << name;
        EXPECT_NE(error.find("refused"), std::string::npos) << name << ": " << error;
    }
    // The place "../escape.txt" would reach, since the data folder lies directly in `temp`.
    EXPECT_FALSE(fs::exists(temp / "escape.txt"));
}

TEST_F(DataFolderTest, ALinkInsideTheFolderCannotCarryAWriteOutOfIt) {
    fs::create_directories(folder);
    fs::create_directories(temp / "outside");
    // The name "link/x.mp4" looks harmless, so the refusal has to come from following the link on
    // disk.
    fs::create_directory_symlink(temp / "outside", folder / "link");
    std::string error;
    EXPECT_FALSE(DataFolder::WriteAllBytes("link/x.mp4", Bytes("x"), &error));
    EXPECT_NE(error.find("outside the data folder"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(temp / "outside/x.mp4"));

    fs::create_directory(folder / "sub");
    // The target does not exist yet; a write through this link would create it, which the last
    // check would see.
    fs::create_symlink(temp / "outside/target.txt", folder / "sub/file.mp4");
    EXPECT_FALSE(DataFolder::WriteAllBytes("sub/file.mp4", Bytes("x"), &error));
    EXPECT_FALSE(fs::exists(temp / "outside/target.txt"));
}

TEST_F(DataFolderTest, AFolderInTheWayIsAnErrorAndTheOldFileSurvivesAFailedWrite) {
    fs::create_directories(folder / "crossVideo.mp4");
    std::string error;
    EXPECT_FALSE(DataFolder::WriteAllBytes("crossVideo.mp4", Bytes("x"), &error));
    EXPECT_NE(error.find("no regular file"), std::string::npos) << error;

    ASSERT_TRUE(DataFolder::WriteAllBytes("kept.mp4", Bytes("old"), &error)) << error;
    // Without the write right on the folder no entry can be added or replaced in it, though
    // kept.mp4 itself stays writable.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const bool written = DataFolder::WriteAllBytes("kept.mp4", Bytes("new"), &error);
    // Given back before any check, so the temporary folder can be cleared whatever the outcome.
    fs::permissions(folder, fs::perms::owner_all);
    if (::geteuid() != 0) {  // root writes anyway
        EXPECT_FALSE(written);
        EXPECT_EQ(ReadAll(folder / "kept.mp4"), "old");
    }
}

}  // namespace
