/*
 * Checks ReadRegularFile, which reads a file whole under a size limit and says in `end` how the
 * read finished. The files are made in a temporary folder; the stop flag and the progress counter
 * are atomics passed in by the caller, as another thread may share them. One test covers complete
 * reads, the other the reasons for giving none.
 */
#include "platform/web/FileSource.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempFolder.h"

namespace {

using Platform::Web::FileRead;
using Platform::Web::FileReadEnd;
using Platform::Web::ReadRegularFile;

std::string Text(const FileRead& read) {
    return std::string(read.bytes.begin(), read.bytes.end());
}

TEST(FileSourceTest, ReadsARegularFileWholeUpToTheLimit) {
    ZanpoTest::TempFolder folder;
    const std::string big(200 * 1024 + 7, 'x');  // more than three pieces
    std::ofstream(folder / "big.bin", std::ios::binary) << big;
    std::ofstream(folder / "ten.txt", std::ios::binary) << "0123456789";
    std::ofstream(folder / "empty.txt", std::ios::binary);
    const std::atomic<bool> go{false};

    std::atomic<std::uint64_t> progress{0};
    // The limit equals the file's size, so this read must just pass, and the counter must end at
    // all 204807 bytes.
    const FileRead whole = ReadRegularFile((folder / "big.bin").string(), big.size(), go, &progress);
    EXPECT_EQ(whole.end, FileReadEnd::Read);
    EXPECT_EQ(Text(whole), big);
    EXPECT_EQ(progress.load(), big.size());

    EXPECT_EQ(Text(ReadRegularFile((folder / "ten.txt").string(), 10, go)), "0123456789")
        << "the limit included";
    // Zero bytes under a limit of zero is a complete read, not a failure.
    EXPECT_EQ(ReadRegularFile((folder / "empty.txt").string(), 0, go).end, FileReadEnd::Read);
}

TEST(FileSourceTest, TellsWhyAFileWasNotRead) {
    ZanpoTest::TempFolder folder;
    std::ofstream(folder / "ten.txt", std::ios::binary) << "0123456789";
    const std::atomic<bool> go{false};
    const std::atomic<bool> stop{true};

    const FileRead missing = ReadRegularFile((folder / "missing.txt").string(), 100, go);
    EXPECT_EQ(missing.end, FileReadEnd::CannotOpen);
    // `error` carries the errno of the failed open, so a caller can tell a missing file from a
    // forbidden one.
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_EQ(ReadRegularFile(folder.Path().string(), 100, go).end, FileReadEnd::NotARegularFile);
    // Ten bytes against a limit of nine: one too many is enough, and no partial content is handed
    // back.
    const FileRead large = ReadRegularFile((folder / "ten.txt").string(), 9, go);
    EXPECT_EQ(large.end, FileReadEnd::TooLarge);
    EXPECT_TRUE(large.bytes.empty());
    EXPECT_EQ(ReadRegularFile((folder / "ten.txt").string(), 100, stop).end, FileReadEnd::Stopped)
        << "the stop flag is looked at before the first piece";
    // A file whose size says 0 but which gives more when read (the kernel's process files).
    EXPECT_EQ(ReadRegularFile("/proc/self/status", 10, go).end, FileReadEnd::GrewTooLarge);
}

}  // namespace
