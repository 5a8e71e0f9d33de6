// The text field fed with the frame's text-input events, as the platform layer queues them (the SDL
// path itself is tested with the drawing layer).
#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTestSupport.h"

namespace {

using namespace Runtime;
using Kind = InputEvent::Kind;

class InputFieldTest : public ::testing::Test {
protected:
    std::vector<std::string> changes, ends;  // outlive the scene: a field still editing tells its end
    UiTest::UiScene s;
    InputField* field = nullptr;
    Text* label = nullptr;

    // Builds a tappable box with a text and a placeholder, connects both to the field, and records
    // what its events report. The closing Step runs a frame, so the box is laid out before a test
    // taps it.
    void SetUp() override {
        GameObject& box = s.Box("Nickname", nullptr, {600, 80}, {960, 540});
        box.AddComponent<Image>();
        GameObject& text = s.w.CreateUiObject("Text", &box.transform());
        text.rectTransform()->StretchToParent();
        label = &text.AddComponent<Text>();
        GameObject& hint = s.w.CreateUiObject("Placeholder", &box.transform());
        hint.rectTransform()->StretchToParent();
        Text& hintText = hint.AddComponent<Text>();
        hintText.SetText("닉네임을 입력하세요");
        field = &box.AddComponent<InputField>();
        field->textComponent = label;
        field->placeholder = &hintText;
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
        s.h.Step();
    }
    // Only queues the event; the next Step delivers it. Several calls before one Step arrive
    // together in the same frame, in the order of the calls.
    void Type(Kind kind, const std::string& text, int cursor = 0) {
        s.w.Input().Queue(InputEvent::Text(kind, text, cursor));
    }
};

TEST_F(InputFieldTest, KoreanIsComposedAtTheCaretAndCountsOnlyOnceCommitted) {
    ASSERT_TRUE(s.h.Tap("Canvas/Nickname"));
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(UiSystem::Of(s.w).WantsTextInput());
    // The box is 600 x 80 around (960, 540), so its corner is at 960 - 300 = 660 and 540 - 40 =
    // 500.
    EXPECT_EQ(UiSystem::Of(s.w).TextInputRect(), (Rect{660, 500, 600, 80}));
    // 한글: the IME shows each syllable as it grows, then commits it.
    for (const char* step : {"ㅎ", "하", "한"}) {
        // Each editing event replaces the unfinished syllable instead of adding to it. The label
        // shows it, while text() stays empty until a TextInput event commits it.
        Type(Kind::TextEditing, step, 1);
        s.h.Step();
        EXPECT_EQ(label->text(), step);
        EXPECT_EQ(field->text(), "");
        // The placeholder has to go as soon as a composition is visible, although the field's text
        // is still empty; otherwise the two would overlap.
        EXPECT_FALSE(field->placeholder->enabled());
    }
    Type(Kind::TextInput, "한");
    // A commit and the start of the next syllable share a frame here. The label then shows the
    // committed text followed by the composition.
    Type(Kind::TextEditing, "ㄱ", 1);
    s.h.Step();
    EXPECT_EQ(field->text(), "한");
    EXPECT_EQ(label->text(), "한ㄱ");
    Type(Kind::TextEditing, "글", 1);
    Type(Kind::TextInput, "글");
    Type(Kind::TextEditing, "", 0);
    s.h.Step();
    EXPECT_EQ(field->text(), "한글");
    EXPECT_EQ(label->text(), "한글");
    // One notification for each commit and none for the composition steps.
    EXPECT_EQ(changes, (std::vector<std::string>{"한", "한글"}));
    // The caret counts code points: the two syllables take six bytes in UTF-8, but the position is
    // 2.
    EXPECT_EQ(field->caretPosition(), 2);
}

TEST_F(InputFieldTest, EditingKeysWorkOnWholeCodePointsAndTheLimitCountsThem) {
    field->characterLimit = 5;
    ASSERT_TRUE(s.h.Tap("Canvas/Nickname"));
    Type(Kind::TextInput, "고스톱");
    s.h.Step();
    // Moves the caret from 3 to 2, so Backspace takes the middle syllable and not the last one.
    s.Key(KeyCode::LeftArrow);
    s.h.Step();
    s.Key(KeyCode::Backspace);  // removes 스, the syllable before the caret
    s.h.Step();
    EXPECT_EQ(field->text(), "고톱");
    s.Key(KeyCode::Home);
    s.h.Step();
    Type(Kind::TextInput, "짱a");
    s.h.Step();
    EXPECT_EQ(field->text(), "짱a고톱");
    // Home and the two typed characters left the caret at 2, so Delete removes 고, the syllable
    // after it.
    s.Key(KeyCode::Delete);
    s.h.Step();
    EXPECT_EQ(field->text(), "짱a톱");
    // The three characters present leave room for 1 and 2. They go in at the caret, before 톱, and
    // the rest of the input is cut off.
    Type(Kind::TextInput, "12345");  // two left under the limit of five
    s.h.Step();
    EXPECT_EQ(field->text(), "짱a12톱");
    s.Key(KeyCode::End);
    s.h.Step();
    // Return ends the edit and reports the text once; it adds no line break.
    s.Key(KeyCode::Return);
    s.h.Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"짱a12톱"});
    Type(Kind::TextInput, "x");  // not focused: ignored
    s.h.Step();
    EXPECT_EQ(field->text(), "짱a12톱");
}

