/*
 * Drives the sections of the settings popup that show and change the player's record: the daily
 * loss limit, the self-imposed ban and the link to a platform account. MyInfoSection displays the
 * record and sends the player to a change section; that section writes the record, saves it and
 * asks the popup to show MyInfo again, which rereads it. PreInit comes first, since it supplies
 * the sprites, the ban periods and the change sections' popup. The account link is a chain of
 * backend callbacks, each of which checks that the section still exists before touching it.
 */
#include "hub/settings/SettingSections.h"

#include "base/Log.h"
#include "base/WallClock.h"
#include "engine/Resources.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/hud/ProfileButton.h"
#include "hub/settings/SettingPopup.h"
#include "platform/backend/IGameBackend.h"
#include "platform/cloud/ICloudKeyValueStore.h"
#include "platform/games/IGamesService.h"
#include "records/ZanpoGlobalValue.h"

namespace Velk::Popup {

using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::NewSdb::SdbManager;
using DEZoveDaz::Util::DateTime;
using DEZoveDaz::Util::Log;
using DEZoveDaz::Util::WallClock;
using Zanpo::ZanpoGlobalValue;
namespace VelkGameUtil = Zanpo::Util::VelkGameUtil;

namespace {

// These match the order of radioImages, and OnPressedChangeButton picks the saved limit by them.
constexpr int kLimit350Index = 1;
constexpr int kLimit70Index = 0;

void SetRadio(const Velk::Sdb::VelkGameResources* resources, Runtime::Image* image, bool selected) {
    if (resources == nullptr || image == nullptr) {
        return;
    }
    image->SetSprite(Runtime::Resources::Load<Runtime::Sprite>(resources->GetSettingRadioSprites(selected)));
}

void SelectRadios(const Velk::Sdb::VelkGameResources* resources,
                  const std::vector<Runtime::Ref<Runtime::Image>>& radios, int selected) {
    for (std::size_t i = 0; i < radios.size(); ++i) {
        SetRadio(resources, radios[i].Get(), static_cast<int>(i) == selected);
    }
}

}  // namespace

// A loss equal to the limit already counts as reached, since only a smaller one returns now. With
// a span of six hours, a change at 10:00 gives 16:00 on the same day, so the result is the next
// midnight; a change at 20:00 gives 02:00 tomorrow, which is returned as it is.
DateTime LockoutEndForLimit(const Data::Money& todayLoss, const Data::Money& newLimit, DateTime now) {
    if (todayLoss < newLimit) {
        return now;
    }
    const DateTime later = now.AddHours(ZanpoGlobalValue::addMaxMoneyLimitHour);
    if (later.Day() == now.Day() && later.Month() == now.Month()) {
        return now.Date().AddDays(1);
    }
    return later;
}

// ---- player info --------------------------------------------------------------------------------------

void MyInfoSection::PreInit() {
    _userData = GameDataManager2::GetData<Data::UserData>();
    _resources = SdbManager::GetSdbOrNull<Velk::Sdb::VelkGameResources>();
    if (Runtime::CanvasGroup* badge = acceptGroup.Get()) {
        _badgeFlash.Release(*badge);
    }
    // The limit as it stands now is the baseline that SetActive later compares with to decide on
    // the badge; without a record it is 0.
    _curManUnit = _userData ? _userData->curMaxLimitLoseMoney.GetManUnit() : 0;
}

// Called for both showing and hiding. The record is fetched anew each time, so what a change
// section saved appears on return; without a record the texts and the button stay as they were.
void MyInfoSection::SetActive(bool isEnable, SettingPopup& settingPopup) {
    _settingPopup = &settingPopup;
    gameObject().SetActive(isEnable);
    _userData = GameDataManager2::GetData<Data::UserData>();
    if (!_userData) {
        return;
    }
    const Data::UserData& u = *_userData;
    if (Runtime::Text* t = curLoseMoneyText.Get()) {
        t->SetText("-" + u.curMaxLimitLoseMoney.GetShortenMoney(true, false));
    }
    // A time equal to curBanEndTime already counts as free. While a ban runs the button is not
    // interactable, so the ban section cannot be opened from here to replace it.
    const bool free = !(WallClock::LocalNow() < u.curBanEndTime);
    SetRadio(_resources.get(), userBanButtonImage.Get(), free);
    if (Runtime::Text* t = userBanButtonText.Get()) {
        t->SetColor(VelkGameUtil::ToColor(free ? "#FFFFFF" : "#F4CE9F"));
    }
    if (Runtime::Text* t = userBanPeriodText.Get()) {
        t->SetColor(VelkGameUtil::ToColor(free ? "#843500" : "#AD956F"));
        t->SetText(free ? "없음" : VelkGameUtil::GetPeriod(u.curBanStartTime, u.curBanEndTime));
    }
    if (Runtime::Button* b = userBanButton.Get()) {
        b->SetInteractable(free);
    }
    // Going to the limit section calls this with false, which leaves the flag set; the return with
    // true consumes it, whether the player changed the limit or cancelled. The badge plays only if
    // the unit value differs, so choosing the same limit again shows nothing.
    if (isEnable && _isGoneLoseMoney) {
        _isGoneLoseMoney = false;
        const int manUnit = u.curMaxLimitLoseMoney.GetManUnit();
        if (manUnit != _curManUnit) {
            if (Runtime::CanvasGroup* badge = acceptGroup.Get()) {
                _badgeFlash.Play(*badge);
            }
        }
        _curManUnit = manUnit;
    }
}

void MyInfoSection::OnPressedLoseMoneyChangeButton() {
    _isGoneLoseMoney = true;
    if (SettingPopup* popup = _settingPopup.Get()) {
        popup->UpdateSection(SectionType::LoseMoney);
    }
}

void MyInfoSection::OnPressedUserBanChangeButton() {
    if (SettingPopup* popup = _settingPopup.Get()) {
        popup->UpdateSection(SectionType::UserBan);
    }
}

void MyInfoSection::Release() {
    // If the popup is hidden while the limit section is open, a flag left set would make the next
    // visit to this section compare limits as if returning from a change.
    _isGoneLoseMoney = false;
    if (Runtime::CanvasGroup* badge = acceptGroup.Get()) {
        _badgeFlash.Release(*badge);
    }
}

// ---- daily loss limit ---------------------------------------------------------------------------------

void ChangeLoseMoneySection::PreInit(SettingPopup& settingPopup) {
    _settingPopup = &settingPopup;
    _resources = SdbManager::GetSdbOrNull<Velk::Sdb::VelkGameResources>();
}

void ChangeLoseMoneySection::SetActive(bool enable) {
    gameObject().SetActive(enable);
    const auto user = GameDataManager2::GetData<Data::UserData>();
    if (!user) {
        return;
    }
    // A value of 300 or more selects radio 1 and 60 to 299 selects radio 0; a smaller one keeps
    // the earlier choice.
    const int top = user->curMaxLimitLoseMoney.GetLastUnit();
    if (top >= 300) {
        SelectButton(kLimit350Index);
    } else if (top >= 60) {
        SelectButton(kLimit70Index);
    }
}

void ChangeLoseMoneySection::SelectButton(int idx) {
    SelectRadios(_resources.get(), radioImages, idx);
    _curIndex = idx;
}

void ChangeLoseMoneySection::OnPressedRadioImages(int idx) {
    SelectButton(idx);
}

void ChangeLoseMoneySection::OnPressedChangeButton() {
    const auto user = Velk::PopupKit::HeldUser("SettingPopup", "the limit is not changed");
    if (user) {
        // The new limit has to be written first, because the lockout end is worked out from the
        // limit in the record. Any index other than kLimit350Index saves limitMoney70.
        user->curMaxLimitLoseMoney =
            _curIndex == kLimit350Index ? ZanpoGlobalValue::limitMoney350 : ZanpoGlobalValue::limitMoney70;
        user->curEndMaxLoseMoneyBanTime =
            LockoutEndForLimit(user->curTodayLoseMoney, user->curMaxLimitLoseMoney, WallClock::LocalNow());
        GameDataManager2::SaveData<Data::UserData>(true);
    }
    if (SettingPopup* popup = _settingPopup.Get()) {
        popup->UpdateSection(SectionType::MyInfo);
    }
}

void ChangeLoseMoneySection::OnPressedCancelButton() {
    if (SettingPopup* popup = _settingPopup.Get()) {
        popup->UpdateSection(SectionType::MyInfo);
    }
}

// ---- self-imposed ban ---------------------------------------------------------------------------------

void ChangeUserBanSection::PreInit(SettingPopup& settingPopup) {
    _settingPopup = &settingPopup;
    _resources = SdbManager::GetSdbOrNull<Velk::Sdb::VelkGameResources>();
    _banPeriodDictionary = {{0, 3}, {1, 10}, {2, 15}};
}

void ChangeUserBanSection::SetActive(bool enable) {
    gameObject().SetActive(enable);
    if (enable) {
        // Each opening starts over at radio 0, three days, and this call also fills the period
        // text.
        OnPressedRadioImages(0);
    }
}

void ChangeUserBanSection::OnPressedRadioImages(int idx) {
    // An unknown index leaves the radios, the text and _curIndex untouched. So once PreInit has
    // filled the map, _curIndex is one of its keys, and the lookup with [] in
    // OnPressedChangeButton does not insert a period of 0 days.
    const auto it = _banPeriodDictionary.find(idx);
    if (it == _banPeriodDictionary.end()) {
        Log::Warning("ChangeUserBanSection: no ban period " + std::to_string(idx));
        return;
    }
    SelectRadios(_resources.get(), radioImages, idx);
    const DateTime now = WallClock::LocalNow();
    if (Runtime::Text* t = banPeriodText.Get()) {
        t->SetText(VelkGameUtil::GetPeriod(now, now.AddDays(it->second)));
    }
    _curIndex = idx;
}

void ChangeUserBanSection::OnPressedChangeButton() {
    const auto user = Velk::PopupKit::HeldUser("SettingPopup", "no ban is started");
    if (user) {
        // The ban counts from this press, not from the moment the radio was chosen. One reading of
        // the clock serves both ends, so index 1 puts the end ten days after the start.
        const DateTime now = WallClock::LocalNow();
        user->curBanEndTime = now.AddDays(_banPeriodDictionary[_curIndex]);
        user->curBanStartTime = now;
        GameDataManager2::SaveData<Data::UserData>(true);
    }
    if (SettingPopup* popup = _settingPopup.Get()) {
        popup->UpdateSection(SectionType::MyInfo);
    }
}

void ChangeUserBanSection::OnPressedCancelButton() {
    if (SettingPopup* popup = _settingPopup.Get()) {
        popup->UpdateSection(SectionType::MyInfo);
    }
}

// ---- account ------------------------------------------------------------------------------------------

void DataSection::SetActive(bool isEnable) {
    gameObject().SetActive(isEnable);
    // This build runs on the desktop: the Android variant of the section is the one shown.
    if (Runtime::GameObject* g = iosSection.Get()) {
        g->SetActive(false);
    }
    if (Runtime::GameObject* g = androidSection.Get()) {
        g->SetActive(true);
    }
    UpdateAndroidLoginSection();
}

void DataSection::UpdateAndroidLoginSection() {
    // The status of the cloud account decides the view, not the backend login, so the view does
    // not wait for the callbacks of LoginToBackend.
    const bool available =
        Platform::Service<Platform::ICloudKeyValueStore>::Current().ActiveUser().accountStatus ==
        Platform::CloudAccountStatus::Available;
    if (Runtime::GameObject* g = androidLoggedIn.Get()) {
        g->SetActive(available);
    }
    if (Runtime::GameObject* g = androidNonLogIn.Get()) {
        g->SetActive(!available);
    }
}

void DataSection::OnPressedLoginButton() {
    Platform::ICloudKeyValueStore& cloud = Platform::Service<Platform::ICloudKeyValueStore>::Current();
    if (cloud.ActiveUser().accountStatus == Platform::CloudAccountStatus::Available) {
        return;
    }
    // Authenticate goes first because PlayerId is read after it. Only an exception sets failed; a
    // backend failure reported through a callback is just logged there.
    bool failed = false;
    try {
        Platform::IGamesService& games = Platform::Service<Platform::IGamesService>::Current();
        games.Authenticate();
        if (startCloudForced) {
            startCloudForced();
        }
        Log::Info("DataSection: cloud user \"" + cloud.ActiveUser().userId + "\", player \"" +
                  games.PlayerId() + "\"");
        LoginToBackend(games.PlayerId());
        UpdateAndroidLoginSection();
    } catch (const std::exception& e) {
        Log::Error(std::string("DataSection: the sign-in failed: ") + e.what());
        failed = true;
    }
    // The flag is written on success too, so a later good sign-in clears an earlier failure.
    if (const auto user = Velk::PopupKit::HeldUser("SettingPopup", "the sign-in result is not kept")) {
        user->isPlayServiceFailed.val = failed;
        GameDataManager2::SaveData<Data::UserData>(true);
    }
    // Reached after a failed sign-in as well, since the handler above does not rethrow.
    cloud.Synchronize();
}

// Links the guest in steps: rename the guest account, sign up under the platform id, then ask for
// the old nickname there. A guest called Bori becomes ZP_Bori, and the new account asks for Bori.
// Each step starts in the callback of the one before, so a failed rename ends the chain with the
// local record unchanged.
void DataSection::LoginToBackend(const std::string& googleIdentifier) {
    const auto user = Velk::PopupKit::HeldUser("SettingPopup", "the account is not linked");
    Platform::IGameBackend& backend = Platform::Service<Platform::IGameBackend>::Current();
    if (!user || !backend.IsInitialized() || backend.Nickname().empty()) {
        Log::Info("DataSection: no backend account with a nickname to link");
        return;
    }
    if (googleIdentifier.empty()) {
        Log::Warning("DataSection: the platform player id is not known yet; the account is not linked");
        return;
    }
    const std::string keep = user->userName.val;
    // The callbacks hold this reference instead of a bare pointer and test Get before using the
    // section, which may be gone when they run. The name and the id are captured by value, as the
    // locals end with this function.
    const Runtime::Ref<DataSection> self(this);
    backend.UpdateNickname(
        "ZP_" + keep, [self, keep, googleIdentifier](const Platform::BackendResult& renamed) {
            if (!renamed.IsSuccess()) {
                Log::Info("[RX] rename of the guest account failed: " + renamed.Describe());
                return;
            }
            Platform::IGameBackend& b = Platform::Service<Platform::IGameBackend>::Current();
            b.CustomSignUp(
                googleIdentifier, googleIdentifier,
                [self, keep, googleIdentifier](const Platform::BackendResult& signUp) {
                    Platform::IGameBackend& b2 = Platform::Service<Platform::IGameBackend>::Current();
                    if (signUp.IsSuccess()) {
                        ZanpoGlobalValue::loginType = Zanpo::LoginType::Federation;
                        b2.UpdateNickname(keep, [self](const Platform::BackendResult& r) {
                            Log::Info("[RX] nickname of the linked account: " +
                                      (r.IsSuccess() ? std::string("kept") : r.Describe()));
                            if (DataSection* s = self.Get(); s != nullptr && s->refreshEventPopup) {
                                s->refreshEventPopup();
                            }
                        });
                    } else if (signUp.statusCode == "409") {
                        // 409 is the HTTP status for a conflict. Here it is taken to mean that the
                        // id is signed up already, so the chain logs in to that account instead.
                        b2.CustomLogin(
                            googleIdentifier, googleIdentifier, [self](const Platform::BackendResult& login) {
                                Log::Info("[RX] login to the linked account: " +
                                          (login.IsSuccess() ? std::string("done") : login.Describe()));
                                // Only the nickname of the account logged in to replaces the local one: a
                                // failed login leaves the renamed guest account current.
                                const std::string nickname =
                                    Platform::Service<Platform::IGameBackend>::Current().Nickname();
                                const auto u = GameDataManager2::GetData<Data::UserData>();
                                if (login.IsSuccess() && !nickname.empty() && u) {
                                    u->userName.val = nickname;
                                    GameDataManager2::SaveData<Data::UserData>(true);
                                }
                                // The refresh runs after a failed login too; the step above has
                                // then left the stored name alone.
                                if (DataSection* s = self.Get()) {
                                    if (Velk::UI::ProfileButton* button = s->profileButton.Get()) {
                                        button->UpdateProfileButton();
                                    }
                                    if (s->refreshEventPopup) {
                                        s->refreshEventPopup();
                                    }
                                }
                            });
                    } else {
                        Log::Info("[RX] sign-up of the platform account failed: " + signUp.Describe());
                    }
                });
        });
}

}  // namespace Velk::Popup
