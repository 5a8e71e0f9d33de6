// The settings popup through its buttons: what the player sets survives a restart of the program, and a
// change of the daily loss limit recomputes the lockout at once.
#include <gtest/gtest.h>

#include "base/DateTime.h"
#include "foundation/sound/SoundManager.h"
#include "hub/popupscene/HubPopupScene.h"
#include "hub/settings/SettingsBuilder.h"
#include "records/ZanpoGlobalValue.h"
#include "support/TempFolder.h"

namespace {

using DEZoveDaz::Sound::SoundManager;
using DEZoveDaz::Util::DateTime;
using HubPopupTest::HubPopupScene;
using Velk::Popup::SectionType;

// As the first base, the popups exist before the scene's constructor receives the callback that
// fills them, and they are destroyed after the scene.
struct SettingsPopupsHolder {
    Velk::Popup::HubSettingsPopups popups;
};

struct SettingsScene : SettingsPopupsHolder, HubPopupScene {
    // The body runs once the HubPopupScene base is complete, so PreInit works on the store chosen
    // in the options. Switches stored by an earlier scene on the same file win over the three true
    // defaults, which the restart test relies on.
    explicit SettingsScene(HubPopupTest::SceneOptions options = {})
        : HubPopupScene(
              [this](Runtime::World& world, Runtime::Transform& root) {
                  popups = Velk::Popup::BuildHubSettingsPopups(world, root);
              },
              std::move(options)) {
        // The hub's sound set-up: every switch on for a player who never stored one.
        SoundManager::Instance()->PreInit(true, true, true, "Sounds/SFX/Velk", "Sounds/BGM", "Main", 0.5f,
                                          1.0f);
    }
    Velk::Popup::SettingPopup& popup() { return *popups.setting; }
    bool Tap(const std::string& path) { return h.Tap("PopupCanvas/PopupRoot/SettingPopup/Popup/" + path); }
    // The badge is faded through its group's alpha, so more than half opaque counts as showing.
    bool BadgeShows() const { return popups.setting->myInfoSection->acceptGroup->alpha() > 0.5f; }
};

// Keeps the preferences in a file instead of the default store, so that a second scene can open
// what the first one wrote.
HubPopupTest::SceneOptions InFile(const std::filesystem::path& file) {
    HubPopupTest::SceneOptions o;
    o.storeFile = file;
    return o;
}

// The inner block is the first run of the program. Its scene is destroyed at the closing brace,
// before the second scene opens the same file, while the folder outlives both.
TEST(Settings, SwitchesLimitAndBanSurviveARestart) {
    ZanpoTest::TempFolder folder;
    const auto file = folder / "preferences.sqlite3";
    {
        SettingsScene s(InFile(file));
        ASSERT_TRUE(s.ShowAndWait("SettingPopup"));
        EXPECT_TRUE(s.popup().sfxToggle->IsOn());
        ASSERT_TRUE(s.Tap("SettingSection/Content/SfxToggle"));
        ASSERT_TRUE(s.Tap("SettingSection/Content/BgmToggle"));
        EXPECT_FALSE(s.popup().sfxToggle->IsOn());
        EXPECT_FALSE(s.popup().bgmToggle->IsOn());

        ASSERT_TRUE(s.Tap("SettingSection/Content/MyInfoButton"));
        EXPECT_EQ(s.popup().myInfoSection->curLoseMoneyText->text(), "-350억냥");
        ASSERT_TRUE(s.Tap("MyInfoSection/LoseMoneyChangeButton"));
        // The radios follow the limits: index 0 is 70억 and index 1 is 350억, the limit a new player
        // starts with.
        EXPECT_EQ(s.popup().changeLoseMoneySection->CurIndex(), 1) << "the current limit's radio";
        ASSERT_TRUE(s.Tap("ChangeLoseMoneySection/Radio_0"));
        ASSERT_TRUE(s.Tap("ChangeLoseMoneySection/ChangeButton"));
        EXPECT_EQ(s.popup().CurSectionType(), SectionType::MyInfo);
        EXPECT_EQ(s.popup().myInfoSection->curLoseMoneyText->text(), "-70억냥");
        // The badge is looked at one frame after the change.
        s.h.Step();
        EXPECT_TRUE(s.BadgeShows()) << "a changed limit flashes the badge";

        ASSERT_TRUE(s.Tap("MyInfoSection/UserBanButton"));
        ASSERT_TRUE(s.Tap("ChangeUserBanSection/Radio_1"));
        // Radio_1 is a ban of ten days counted from the scene's clock, 1 June 2024 at 10:00. The
        // text shows only the dates, but the stored times keep the hour.
        EXPECT_EQ(s.popup().changeUserBanSection->banPeriodText->text(), "2024.06.01-2024.06.11");
        ASSERT_TRUE(s.Tap("ChangeUserBanSection/ChangeButton"));
        EXPECT_EQ(s.popup().myInfoSection->userBanPeriodText->text(), "2024.06.01-2024.06.11");
        EXPECT_FALSE(s.popup().myInfoSection->userBanButton->interactable()) << "a running ban cannot change";
        // The first back press returns from the MyInfo section to the Setting section, and the
        // second closes the popup.
        s.PressBack();
        s.PressBack();
        ASSERT_TRUE(s.h.StepUntil([&] { return !s.Showing("SettingPopup"); }, 64));
    }
    SettingsScene s(InFile(file));
    // These checks come before the popup is shown, so the values can only have come from the file.
    EXPECT_FALSE(SoundManager::Instance()->IsSfxOn());
    EXPECT_FALSE(SoundManager::Instance()->IsBgmOn());
    EXPECT_EQ(s.user->curMaxLimitLoseMoney, Zanpo::ZanpoGlobalValue::limitMoney70);
    EXPECT_EQ(s.user->curBanStartTime, DateTime(2024, 6, 1, 10, 0, 0));
    EXPECT_EQ(s.user->curBanEndTime, DateTime(2024, 6, 11, 10, 0, 0));
    ASSERT_TRUE(s.ShowAndWait("SettingPopup"));
    EXPECT_FALSE(s.popup().sfxToggle->IsOn());
    EXPECT_FALSE(s.popup().bgmToggle->IsOn());
    ASSERT_TRUE(s.Tap("SettingSection/Content/MyInfoButton"));
    EXPECT_EQ(s.popup().myInfoSection->curLoseMoneyText->text(), "-70억냥");
    EXPECT_FALSE(s.popup().myInfoSection->userBanButton->interactable());
}

// If the loss is below the new limit, the lockout ends now. If it reaches the limit, the lockout
// lasts until midnight or for six hours, whichever ends later: from 10:00 six hours end at 16:00,
// so midnight holds, but from 20:00 they end at 02:00. A loss equal to the limit locks as well.
TEST(Settings, AChangeOfLimitRecomputesTheLockoutAtOnce) {
    struct Case {
        const char* why;
        int limitEok;
        int lostEok;
        int hour;
        int radio;
        DateTime lockedUntil;
    };
    const Case cases[] = {
        {"70억 with 80억 lost, to 350억: play again at once", 70, 80, 10, 1, DateTime(2024, 6, 1, 10, 0, 0)},
        {"350억 with 100억 lost, to 70억 at 10:00: to midnight", 350, 100, 10, 0,
         DateTime(2024, 6, 2, 0, 0, 0)},
        {"350억 with 100억 lost, to 70억 at 20:00: six hours", 350, 100, 20, 0,
         DateTime(2024, 6, 2, 2, 0, 0)},
        {"350억 with 70억 lost, to 70억: locked as at the limit", 350, 70, 10, 0,
         DateTime(2024, 6, 2, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SettingsScene s;
        s.clock.Set(DateTime(2024, 6, 1, c.hour, 0, 0));
        // The product needs 64 bits: 350 x 100,000,000 is 35,000,000,000, too large for a 32-bit
        // int.
        s.user->curMaxLimitLoseMoney = Data::Money::FromInt64(std::int64_t{c.limitEok} * 100'000'000);
        s.user->curTodayLoseMoney = Data::Money::FromInt64(std::int64_t{c.lostEok} * 100'000'000);
        // Each case starts with a lockout until midnight, so the first one must pull the end back
        // to 10:00 and the third must push it on to 02:00.
        s.user->curEndMaxLoseMoneyBanTime = DateTime(2024, 6, 2, 0, 0, 0);
        ASSERT_TRUE(s.ShowAndWait("SettingPopup"));
        s.popup().UpdateSection(SectionType::MyInfo);
        ASSERT_TRUE(s.Tap("MyInfoSection/LoseMoneyChangeButton"));
        ASSERT_TRUE(s.Tap("ChangeLoseMoneySection/Radio_" + std::to_string(c.radio)));
        ASSERT_TRUE(s.Tap("ChangeLoseMoneySection/ChangeButton"));
        EXPECT_EQ(s.Saved().curEndMaxLoseMoneyBanTime, c.lockedUntil) << c.why;
    }
}

TEST(Settings, TheBackKeyLeavesTheLimitAndTheSameLimitLeavesTheBadgeHidden) {
    SettingsScene s;
    ASSERT_TRUE(s.ShowAndWait("SettingPopup"));
    s.popup().UpdateSection(SectionType::MyInfo);
    ASSERT_TRUE(s.Tap("MyInfoSection/LoseMoneyChangeButton"));
    ASSERT_TRUE(s.Tap("ChangeLoseMoneySection/Radio_0"));
    // Leaving with the back key drops the chosen radio: only ChangeButton applies it.
    s.PressBack();
    EXPECT_EQ(s.popup().CurSectionType(), SectionType::MyInfo);
    EXPECT_EQ(s.user->curMaxLimitLoseMoney, Zanpo::ZanpoGlobalValue::limitMoney350);
    EXPECT_FALSE(s.BadgeShows());

    ASSERT_TRUE(s.Tap("MyInfoSection/LoseMoneyChangeButton"));
    // No radio is pressed this time. The section has opened again on the current limit, not on the
    // 70억 picked before, so the press confirms 350억 and counts as no change.
    ASSERT_TRUE(s.Tap("ChangeLoseMoneySection/ChangeButton"));  // 350억 confirmed again
    s.h.Step();
    EXPECT_FALSE(s.BadgeShows());
    s.PressBack();
    EXPECT_EQ(s.popup().CurSectionType(), SectionType::Setting);
    // Back in the Setting section the popup must also have that section's height again.
    EXPECT_FLOAT_EQ(s.popup().popupRectTrs->SizeDelta().y, Velk::Popup::SettingPopup::kSettingHeight);
}

}  // namespace
