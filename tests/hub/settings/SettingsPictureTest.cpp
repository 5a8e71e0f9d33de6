// The settings popup's main section drawn by the engine, compared with a golden PNG at 960 x 540.
#include <gtest/gtest.h>

#include "foundation/sound/SoundManager.h"
#include "hub/popupscene/HubPopupPicture.h"
#include "hub/settings/SettingsBuilder.h"
#include "support/GoldenImage.h"

namespace {

TEST(SettingsPictures, TheMainSectionWithTheMusicSwitchedOff) {
    HubPopupTest::DrawnPopupScene d(
        [](Runtime::World& w, Runtime::Transform& root) { Velk::Popup::BuildSettingPopup(w, root); });
    DEZoveDaz::Sound::SoundManager::Instance()->PreInit(true, true, true, "Sounds/SFX/Velk", "Sounds/BGM",
                                                        "Main", 0.5f, 1.0f);
    DEZoveDaz::Sound::SoundManager::Instance()->SetIsBgmOn(false);
    ASSERT_TRUE(d.s.ShowAndWait("SettingPopup"));
    d.s.h.StepSeconds(0.5);
    EXPECT_TRUE(ZanpoTest::MatchesGoldenImage("tests/hub/settings/golden/settings.png", d.view->Capture()));
}

}  // namespace
