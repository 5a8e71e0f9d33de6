// Buttons' looks, toggles and sliders, driven through the real pointer path.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestSupport.h"

namespace {

using namespace Runtime;

// The tint is kept apart from the image's own colour, so a look can come and go without the colour
// having to be saved and restored. The image gets an orange colour here so that a tint written
// into it would show.
TEST(ButtonLookTest, TintsWhilePressedAndWhileDisabledWithoutTouchingTheColour) {
    UiTest::UiScene s;
    GameObject& b = s.Box("Ok", nullptr, {200, 80}, {500, 500});
    Image& image = b.AddComponent<Image>();
    image.SetColor({1, 0.5f, 0, 1});
    Button& button = b.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    s.h.Step();
    // The looks are read after a frame has run. One frame is enough for each change; the tint does
    // not fade in over several.
    EXPECT_EQ(image.tint(), Color::White());
    s.Down({500, 500});
    s.h.Step();
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(image.tint(), button.colors.pressedColor);
    EXPECT_EQ(image.color(), (Color{1, 0.5f, 0, 1}));
    s.Up({500, 500});
    s.h.Step();
    // The click comes with the release over the button, and the same frame takes the pressed tint
    // away.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image.tint(), Color::White());

    button.SetInteractable(false);
    s.h.Step();
    EXPECT_EQ(image.tint(), button.colors.disabledColor);
    // The image's own alpha is 1, so the 0.5 comes from the disabled tint: the drawn alpha is the
    // two multiplied.
    EXPECT_FLOAT_EQ(image.DrawnAlpha(), 0.5f);
    // Tap reports false for a button that cannot be used, and the listener is not called.
    EXPECT_FALSE(s.h.Tap("Canvas/Ok"));
    EXPECT_EQ(clicks, 1);
}

// Under SpriteSwap the button replaces the image's sprite, so it has to remember the one set
// before. The test goes back to that sprite twice, from the pressed look and from the disabled
// one, and compares pointers, so an equal copy would not pass.
TEST(ButtonLookTest, SwapsSpritesForItsLooksAndGivesTheOwnSpriteBack) {
    UiTest::UiScene s;
    GameObject& b = s.Box("Ok", nullptr, {200, 80}, {500, 500});
    Image& image = b.AddComponent<Image>();
    auto normal = std::make_shared<Sprite>("btn", Vector2{200, 80});
    auto pressed = std::make_shared<Sprite>("btn_pressed", Vector2{200, 80});
    auto disabled = std::make_shared<Sprite>("btn_off", Vector2{200, 80});
    image.SetSprite(normal);
    Button& button = b.AddComponent<Button>();
    button.transition = Selectable::Transition::SpriteSwap;
    // Filled by position: pressed first, then disabled.
    button.spriteState = {pressed, disabled};
    s.h.Step();
    s.Down({500, 500});
    s.h.Step();
    EXPECT_EQ(image.sprite(), pressed);
    s.Up({500, 500});
    s.h.Step();
    EXPECT_EQ(image.sprite(), normal);
    button.SetInteractable(false);
    s.h.Step();
    EXPECT_EQ(image.sprite(), disabled);
    button.SetInteractable(true);
    s.h.Step();
    EXPECT_EQ(image.sprite(), normal);
}

// First one toggle alone, which a second click turns off again, then three in a group, where a
// click on the one that is on changes nothing.
TEST(ToggleTest, AClickFlipsItAndAGroupKeepsOneOn) {
    UiTest::UiScene s;
    ToggleGroup& group = s.canvas.AddComponent<ToggleGroup>();
    Toggle* toggles[3];
    for (int i = 0; i < 3; ++i) {
        GameObject& t = s.Box("T" + std::to_string(i), nullptr, {100, 100}, {200.0f + 200.0f * i, 500});
        t.AddComponent<Image>();
        GameObject& check = s.Box("Check", &t.transform(), {50, 50});
        toggles[i] = &t.AddComponent<Toggle>();
        // The check mark is enabled and disabled by the toggle; after the first frame it is hidden
        // because the toggle starts off.
        toggles[i]->graphic = &check.AddComponent<Image>();
    }
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        toggles[i]->onValueChanged.AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? " on" : " off")); });
    }
    s.h.Step();
    EXPECT_FALSE(toggles[0]->graphic->enabled());
    ASSERT_TRUE(s.h.Tap("Canvas/T0"));
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[0]->graphic->enabled());
    ASSERT_TRUE(s.h.Tap("Canvas/T0"));
    EXPECT_FALSE(toggles[0]->isOn());

    // All three are off when they join, so the group starts with none on.
    for (Toggle* t : toggles) {
        t->SetGroup(&group);
    }
    ASSERT_TRUE(s.h.Tap("Canvas/T1"));
    ASSERT_TRUE(s.h.Tap("Canvas/T2"));
    ASSERT_TRUE(s.h.Tap("Canvas/T2"));  // the group keeps its one toggle on
    // The toggle pushed off reports before the new one does: "1 off", then "2 on". The second tap
    // on T2 adds no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"0 on", "0 off", "1 on", "1 off", "2 on"}));
    EXPECT_TRUE(toggles[2]->isOn());
    // The silence covers only the toggle it is called on. The group still switches T2 off, and
    // that adds "2 off" as the sixth entry.
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_FALSE(toggles[2]->isOn());
    EXPECT_EQ(changes.size(), 6u);  // only the toggle pushed off by the group told
}

