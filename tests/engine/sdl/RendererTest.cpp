// What the renderer puts where: probes of single pixels in small scenes (the canvas is 1:1 with a
// 400 x 300 screen here, so design units are pixels; y of the probes is from the top of the picture).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/sdl/SdlTestSupport.h"
#include "engine/sdl/SpriteImage.h"
#include "engine/ui/RectMask2D.h"
#include "support/Golden.h"
#include "support/GoldenImage.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using namespace Runtime;

// The channels are ints rather than bytes, so that a failure message prints them as numbers and
// not as characters.
struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};
// Lets GoogleTest print a readable colour when EXPECT_EQ on two Rgba values fails.
std::ostream& operator<<(std::ostream& o, const Rgba& c) {
    return o << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

class RendererTest : public ::testing::Test {
protected:
    SdlTest::DrawnScene s{{400, 300}};
    // The scaler has to have the screen's own size as its reference. With a larger design size the
    // boxes would be scaled down and every probe coordinate in these tests would miss.
    void SetUp() override { s.canvas.GetComponent<CanvasScaler>()->SetReferenceResolution({400, 300}); }
    // Blending may round either way.
    static ::testing::AssertionResult Near(Rgba a, Rgba b) {
        const bool ok = std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1 &&
                        std::abs(a.a - b.a) <= 1;
        if (ok) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "(" << a.r << "," << a.g << "," << a.b << "," << a.a << ") vs (" << b.r << "," << b.g << ","
               << b.b << "," << b.a << ")";
    }
    // Counts y from the top while Rect() counts from the bottom, so callers pass 300 - y for a
    // point at height y.
    Rgba At(const Sdl::PixelImage& p, int x, int y) {
        const std::uint8_t* c = p.At(x, y);
        return {c[0], c[1], c[2], c[3]};
    }
    // A box of the given colour with its bottom-left corner at (x, y) from the bottom left.
    GameObject& Rect(const std::string& name, Transform* parent, float x, float y, float w, float h,
                     Color c) {
        GameObject& g = s.w.CreateUiObject(name, parent != nullptr ? parent : &s.canvas.transform());
        RectTransform& rt = *g.rectTransform();
        // With both anchors and the pivot in the bottom-left corner, the size delta is the size
        // itself and the anchored position is the distance between the parent's and the box's
        // bottom-left corners.
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta({w, h});
        rt.SetAnchoredPosition({x, y});
        if (parent != nullptr && parent->AsRect() != nullptr) {
            rt.SetAnchoredPosition({x, y});
        }
        s.Fill(g, c);
        return g;
    }
};

// Each probe sits well inside its box, away from the edges. The point (120, 120) lies in both Red
// (50 to 150) and Green (100 to 200), so it shows which sibling wins.
TEST_F(RendererTest, SiblingOrderTintAlphaAndCanvasGroupsDecideThePixels) {
    Rect("Back", nullptr, 0, 0, 400, 300, {0, 0, 1, 1});
    Rect("Red", nullptr, 50, 50, 100, 100, {1, 0, 0, 1});
    Rect("Green", nullptr, 100, 100, 100, 100, {0, 1, 0, 1});  // later sibling: on top
    Rect("Half", nullptr, 250, 50, 100, 100, {1, 1, 1, 0.5f});
    GameObject& tinted = Rect("Tinted", nullptr, 250, 200, 50, 50, {1, 1, 1, 1});
    // The tint multiplies the image's own white, so the probe expects pure red.
    tinted.GetComponent<Image>()->SetTint({1, 0, 0, 1});
    GameObject& group = s.w.CreateUiObject("Group", &s.canvas.transform());
    // Stretched over the canvas, the group has the same bottom-left corner, so the child's
    // coordinates below remain canvas coordinates.
    group.rectTransform()->StretchToParent();
    // The child's own colour is opaque, so any blending at its probe comes from the group: yellow
    // (255, 255, 0) and blue (0, 0, 255) at half each give about 128 in all three channels.
    group.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Rect("InGroup", &group.transform(), 320, 200, 50, 50, {1, 1, 0, 1});
    GameObject& off = Rect("Off", nullptr, 0, 250, 50, 50, {1, 1, 1, 1});
    off.GetComponent<Image>()->SetEnabled(false);
    s.h.Step();
    const Sdl::PixelImage p = s.view.Capture();
    EXPECT_EQ(At(p, 60, 300 - 60), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(p, 120, 300 - 120), (Rgba{0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(p, 300, 300 - 100), {128, 128, 255, 255}));  // white at half over blue
    EXPECT_EQ(At(p, 270, 300 - 220), (Rgba{255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(p, 340, 300 - 220), {128, 128, 128, 255}));  // yellow at half over blue
    EXPECT_EQ(At(p, 10, 300 - 260), (Rgba{0, 0, 255, 255}));         // switched off
}

// One scene holds both cases, with the masked boxes at the left and the rotated bar at the right,
// each over black so that undrawn places are known exactly.
TEST_F(RendererTest, AMaskClipsItsContentAndRotatedRectanglesDrawAsTheyAre) {
    Rect("Back", nullptr, 0, 0, 400, 300, {0, 0, 0, 1});
    GameObject& view = Rect("View", nullptr, 50, 50, 100, 100, {0, 0, 1, 1});
    view.AddComponent<RectMask2D>();
    // Relative to the view's corner at (50, 50), this covers 0 to 300 both ways. The probes at x
    // 30 and x 200 are therefore inside the content but outside the view's 50 to 150, and only the
    // clipping can keep them black.
    Rect("Content", &view.transform(), -50, -50, 300, 300, {1, 0, 0, 1});
    GameObject& turned = Rect("Turned", nullptr, 250, 100, 100, 20, {0, 1, 0, 1});
    // The rotation goes around the pivot, so it moves to the middle first. The anchored position
    // refers to the pivot and is therefore set again: the centre of a 100 x 20 box at (250, 140)
    // is (300, 150).
    turned.rectTransform()->SetPivot({0.5f, 0.5f});
    turned.rectTransform()->SetAnchoredPosition({300, 150});
    turned.transform().SetLocalEulerAngles({0, 0, 90});  // now 20 wide and 100 high
    s.h.Step();
    const Sdl::PixelImage p = s.view.Capture();
    EXPECT_EQ(At(p, 100, 300 - 100), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(p, 30, 300 - 100), (Rgba{0, 0, 0, 255}));  // outside the mask
    EXPECT_EQ(At(p, 200, 300 - 100), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(p, 300, 300 - 190), (Rgba{0, 255, 0, 255}));  // the turned bar reaches up to y 200
    // This point was covered before the turn, when the bar reached from x 250 to 350. Afterwards
    // it spans only 290 to 310.
    EXPECT_EQ(At(p, 340, 300 - 150), (Rgba{0, 0, 0, 255}));    // but no longer sideways
}

// The probes keep clear of the fill's edges, so rounding or smoothing there cannot decide a case.
// For example, a horizontal fill of 0.3 ends at x 30 and is probed at 20 and 40. From the right
// (origin 1) it begins at x 70 and is probed at 20 and 80.
TEST_F(RendererTest, FilledImagesDrawOnlyTheirPart) {
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        // A half turn clockwise from the bottom sweeps the left half, hence drawn at (20, 50) and
        // empty at (80, 50). The amounts 0 and 1 are included as limits: nothing at all, and the
        // box right into its corners.
        std::vector<std::pair<Vector2, bool>> probes;  // point in the 100 x 100 box (y up), drawn?
    };
    // clang-format off
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, true, 0.3f, {{{20, 50}, true}, {{40, 50}, false}}},
        {Image::FillMethod::Horizontal, 1, true, 0.3f, {{{20, 50}, false}, {{80, 50}, true}}},
        {Image::FillMethod::Vertical, 0, true, 0.25f, {{{50, 10}, true}, {{50, 40}, false}}},
        {Image::FillMethod::Vertical, 1, true, 0.25f, {{{50, 90}, true}, {{50, 60}, false}}},
        // From the top, clockwise: a quarter is the top-right quadrant.
        {Image::FillMethod::Radial360, Image::kOriginTop360, true, 0.25f,
         {{{70, 80}, true}, {{30, 80}, false}, {{70, 20}, false}}},
        {Image::FillMethod::Radial360, Image::kOriginTop360, false, 0.25f, {{{30, 80}, true}, {{70, 80}, false}}},
        {Image::FillMethod::Radial360, Image::kOriginBottom360, true, 0.5f, {{{20, 50}, true}, {{80, 50}, false}}},
        {Image::FillMethod::Radial360, Image::kOriginTop360, true, 1.0f, {{{5, 5}, true}, {{95, 95}, true}}},
        // Around the bottom-left corner, clockwise from the left edge: half is the upper-left triangle.
        {Image::FillMethod::Radial90, 0, true, 0.5f, {{{30, 80}, true}, {{80, 30}, false}}},
        {Image::FillMethod::Radial180, 0, true, 0.5f, {{{20, 20}, true}, {{80, 20}, false}}},
        {Image::FillMethod::Radial360, Image::kOriginTop360, true, 0.0f, {{{50, 90}, false}}},
    };
    // clang-format on
    GameObject& box = Rect("Fill", nullptr, 150, 100, 100, 100, {1, 1, 1, 1});
    Image& image = *box.GetComponent<Image>();
    image.SetType(Image::Type::Filled);
    // One image serves all cases, so each pass sets all four fill properties; otherwise a case
    // would inherit a value from the one before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + " origin " + std::to_string(c.origin) +
                     " amount " + std::to_string(c.amount));
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        // Taken without a Step: the capture draws the image's current properties.
        const Sdl::PixelImage p = s.view.Capture();
        for (const auto& [point, drawn] : c.probes) {
            // The box's corner is at (150, 100), so the probe (20, 50) becomes pixel (170, 150) of
            // the picture.
            const Rgba px = At(p, 150 + static_cast<int>(point.x), 300 - (100 + static_cast<int>(point.y)));
            // The image is white and the scene has no other picture, so a full red channel means
            // the fill was drawn there.
            EXPECT_EQ(px.r == 255, drawn) << point.x << "," << point.y;
        }
    }
}

