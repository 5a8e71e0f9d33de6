/*
 * Compares a test's text with a file kept in the source tree, or rewrites that file when the
 * environment asks for it. MatchesGoldenText finds the file through SourcePath and branches on
 * UpdatingGoldens. On a difference it leaves the actual text under the build tree and names the
 * first line that differs.
 */
#include "support/Golden.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ZanpoTest {

namespace fs = std::filesystem;

// Rewriting needs the exact value 1; an unset variable or one holding "true" leaves the files
// alone.
bool UpdatingGoldens() {
    const char* v = std::getenv("ZANPO_UPDATE_GOLDEN");
    return v != nullptr && std::string(v) == "1";
}

std::string SourcePath(const std::string& relativePath) {
    return (fs::path(ZANPO_SOURCE_DIR) / relativePath).string();
}

::testing::AssertionResult MatchesGoldenText(const std::string& relativePath, const std::string& actual) {
    const fs::path golden = SourcePath(relativePath);
    if (UpdatingGoldens()) {
        fs::create_directories(golden.parent_path());
        // Binary mode, here and when reading, keeps line endings byte for byte.
        std::ofstream(golden, std::ios::binary) << actual;
        return ::testing::AssertionSuccess() << "rewrote " << golden;
    }
    std::ifstream in(golden, std::ios::binary);
    if (!in) {
        return ::testing::AssertionFailure()
               << "missing golden file " << golden << " (run with ZANPO_UPDATE_GOLDEN=1 to create it)";
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string expected = buffer.str();
    if (expected == actual)
        return ::testing::AssertionSuccess();

    const fs::path out = fs::path(ZANPO_BINARY_DIR) / "golden-actual" / (relativePath + ".actual");
    fs::create_directories(out.parent_path());
    std::ofstream(out, std::ios::binary) << actual;
    // Point at the first differing line.
    std::istringstream a(expected), b(actual);
    std::string la, lb;
    int line = 1;
    while (true) {
        const bool ha = static_cast<bool>(std::getline(a, la));
        const bool hb = static_cast<bool>(std::getline(b, lb));
        if (!ha && !hb)
            break;
        if (!ha || !hb || la != lb)
            break;
        ++line;
    }
    return ::testing::AssertionFailure()
           << "differs from " << golden << " at line " << line << "\n  expected: " << la
           << "\n  actual:   " << lb << "\n  actual text written to " << out;
}

}  // namespace ZanpoTest