TEST(SliderTest, TheFillFollowsTheValueAndTheTrackSetsIt) {
    UiTest::UiScene s;
    GameObject& slider = s.Box("Slider", nullptr, {400, 40}, {600, 300});
    GameObject& area = s.w.CreateUiObject("Fill Area", &slider.transform());
    area.rectTransform()->StretchToParent();
    GameObject& fill = s.w.CreateUiObject("Fill", &area.transform());
    // With a size delta of zero the fill is exactly as large as its anchors span, so the slider
    // moves it by setting anchors alone.
    fill.rectTransform()->SetSizeDelta({0, 0});
    fill.AddComponent<Image>();
    Slider& sl = slider.AddComponent<Slider>();
    sl.fillRect = fill.rectTransform();
    sl.minValue = 0;
    sl.maxValue = 10;
    std::vector<float> values;
    sl.onValueChanged.AddListener([&](float v) { values.push_back(v); });
    sl.SetValue(2.5f);
    // 2.5 of 0..10 is a quarter, so the fill is 100 of the 400 wide track. No frame is needed in
    // between.
    EXPECT_FLOAT_EQ(fill.rectTransform()->AnchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(fill.rectTransform()->WorldRect().width, 100.0f);
    // This value is missing from the list of changes below. It also stretches the fill, the one
    // Image in the scene, over the whole track, where the next press lands.
    sl.SetValueWithoutNotify(20);  // clamped
    EXPECT_FLOAT_EQ(sl.value(), 10);

    sl.wholeNumbers = true;
    s.Down({400 + 100, 300});  // the track runs from x 400 to 800: a quarter
    s.h.Step();
    // 100 / 400 x 10 = 2.5, and the tie goes up to 3. The value is set by the press itself, before
    // the pointer moves.
    EXPECT_FLOAT_EQ(sl.value(), 3.0f);  // 2.5 rounded to whole numbers
    s.Move({400 + 320, 300});
    s.h.Step();
    s.Up({400 + 320, 300});
    s.h.Step();
    EXPECT_FLOAT_EQ(sl.value(), 8.0f);
    // The move to 320 / 400 gives 8, and the release at the same place reports nothing more.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 3.0f, 8.0f}));

    sl.direction = Slider::Direction::RightToLeft;
    sl.SetValue(2);
    // From the right, a value of 2 fills the last fifth: the lower anchor is at 1 - 0.2 and the
    // upper one stays at the end.
    EXPECT_FLOAT_EQ(fill.rectTransform()->AnchorMin().x, 0.8f);
    sl.SetInteractable(false);
    s.Down({500, 300});
    s.h.Step();
    s.Up({500, 300});
    s.h.Step();
    EXPECT_FLOAT_EQ(sl.value(), 2.0f);
}

}  // namespace