TEST_F(InputFieldTest, WhatThePlayerTypesIsShownAsTypedAndControlCharactersNeverGetIn) {
    // Switched on deliberately: the field has to switch it off again, or typed tags would colour
    // the name instead of being shown.
    label->SetSupportRichText(true);
    ASSERT_TRUE(s.h.Tap("Canvas/Nickname"));
    Type(Kind::TextInput,
         "<color=#FF0000>red</color>\n\x07"
         "x\xff");
    s.h.Step();
    // The line break and the control character are dropped. The byte FF can never occur in UTF-8
    // and becomes the replacement character U+FFFD, whose three bytes are EF BF BD.
    EXPECT_EQ(field->text(), "<color=#FF0000>red</color>x\xEF\xBF\xBD");
    EXPECT_FALSE(label->supportRichText());
    EXPECT_EQ(label->text(), field->text());
    // Text set by code is filtered as well: the tab becomes a space, and the carriage return and
    // line feed vanish.
    field->SetText("a\tb\r\n");
    EXPECT_EQ(field->text(), "a b");
}

TEST_F(InputFieldTest, ATouchElsewhereEndsTheEditAndAnotherFieldTakesTheKeyboard) {
    GameObject& other = s.Box("Other", nullptr, {300, 80}, {300, 200});
    other.AddComponent<Image>();
    GameObject& otherText = s.w.CreateUiObject("Text", &other.transform());
    InputField& second = other.AddComponent<InputField>();
    second.textComponent = &otherText.AddComponent<Text>();
    s.h.Step();
    ASSERT_TRUE(s.h.Tap("Canvas/Nickname"));
    Type(Kind::TextInput, "가");
    // Leaves a syllable unfinished on purpose, so that the tap on the other field interrupts a
    // composition.
    Type(Kind::TextEditing, "나", 1);
    s.h.Step();
    ASSERT_TRUE(s.h.Tap("Canvas/Other"));
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(second.isFocused());
    EXPECT_EQ(UiSystem::Of(s.w).Focus(), &second);
    EXPECT_EQ(field->compositionString(), "");  // the unfinished syllable is dropped
    EXPECT_EQ(label->text(), "가");
    // The end is reported once, with the committed text only.
    EXPECT_EQ(ends, std::vector<std::string>{"가"});
    // Outside both boxes, so the focus goes to no field and text input is no longer wanted.
    s.h.TapAt({1700, 900});  // nothing there
    EXPECT_FALSE(second.isFocused());
    EXPECT_FALSE(UiSystem::Of(s.w).WantsTextInput());
}

}  // namespace