TEST_F(RendererTest, TextsAreDrawnInTheirColourAndRedrawnOnlyWhenTheyChange) {
    Rect("Back", nullptr, 0, 0, 400, 300, {0, 0, 0, 1});
    GameObject& box = s.w.CreateUiObject("Label", &s.canvas.transform());
    box.rectTransform()->SetSizeDelta({400, 100});
    Text& text = box.AddComponent<Text>();
    // Solid squares give long runs of full colour on a pixel row, which makes counting pixels
    // dependable where the thin strokes of letters would not.
    text.SetText("■■■■");
    text.SetFontSize(60);
    text.SetColor({0, 1, 0, 1});
    s.h.Step();
    Sdl::PixelImage p = s.view.Capture();
    // The statistics belong to the latest capture only, so they have to be read before the next
    // one is taken.
    EXPECT_EQ(s.view.Renderer().LastStats().textRenders, 1);
    int green = 0;
    for (int x = 0; x < 400; ++x) {
        // Counts only fully green pixels; smoothed edge pixels, which mix with the black back, are
        // left out.
        green += At(p, x, 150).g == 255 && At(p, x, 150).r == 0 ? 1 : 0;
    }
    EXPECT_GT(green, 100);  // four solid squares across the middle line
    p = s.view.Capture();
    // Nothing changed between the two captures, so the text rendered for the first one is used
    // again.
    EXPECT_EQ(s.view.Renderer().LastStats().textRenders, 0);
    text.SetText("<color=#FF0000>■■■■</color>");
    p = s.view.Capture();
    EXPECT_EQ(s.view.Renderer().LastStats().textRenders, 1);
    int red = 0;
    for (int x = 0; x < 400; ++x) {
        red += At(p, x, 150).r == 255 && At(p, x, 150).g == 0 ? 1 : 0;
    }
    // Equal counts show that the tags took up no width: the same squares stand in the same places
    // and only their colour differs.
    EXPECT_EQ(red, green);
    text.SetSupportRichText(false);  // now the tags are text, drawn green
    p = s.view.Capture();
    red = 0;
    for (int x = 0; x < 400; ++x) {
        red += At(p, x, 150).r == 255 && At(p, x, 150).g == 0 ? 1 : 0;
    }
    EXPECT_EQ(red, 0);
}

