#pragma once

#include <string>

#include <gtest/gtest.h>

namespace ZanpoTest {

// Compares text with a golden file (a path relative to the source tree). When ZANPO_UPDATE_GOLDEN=1
// the file is rewritten instead and the check passes; review the diff before committing it.
// On a mismatch the actual text is written next to the build as <name>.actual for inspection.
::testing::AssertionResult MatchesGoldenText(const std::string& relativePath, const std::string& actual);

bool UpdatingGoldens();

// Absolute path of a file in the source tree.
std::string SourcePath(const std::string& relativePath);

}  // namespace ZanpoTest
