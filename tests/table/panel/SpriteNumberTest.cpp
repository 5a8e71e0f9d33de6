// The sprite digit renderer: where its digits stand, centred or right-aligned, with the plus sign, and
// the punch of a rising number.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "table/TableTestSupport.h"
#include "table/panel/SpriteNumberRenderer.h"

namespace {

using Zanpo::UI::SPNumberAlignment;
using Zanpo::UI::SpriteNumber;
using Zanpo::UI::SpriteNumberRenderer;

// Height is fixed at 40 since the tests look only at x, which depends on the widths.
std::shared_ptr<Runtime::Sprite> Sized(const std::string& name, float width) {
    return std::make_shared<Runtime::Sprite>(name, Runtime::Vector2{width, 40.0f});
}

// A renderer with its fields filled by hand, as large as the test asks. The renderer is made in
// the world of s, so s has to be declared first.
struct RendererScene {
    TableTest::TableScene s;
    SpriteNumberRenderer& r;

    // Leaves PreInit uncalled, so that the first SetNumber has to prepare the renderer itself.
    RendererScene(float digitWidth, SPNumberAlignment alignment, float rendererWidth)
        : r(s.w.CreateUiObject("Score", &s.table).AddComponent<SpriteNumberRenderer>()) {
        r.gameObject().rectTransform()->SetSizeDelta({rendererWidth, 60.0f});
        // The index in the list is the digit it draws, so the sprites must be added from 0 to 9 in
        // order.
        for (int d = 0; d <= 9; ++d) {
            r.numberSprites.push_back(Sized("digit_" + std::to_string(d), digitWidth));
        }
        r.numberTemplate = SpriteNumber::Template(s.w.Resources());
        // Below the three digits of the 305 used in the tests, so the renderer must also manage
        // numbers longer than this count.
        r.initCount = 2;
        r.SpNumberAlignment = alignment;
    }
    // Sprite names and local x of the shown digits, in the order placed.
    std::vector<std::pair<std::string, float>> Shown() const {
        std::vector<std::pair<std::string, float>> out;
        for (const auto& ref : r.Shown()) {
            // Positions are local to the renderer, so x = 0 is its centre and its right edge is at
            // half its width.
            out.emplace_back(ref->numberImage->sprite()->name(), ref->transform().LocalPosition().x);
        }
        return out;
    }
};

TEST(SpriteNumber, TheDigitsStandCentredOrRightAlignedWithThePlusSignFirst) {
    using Placed = std::vector<std::pair<std::string, float>>;
    // One row gives a number, the sizes and the expected places. For the right-aligned 7, the edge
    // is at 200 / 2 = 100 and half a digit is 15, which leaves 85. The centred 7 starts at 15 - 15
    // = 0.
    struct Case {
        const char* what;
        int number;
        float digitWidth;
        SPNumberAlignment alignment;
        float rendererWidth;
        float plusWidth;  // 0: no plus sign
        Placed placed;
    };
    // clang-format off
    const Case cases[] = {
        // widths 30 each, total 60: x starts at 15 - 30 and the next digit overlaps by 1.
        {"a centred 12", 12, 30, SPNumberAlignment::Center, 100, 0, {{"digit_1", -15}, {"digit_2", 14}}},
        // from the right edge (100) less half the last digit, each earlier digit one width further left.
        {"a right-aligned 305", 305, 20, SPNumberAlignment::Right, 200, 0,
         {{"digit_3", 50}, {"digit_0", 70}, {"digit_5", 90}}},
        // sign 24 and digits 30, total 84: the sign at 12 - 42, the first digit half a sign and half a digit
        // on, the next 30 - 1 further.
        {"a centred +12", 12, 30, SPNumberAlignment::Center, 100, 24,
         {{"plus", -30}, {"digit_1", -3}, {"digit_2", 26}}},
        {"a centred 7", 7, 30, SPNumberAlignment::Center, 100, 0, {{"digit_7", 0}}},
        {"a right-aligned 7", 7, 30, SPNumberAlignment::Right, 200, 0, {{"digit_7", 85}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RendererScene f(c.digitWidth, c.alignment, c.rendererWidth);
        // The sign appears only if its sprite is set, and it has to be set before the number is
        // laid out.
        if (c.plusWidth > 0) {
            f.r.plusSprite = Sized("plus", c.plusWidth);
        }
        f.r.SetNumber(c.number, false);
        EXPECT_TRUE(f.r.isPreInit) << "the renderer prepares itself on first use";
        EXPECT_EQ(f.r.CurNumber, c.number);
        // Compares names, places and order exactly; the widths are chosen so that each position is
        // a whole number.
        EXPECT_EQ(f.Shown(), c.placed);
    }
}

// The digits are pooled: replaced ones are switched off and kept as children, which is why the
// test counts active children and not children alone.
TEST(SpriteNumber, ANewNumberOrASecondPreInitReplacesTheDigitsAndANegativeNumberIsIgnored) {
    RendererScene f(30, SPNumberAlignment::Center, 100);
    f.r.SetNumber(305, false);
    f.r.SetNumber(8, false);
    EXPECT_EQ(f.Shown(), (std::vector<std::pair<std::string, float>>{{"digit_8", 0}}));
    // The refused number must leave both the stored value and the digit on show as they were.
    f.r.SetNumber(-4, false);
    EXPECT_EQ(f.r.CurNumber, 8);
    EXPECT_EQ(f.Shown().size(), 1u);
    int active = 0;
    for (Runtime::Transform* child : f.r.transform().Children()) {
        active += child->gameObject().activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(active, 1) << "the replaced digits went back to the pool";

    // Preparing again must reuse the digits already made. 305 has needed three of them, so the two
    // digits of 42 should add no child.
    const std::size_t made = f.r.transform().Children().size();
    f.r.PreInit();
    EXPECT_TRUE(f.r.Shown().empty()) << "prepared again, it shows nothing";
    f.r.SetNumber(42, false);
    EXPECT_EQ(f.r.transform().Children().size(), made) << "one pool of digits";
    active = 0;
    for (Runtime::Transform* child : f.r.transform().Children()) {
        active += child->gameObject().activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(active, 2);
}

// Follows one punch to its natural end and cuts another short with a clear.
TEST(SpriteNumber, ARisingNumberPunchesItsDigitsAndAClearLandsThePunch) {
    RendererScene f(30, SPNumberAlignment::Center, 100);
    f.r.SetNumber(10, true);
    f.s.h.StepSeconds(0.1);
    for (const auto& digit : f.r.Shown()) {
        EXPECT_GT(digit->transform().LocalScale().x, 1.01f) << "punched out";
    }
    // With the 0.1 s before, 0.5 s have passed, beyond the 0.4 s a punch takes.
    f.s.h.StepSeconds(0.4);
    for (const auto& digit : f.r.Shown()) {
        EXPECT_FLOAT_EQ(digit->transform().LocalScale().x, 1.0f) << "back after 0.4 s";
    }
    // One above the 10 on show, since only a rise punches.
    f.r.SetNumber(11, true);
    f.s.h.StepSeconds(0.1);
    // A copy of the reference, because the clear empties the shown list while the digit itself is
    // still to be examined.
    const Runtime::Ref<SpriteNumber> first = f.r.Shown().front();
    f.r.ClearAllNumbers();
    // No frame is stepped after the clear, so the clear itself has to restore the scale. Otherwise
    // the digit would come out of the pool enlarged the next time.
    EXPECT_FLOAT_EQ(first->transform().LocalScale().x, 1.0f) << "a cleared digit is back at its size";
    EXPECT_TRUE(f.r.Shown().empty());
}

}  // namespace
