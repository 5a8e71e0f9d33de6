// The developer's test panel: each button's change reaches the saved record and the texts.
#include <gtest/gtest.h>

#include "hub/popupscene/HubPopupScene.h"
#include "hub/settings/SettingsBuilder.h"

namespace {

using HubPopupTest::HubPopupScene;

// The pointer sits in a base listed before HubPopupScene. As a member of PanelScene it would be
// initialised after the scene's constructor, and its nullptr initialiser would wipe what the build
// callback had stored.
struct PanelHolder {
    Velk::Popup::GameSettingPopup* panel = nullptr;
};

struct PanelScene : PanelHolder, HubPopupScene {
    PanelScene()
        : HubPopupScene([this](Runtime::World& world, Runtime::Transform& root) {
              panel = &Velk::Popup::BuildGameSettingPopup(world, root);
          }) {}
    bool Tap(const std::string& button) {
        return h.Tap("PopupCanvas/PopupRoot/GameSettingPopup/Popup/" + button);
    }
};

TEST(GameSettingPopup, ButtonsChangeTheSavedRecordAndTheTexts) {
    PanelScene s;
    ASSERT_TRUE(s.ShowAndWait("GameSettingPopup"));
    EXPECT_EQ(s.panel->userMoneyText->text(), "골드: 30만냥\n번개: 3개\n번개 부스트: ")
        << "no boost: the label ends it";
    ASSERT_TRUE(s.Tap("WinButton"));
    ASSERT_TRUE(s.Tap("WinButton"));
    ASSERT_TRUE(s.Tap("LoseButton"));
    ASSERT_TRUE(s.Tap("LoseButton"));
    ASSERT_TRUE(s.Tap("LoseButton"));
    // The rate is 2 wins of 5 games, 40%, and the second line counts the three losses in a row.
    EXPECT_EQ(s.panel->winLoseText->text(), "승: 2 / 패: 3 (40.00%)\n3 연패중");
    ASSERT_TRUE(s.Tap("SubMoney1000"));  // 30만 less 1,000만 follows Money's subtraction
    EXPECT_EQ(s.Saved().gameMoney->ToDecimalString(), "-9700000");
    ASSERT_TRUE(s.Tap("ResetMoney"));
    ASSERT_TRUE(s.Tap("AddMoney1000"));
    ASSERT_TRUE(s.Tap("AddLightning100"));
    EXPECT_EQ(s.Saved().gameMoney->ToDecimalString(), "5000000000");
    EXPECT_EQ(s.Saved().lightning.val, 103);
    // The boost is written straight into the held record, and the text is read after the next
    // press. The 2 becomes x2, and the 1 and 5 become 1판/5판.
    s.user->lightningBoostData = Data::LightningBoostData{0, 2, 1, 5};
    ASSERT_TRUE(s.Tap("ResetBan"));
    EXPECT_EQ(s.panel->userMoneyText->text(), "골드: 50억냥\n번개: 103개\n번개 부스트: x2, 1판/5판");
    ASSERT_TRUE(s.Tap("ResetLightingBoost"));
    EXPECT_FALSE(s.Saved().lightningBoostData.has_value());
    ASSERT_TRUE(s.Tap("ResetWinLoseButton"));
    // With no games played the rate prints as 0.00%, and the streak line stays empty after the
    // line break.
    EXPECT_EQ(s.panel->winLoseText->text(), "승: 0 / 패: 0 (0.00%)\n");
}

}  // namespace
