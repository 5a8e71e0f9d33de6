#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/sdl/PixelImage.h"

namespace ZanpoTest {

// Compares a screenshot with a golden PNG (a path relative to the source tree), allowing each channel
// of each pixel to differ by `tolerance`. With ZANPO_UPDATE_GOLDEN=1 the golden is rewritten instead
// (look at it before committing it). On a mismatch the actual picture and a diff picture (differing
// pixels red, the rest a dim grey copy of the golden) are written under build/<preset>/golden-actual/.
::testing::AssertionResult MatchesGoldenImage(const std::string& relativePath,
                                              const Runtime::Sdl::PixelImage& actual, int tolerance = 2);

}  // namespace ZanpoTest