// Covers sprite loading from the real assets first and from a temporary folder afterwards. The
// order matters, because the asset root is switched halfway.
TEST(SpriteLoadingTest, PngAndSvgLoadOncePerPathWithTheirSizesAndBorders) {
    ZanpoTest::LogCapture capture;
    SdlTest::DrawnScene s;
    auto card = s.Sprite("Sprites/Cards/card_00_0");
    // The lines below dereference the sprite, so a failed load has to end the test here.
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Size(), (Vector2{100, 160}));
    EXPECT_EQ(card->name(), "card_00_0");
    EXPECT_FALSE(card->HasBorder());
    // Compares the pointers, so an equal copy loaded a second time would not pass.
    EXPECT_EQ(s.Sprite("Sprites/Cards/card_00_0"), card);  // the same sprite: cached by path
    auto panel = s.Sprite("Sprites/UI/popup_panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->Border(0), 36.0f);
    EXPECT_EQ(panel->Border(3), 36.0f);

    // A PNG written from a drawn picture reads back with the same pixels.
    ZanpoTest::TempFolder tmp;
    const std::filesystem::path dir = tmp.Path();
    std::filesystem::create_directories(dir / "Sprites");
    const Sdl::PixelImage shot = s.view.Capture();
    ASSERT_TRUE(shot.SavePng((dir / "Sprites" / "shot.png").string()));
    // From here on sprite paths are looked up in the temporary folder. The path given below has no
    // extension, and the loader finds shot.png for it.
    s.w.Resources().SetAssetRoot(dir.string());
    auto png = s.Sprite("Sprites/shot");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->Size(), (Vector2{960, 540}));
    // PNG is lossless, so every byte has to survive the round trip, with no tolerance.
    EXPECT_EQ(Sdl::PixelImage::FromSurface(Sdl::ImageOf(*png)->Surface()).rgba, shot.rgba);
    // A path with no picture behind it gives a null pointer, which callers have to expect.
    EXPECT_EQ(s.Sprite("Sprites/missing"), nullptr);
}

