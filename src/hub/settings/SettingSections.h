#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "hub/popupkit/PopupKit.h"
#include "hub/staticdata/VelkGameResources.h"
#include "playerdata/UserData.h"

namespace Velk::UI {
class ProfileButton;
}

namespace Velk::Popup {

class SettingPopup;

// The end of the daily-loss lockout for a limit changed at `now` with `todayLoss` lost today: now when
// the loss is below the new limit (a running lockout ends at once); otherwise six hours on, or the next
// midnight when six hours on is still today.
DEZoveDaz::Util::DateTime LockoutEndForLimit(const Data::Money& todayLoss, const Data::Money& newLimit,
                                             DEZoveDaz::Util::DateTime now);

// The player-info section: the daily loss limit and the self-imposed ban, each with its change button.
class MyInfoSection : public Runtime::Component {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Text> curLoseMoneyText;
    Runtime::Ref<Runtime::Image> userBanButtonImage;
    Runtime::Ref<Runtime::Text> userBanPeriodText;
    Runtime::Ref<Runtime::Button> userBanButton;
    Runtime::Ref<Runtime::Text> userBanButtonText;
    Runtime::Ref<Runtime::CanvasGroup> acceptGroup;  // the "changed" badge

    void PreInit();
    void SetActive(bool isEnable, SettingPopup& settingPopup);
    void OnPressedLoseMoneyChangeButton();
    void OnPressedUserBanChangeButton();
    void Release();
    std::string ToString() const override { return "MyInfoSection"; }

private:
    Runtime::Ref<SettingPopup> _settingPopup;
    std::shared_ptr<Data::UserData> _userData;
    bool _isGoneLoseMoney = false;
    int _curManUnit = 0;
    std::shared_ptr<const Velk::Sdb::VelkGameResources> _resources;
    Velk::PopupKit::Flash _badgeFlash;
};

// Choosing the daily loss limit: radio 0 is 70억, radio 1 is 350억.
class ChangeLoseMoneySection : public Runtime::Component {
public:
    // Set in the scene.
    std::vector<Runtime::Ref<Runtime::Image>> radioImages;

    void PreInit(SettingPopup& settingPopup);
    void SetActive(bool enable);
    void OnPressedRadioImages(int idx);
    void OnPressedChangeButton();
    void OnPressedCancelButton();
    int CurIndex() const { return _curIndex; }
    std::string ToString() const override { return "ChangeLoseMoneySection"; }

private:
    void SelectButton(int idx);
    Runtime::Ref<SettingPopup> _settingPopup;
    int _curIndex = 0;
    std::shared_ptr<const Velk::Sdb::VelkGameResources> _resources;
};

// Banning oneself from play for 3, 10 or 15 days.
class ChangeUserBanSection : public Runtime::Component {
public:
    // Set in the scene.
    std::vector<Runtime::Ref<Runtime::Image>> radioImages;
    Runtime::Ref<Runtime::Text> banPeriodText;

    void PreInit(SettingPopup& settingPopup);
    void SetActive(bool enable);
    void OnPressedRadioImages(int idx);
    void OnPressedChangeButton();
    void OnPressedCancelButton();
    std::string ToString() const override { return "ChangeUserBanSection"; }

private:
    Runtime::Ref<SettingPopup> _settingPopup;
    int _curIndex = 0;
    std::map<int, int> _banPeriodDictionary;
    std::shared_ptr<const Velk::Sdb::VelkGameResources> _resources;
};

// The account section: a guest links the game to the platform identity, keeping the nickname.
class DataSection : public Runtime::Component {
public:
    // Set in the scene.
    Runtime::Ref<Velk::UI::ProfileButton> profileButton;  // refreshed after a change of name
    Runtime::Ref<Runtime::GameObject> androidSection;
    Runtime::Ref<Runtime::GameObject> iosSection;
    Runtime::Ref<Runtime::GameObject> androidLoggedIn;
    Runtime::Ref<Runtime::GameObject> androidNonLogIn;
    // Set by the hub: the forced start of the cloud store, and the refresh of its event popup.
    std::function<void()> startCloudForced;
    std::function<void()> refreshEventPopup;

    void SetActive(bool isEnable);
    void UpdateAndroidLoginSection();
    void OnPressedLoginButton();
    void LoginToBackend(const std::string& googleIdentifier);
    std::string ToString() const override { return "DataSection"; }
};

}  // namespace Velk::Popup
