#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/harness/Harness.h"
#include "foundation/ui/PopupToast.h"

namespace {

using namespace Runtime;
using Velk::Popup::PopupToast;

// A toast that may be closed after 1 s and closes itself after 3 s; its frame takes the touches.
class PopupToastTest : public ::testing::Test {
protected:
    Harness h;
    PopupToast* toast = nullptr;

    void SetUp() override {
        GameObject& canvas = h.world().CreateUiObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& object = h.world().CreateUiObject("Toast", &canvas.transform());
        object.rectTransform()->SetSizeDelta({700, 120});
        object.AddComponent<Image>();
        toast = &object.AddComponent<PopupToast>();
        toast->mustShowSec = 1.0f;
        toast->showingSec = 3.0f;
        GameObject& label = h.world().CreateUiObject("Text", &object.transform());
        toast->toastText = &label.AddComponent<Text>();
        object.AddComponent<Button>().onClick.AddListener([this] { toast->OnPressedToast(); });
        toast->PreInit();
        h.Step();
    }
    float Scale() const { return toast->transform().LocalScale().x; }
};

TEST_F(PopupToastTest, PopsUpAndClosesItselfAfterItsShowingTime) {
    toast->SetText("하루 손실 한도에 도달했어요");
    EXPECT_EQ(Scale(), 0.0f);
    toast->Show();
    h.StepSeconds(0.2);
    EXPECT_GT(Scale(), 1.0f);  // the out-back ease overshoots
    h.StepSeconds(0.2);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(toast->toastText->text(), "하루 손실 한도에 도달했어요");
    h.StepSeconds(3.0);  // 0.4 s pop-up + 3 s
    EXPECT_FALSE(toast->IsShowing());
    h.StepSeconds(0.4);
    EXPECT_EQ(Scale(), 0.0f);
}

TEST_F(PopupToastTest, ASecondShowWhileShowingIsIgnoredAndATouchWorksOnlyAfterTheMustShowTime) {
    toast->Show();
    h.StepSeconds(0.6);
    toast->Show();  // shows once: no restart of the pop-up
    EXPECT_EQ(Scale(), 1.0f);
    ASSERT_TRUE(h.Tap("Canvas/Toast"));  // 0.2 s after the pop-up: too early
    EXPECT_TRUE(toast->IsShowing());
    h.StepSeconds(0.9);
    EXPECT_TRUE(toast->CanSkip());
    ASSERT_TRUE(h.Tap("Canvas/Toast"));
    EXPECT_FALSE(toast->IsShowing());
    h.StepSeconds(0.4);
    EXPECT_EQ(Scale(), 0.0f);
}

TEST_F(PopupToastTest, AToastClosedEarlyKeepsNoTimerForTheNextShowing) {
    toast->Show();
    h.StepSeconds(1.2);
    toast->Hide(0.4f);
    h.StepSeconds(0.5);
    toast->Show();  // the first showing's timers would unlock at 1.4 s and close at 3.4 s
    h.StepSeconds(0.3);
    EXPECT_FALSE(toast->CanSkip());
    h.StepSeconds(2.0);
    EXPECT_TRUE(toast->IsShowing());
    EXPECT_EQ(Scale(), 1.0f);
}

}  // namespace
