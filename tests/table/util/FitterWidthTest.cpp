// A label fitted to its width and scaled into its room.

#include <gtest/gtest.h>

#include "engine/ui/Layout.h"
#include "engine/ui/UiTestSupport.h"
#include "table/GameUtil.h"

namespace {

using Runtime::ContentSizeFitter;
using Runtime::GameObject;
using Runtime::Text;

TEST(FitterWidthTest, ALabelIsScaledToItsRoomWithinItsLimits) {
    struct Case {
        const char* text;
        float targetWidth;
        float expectedScale;
    };
    // "2고" is 30 wide at font size 20, "스톱시 + 7억냥!" 142 (the engine's headless metrics).
    const Case cases[] = {
        {"2고", 30.0f, 1.0f},              // fits exactly
        {"2고", 33.0f, 1.1f},              // room to grow
        {"2고", 60.0f, 1.2f},              // held at the largest scale
        {"스톱시 + 7억냥!", 71.0f, 0.5f},  // shrunk to half
        {"스톱시 + 7억냥!", 20.0f, 0.5f},  // held at the smallest scale
        {"", 100.0f, 1.2f},                // nothing to fit: the largest scale
    };
    for (const Case& c : cases) {
        UiTest::UiScene s;
        GameObject& label = s.Box("Label", nullptr, {10, 10});
        Text& text = label.AddComponent<Text>();
        text.SetFontSize(20);
        ContentSizeFitter& fitter = label.AddComponent<ContentSizeFitter>();
        fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        s.h.Step();
        // The text changes right before the fit, as a money label does.
        text.SetText(c.text);
        Zanpo::Util::GameUtil::SetFitterWidth(fitter, text, c.targetWidth, {0.5f, 1.2f});
        const auto scale = label.transform().LocalScale();
        EXPECT_FLOAT_EQ(scale.x, c.expectedScale) << c.text << " in " << c.targetWidth;
        EXPECT_FLOAT_EQ(scale.y, c.expectedScale);
        EXPECT_FLOAT_EQ(scale.z, c.expectedScale);
    }
}

}  // namespace