TEST(GoldenImageTest, AMismatchFailsAndWritesTheActualAndADiffPicture) {
    SdlTest::DrawnScene s{{64, 32}};
    s.Fill(s.canvas, {1, 0, 0, 1});
    const Sdl::PixelImage red = s.view.Capture();
    const std::string path = "build/golden-test/red.png";
    // The golden path is relative to the source tree, so the test's own golden has to be written
    // there, in a folder removed at the end.
    std::filesystem::create_directories(std::filesystem::path(ZanpoTest::SourcePath(path)).parent_path());
    ASSERT_TRUE(red.SavePng(ZanpoTest::SourcePath(path)));
    EXPECT_TRUE(ZanpoTest::MatchesGoldenImage(path, red));
    Sdl::PixelImage near = red;
    near.At(3, 3)[1] = 2;  // within the tolerance of 2
    EXPECT_TRUE(ZanpoTest::MatchesGoldenImage(path, near));
    // While goldens are being updated a mismatch is not expected to fail, so these checks apply
    // only to a normal run.
    if (!ZanpoTest::UpdatingGoldens()) {
        Sdl::PixelImage off = red;
        // Green goes from 0 to 40 in this one pixel, far beyond the tolerance of 2, so exactly one
        // pixel must be reported.
        off.At(10, 5)[1] = 40;
        // Kept in a variable because both the verdict and its message are checked; putting it
        // straight into EXPECT_TRUE would fail this test.
        const ::testing::AssertionResult r = ZanpoTest::MatchesGoldenImage(path, off);
        EXPECT_FALSE(r);
        EXPECT_NE(std::string(r.message()).find("1 pixels differ"), std::string::npos) << r.message();
        const std::string out = std::string(ZANPO_BINARY_DIR) + "/golden-actual/" + path;
        const Sdl::PixelImage diff = Sdl::PixelImage::LoadPng(out + ".diff.png");
        ASSERT_FALSE(diff.Empty());
        // The diff picture marks a differing pixel with 128 plus the difference in red, here 168,
        // so that even small differences stand out.
        EXPECT_EQ(diff.At(10, 5)[0], 128 + 40);
        EXPECT_EQ(Sdl::PixelImage::LoadPng(out + ".actual.png").rgba, off.rgba);
    }
    std::filesystem::remove_all(ZanpoTest::SourcePath("build/golden-test"));
}

}  // namespace
