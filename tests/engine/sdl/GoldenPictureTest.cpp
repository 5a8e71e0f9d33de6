// Three screenshots compared with golden PNGs (960 x 540, the 1920 x 1080 design at half size, drawn
// with the software renderer and the Nanum fonts): a popup panel with Korean text and a colour tag, a
// sliced panel with buttons in their looks, and a radial fill at 30 %.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/sdl/SdlTestSupport.h"
#include "support/GoldenImage.h"

namespace {

using namespace Runtime;

// Covers the whole canvas in each test, so every golden pixel has a defined colour behind
// translucent parts such as the dimming layer and the disc's faint back.
const Color kTable{0.16f, 0.36f, 0.24f, 1};
const Color kInk{0.17f, 0.11f, 0.09f, 1};

TEST(GoldenPictureTest, APanelWithKoreanTextAndAColourTag) {
    SdlTest::DrawnScene s;
    s.Fill(s.canvas, kTable);
    // A null parent puts the box under the canvas. At the full design size it darkens the whole
    // table, and because it is created before the panel it is drawn below it.
    GameObject& dim = s.Box("Dimming", nullptr, {1920, 1080});
    s.Fill(dim, {0, 0, 0, 0.45f});
    GameObject& panel = s.Box("Popup", nullptr, {1100, 620});
    Image& frame = s.Fill(panel, Color::White());
    frame.SetSprite(s.Sprite("Sprites/UI/popup_panel"));
    frame.SetType(Image::Type::Sliced);
    // The title spans y 165 to 255 from the panel's centre and the body, 300 high around -20,
    // spans -170 to 130, so the two texts have separate areas inside the panel's 310 above and
    // below the centre.
    GameObject& title = s.Box("Title", &panel.transform(), {900, 90}, {0, 210});
    Text& t = s.Label(title, "알림", 60, kInk);
    t.SetFontStyle(Text::FontStyle::Bold);
    GameObject& body = s.Box("Body", &panel.transform(), {900, 300}, {0, -20});
    // One tag has lower case hex digits and the other upper case, and the newline gives the second
    // line that the line spacing below needs to have a visible effect.
    Text& b = s.Label(body,
                      "<color=#cc5200>3고</color> 하시겠습니까?\n승리 시 획득할 수 있는 최대 금액은 "
                      "<color=#D32929>35억냥</color> 입니다.",
                      48, kInk);
    b.SetLineSpacing(1.2f);
    s.h.Step();
    // A mismatch leaves the actual picture and a diff picture under golden-actual in the build
    // folder, which is where to look when this fails.
    EXPECT_TRUE(ZanpoTest::MatchesGoldenImage("tests/engine/sdl/golden/korean_panel.png", s.view.Capture()));
}

TEST(GoldenPictureTest, ASlicedPanelWithButtonsInTheirLooks) {
    SdlTest::DrawnScene s;
    s.Fill(s.canvas, kTable);
    GameObject& panel = s.Box("Panel", nullptr, {1400, 700});
    Image& frame = s.Fill(panel, Color::White());
    frame.SetSprite(s.Sprite("Sprites/UI/popup_panel"));
    frame.SetType(Image::Type::Sliced);
    const char* labels[] = {"확인", "눌림", "닫기"};
    const char* sprites[] = {"Sprites/UI/button_yellow", "Sprites/UI/button_yellow", "Sprites/UI/button_red"};
    Button* buttons[3];
    for (int i = 0; i < 3; ++i) {
        // The x centres come out as -420, 0 and 420. With a width of 360 that leaves 60 between
        // neighbours, and the row ends at 600 either side, inside the panel's 700.
        GameObject& g = s.Box(std::string("Button") + labels[i], &panel.transform(), {360, 130},
                              {-420.0f + 420.0f * i, -120});
        Image& image = g.AddComponent<Image>();
        image.SetSprite(s.Sprite(sprites[i]));
        image.SetType(Image::Type::Sliced);
        buttons[i] = &g.AddComponent<Button>();
        s.Label(g, labels[i], 52, i == 2 ? Color::White() : kInk).SetFontStyle(Text::FontStyle::Bold);
    }
    // A wide gauge drawn sliced at 65 % of its width.
    GameObject& bar = s.Box("Gauge", &panel.transform(), {1000, 64}, {0, 150});
    Image& gauge = bar.AddComponent<Image>();
    gauge.SetSprite(s.Sprite("Sprites/UI/gauge_bar"));
    gauge.SetType(Image::Type::Sliced);
    // Shrinking the box about its centre would move the left edge too, so the centre shifts by
    // half of the lost 350: -175 - 325 = -500, the left edge the full 1000 wide bar had.
    bar.rectTransform()->SetSizeDelta({650, 64});
    bar.rectTransform()->SetAnchoredPosition({-175, 150});
    s.h.Step();
    // The event is only queued here and the next Step delivers it. No PointerUp follows, so the
    // second button is still held down when the picture is taken.
    s.w.Input().Queue(InputEvent(InputEvent::Kind::PointerDown, KeyCode::None,
                                 buttons[1]->gameObject().rectTransform()->WorldRect().Center()));
    buttons[2]->SetInteractable(false);
    s.h.Step();
    // Stops before the comparison if the press did not arrive, so that failure is not mistaken for
    // a change in drawing.
    ASSERT_TRUE(buttons[1]->IsPressed());
    EXPECT_TRUE(
        ZanpoTest::MatchesGoldenImage("tests/engine/sdl/golden/sliced_buttons.png", s.view.Capture()));
}

TEST(GoldenPictureTest, ARadialFillAtThirtyPercent) {
    SdlTest::DrawnScene s;
    s.Fill(s.canvas, kTable);
    auto disc = s.Sprite("Sprites/UI/timer_disc");
    // Same size and place as the timer below. As the earlier sibling it lies underneath, so its
    // quarter-opaque disc shows only where the timer leaves its 70 % undrawn.
    GameObject& back = s.Box("Back", nullptr, {360, 360}, {-300, 0});
    s.Fill(back, {1, 1, 1, 0.25f}).SetSprite(disc);
    GameObject& timer = s.Box("Timer", nullptr, {360, 360}, {-300, 0});
    Image& fill = s.Fill(timer, Color::White());
    fill.SetSprite(disc);
    fill.SetType(Image::Type::Filled);
    fill.SetFillMethod(Image::FillMethod::Radial360);
    fill.SetFillOrigin(Image::kOriginTop360);
    // 0.3 of a full turn is a sector of 108 degrees starting at the top.
    fill.SetFillAmount(0.3f);
    GameObject& label = s.Box("Percent", nullptr, {400, 120}, {300, 0});
    s.Label(label, "30%", 96, Color::White()).SetFontStyle(Text::FontStyle::Bold);
    s.h.Step();
    EXPECT_TRUE(
        ZanpoTest::MatchesGoldenImage("tests/engine/sdl/golden/radial_fill_30.png", s.view.Capture()));
}

}  // namespace
