/*
 * Declares the settings popup and the states its section switch moves between. The button handlers
 * call UpdateSection, the one place that writes _curSectionType after construction, and the
 * sections call it too through the popup they receive in PreInit or SetActive. The scene
 * references have to be filled before PreInit, since an empty one is skipped there and a change
 * section missed that way has no popup to return to.
 */
#pragma once

#include <string>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "foundation/ui/PopupBase.h"
#include "hub/settings/ButtonToggle.h"
#include "hub/settings/SettingSections.h"

namespace Velk::Popup {

// LoseMoney and UserBan lie one level below MyInfo; Credit, GameData and MyInfo lie directly below
// Setting. OnPressedCloseButton follows these levels.
enum class SectionType { Setting = 0, Credit = 1, GameData = 2, MyInfo = 3, LoseMoney = 4, UserBan = 5 };

// The hub's settings, "SettingPopup": the sound switches, the version, and the way to the credits, the
// account section and the player-info section with its two change sections.
class SettingPopup : public DEZoveDaz::UI::PopupBase {
public:
    static constexpr const char* kName = "SettingPopup";
    static constexpr float kSettingHeight = 870.0f;
    static constexpr float kSectionHeight = 700.0f;

    // Set in the scene.
    Runtime::Ref<ButtonToggle> sfxToggle;
    Runtime::Ref<ButtonToggle> bgmToggle;
    Runtime::Ref<Runtime::Text> versionText;
    Runtime::Ref<Runtime::GameObject> settingSection;
    Runtime::Ref<Runtime::GameObject> creditSection;
    Runtime::Ref<MyInfoSection> myInfoSection;
    Runtime::Ref<ChangeLoseMoneySection> changeLoseMoneySection;
    Runtime::Ref<ChangeUserBanSection> changeUserBanSection;
    Runtime::Ref<DataSection> gameDataSection;
    Runtime::Ref<Runtime::RectTransform> popupRectTrs;
    Runtime::Ref<Runtime::RectTransform> scrollContent;
    // A setting of the program: the privacy-policy page.
    std::string privacyPolicyUrl;

    void PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) override;
    void ShowWill() override;
    void HideWill() override;
    // The back key steps back just like the close button, so it hides the popup only from the main
    // section.
    void OnPressedBackKey() override { OnPressedCloseButton(); }

    void UpdateSection(SectionType newSection);
    void AcceptToggles(bool isNoFade);
    void OnPressedSfxToggle();
    void OnPressedBgmToggle();
    void OnPressedCreditButton() { UpdateSection(SectionType::Credit); }
    void OnPressedMyInfoButton() { UpdateSection(SectionType::MyInfo); }
    void OnPressedDataButton() { UpdateSection(SectionType::GameData); }
    void OnPressedTutorialButton();
    void OnTerminationTextButton();
    void OnPressedCloseButton();
    SectionType CurSectionType() const { return _curSectionType; }
    std::string ToString() const override { return kName; }

private:
    SectionType _curSectionType = SectionType::Setting;
};

}  // namespace Velk::Popup
