/*
 * Compares a screenshot with a golden PNG pixel by pixel, or rewrites the PNG when UpdatingGoldens
 * says so. Empty pictures and differing sizes are rejected before the pixel loop, which therefore
 * can use one pair of coordinates for both. The loop counts the differing pixels and paints a diff
 * picture in the same pass; that picture is saved only when the count is not zero.
 */
#include "support/GoldenImage.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "support/Golden.h"

namespace ZanpoTest {

namespace fs = std::filesystem;
using Runtime::Sdl::PixelImage;

::testing::AssertionResult MatchesGoldenImage(const std::string& relativePath, const PixelImage& actual,
                                              int tolerance) {
    const fs::path golden = SourcePath(relativePath);
    if (actual.Empty()) {
        return ::testing::AssertionFailure() << "the screenshot for " << golden << " is empty";
    }
    if (UpdatingGoldens()) {
        std::string error;
        // Failing to create the folder does not throw; the result of SavePng below decides what is
        // reported.
        std::error_code ignored;
        fs::create_directories(golden.parent_path(), ignored);
        if (!actual.SavePng(golden.string(), &error)) {
            return ::testing::AssertionFailure() << "could not write " << golden << ": " << error;
        }
        return ::testing::AssertionSuccess() << "rewrote " << golden;
    }
    std::string error;
    const PixelImage expected = PixelImage::LoadPng(golden.string(), &error);
    const fs::path out = fs::path(ZANPO_BINARY_DIR) / "golden-actual" / relativePath;
    const std::string actualPath = out.string() + ".actual.png";
    std::error_code ignored;
    fs::create_directories(out.parent_path(), ignored);
    if (expected.Empty()) {
        actual.SavePng(actualPath);
        return ::testing::AssertionFailure()
               << "missing golden picture " << golden << " (" << error
               << "; run with ZANPO_UPDATE_GOLDEN=1 to create it); actual written to " << actualPath;
    }
    if (expected.width != actual.width || expected.height != actual.height) {
        actual.SavePng(actualPath);
        return ::testing::AssertionFailure()
               << golden << " is " << expected.width << "x" << expected.height << ", the screenshot "
               << actual.width << "x" << actual.height << "; actual written to " << actualPath;
    }
    // The copy supplies the size; the loop overwrites each of its pixels.
    PixelImage diff = expected;
    long differing = 0;
    int worst = 0;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            const std::uint8_t* e = expected.At(x, y);
            const std::uint8_t* a = actual.At(x, y);
            int d = 0;
            for (int k = 0; k < 4; ++k) {
                // The widest gap among the four channels stands for the pixel, so a change in
                // alpha counts like one in colour. Gaps of 0, 5, 1 and 0 give 5, which is over a
                // tolerance of 2.
                d = std::max(d, std::abs(static_cast<int>(e[k]) - static_cast<int>(a[k])));
            }
            std::uint8_t* p = diff.At(x, y);
            if (d > tolerance) {
                ++differing;
                worst = std::max(worst, d);
                // Starting at 128 keeps small differences visible: a gap of 3 gives 131, and gaps
                // from 127 up stay at 255.
                p[0] = static_cast<std::uint8_t>(std::min(255, 128 + d));
                p[1] = 0;
                p[2] = 0;
            } else {
                // The weights add up to 10, so dividing by 40 leaves a quarter of the brightness:
                // white becomes 2550 / 40 = 63.
                const auto grey = static_cast<std::uint8_t>((e[0] * 3 + e[1] * 6 + e[2]) / 40);
                p[0] = p[1] = p[2] = grey;
            }
            p[3] = 255;
        }
    }
    if (differing == 0) {
        return ::testing::AssertionSuccess();
    }
    actual.SavePng(actualPath);
    const std::string diffPath = out.string() + ".diff.png";
    diff.SavePng(diffPath);
    return ::testing::AssertionFailure()
           << differing << " pixels differ from " << golden << " by more than " << tolerance << " (at most "
           << worst << "); actual written to " << actualPath << ", differences to " << diffPath;
}

}  // namespace ZanpoTest
