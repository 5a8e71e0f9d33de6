/*
 * Runs the settings popup as a small state machine of sections. UpdateSection stores the current
 * section and shows or hides each section object to match, and the close button reads that stored
 * value to choose between going back a level and hiding the popup. PreInit must run before the
 * first showing, because it hands the popup to the two change sections, which navigate back
 * through it. The sound state lives in SoundManager; the toggles only mirror it.
 */
#include "hub/settings/SettingPopup.h"

#include "base/Log.h"
#include "engine/Transform.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/ui/PopupManager2.h"
#include "platform/web/WebPage.h"

#ifndef ZANPO_APP_VERSION
#define ZANPO_APP_VERSION "0"
#endif

namespace Velk::Popup {

using DEZoveDaz::Sound::SoundManager;
using DEZoveDaz::Util::Log;
using ZIDer::Popup::PopupManager2;

void SettingPopup::PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) {
    PopupBase::PreInit(popupCanvasTrs, dimmingTime);
    if (MyInfoSection* s = myInfoSection.Get()) {
        s->PreInit();
    }
    if (ChangeLoseMoneySection* s = changeLoseMoneySection.Get()) {
        s->PreInit(*this);
    }
    if (ChangeUserBanSection* s = changeUserBanSection.Get()) {
        s->PreInit(*this);
    }
    if (Runtime::Text* t = versionText.Get()) {
        t->SetText(std::string("v") + ZANPO_APP_VERSION);
    }
}

// The sound settings may have changed while the popup was hidden, so the toggles are matched
// without a fade. A reopened popup starts at the main section, whatever was left open.
void SettingPopup::ShowWill() {
    PopupBase::ShowWill();
    AcceptToggles(true);
    UpdateSection(SectionType::Setting);
}

void SettingPopup::HideWill() {
    if (MyInfoSection* s = myInfoSection.Get()) {
        s->Release();
    }
}

// Sections being hidden get the call too: MyInfoSection, for one, takes the popup and rereads the
// record even when told false.
void SettingPopup::UpdateSection(SectionType newSection) {
    _curSectionType = newSection;
    if (Runtime::GameObject* g = settingSection.Get()) {
        g->SetActive(newSection == SectionType::Setting);
    }
    if (Runtime::GameObject* g = creditSection.Get()) {
        g->SetActive(newSection == SectionType::Credit);
    }
    if (DataSection* s = gameDataSection.Get()) {
        s->SetActive(newSection == SectionType::GameData);
    }
    if (MyInfoSection* s = myInfoSection.Get()) {
        s->SetActive(newSection == SectionType::MyInfo, *this);
    }
    if (ChangeUserBanSection* s = changeUserBanSection.Get()) {
        s->SetActive(newSection == SectionType::UserBan);
    }
    if (ChangeLoseMoneySection* s = changeLoseMoneySection.Get()) {
        s->SetActive(newSection == SectionType::LoseMoney);
    }
    // Only the height changes: a frame of 1300 x 870 becomes 1300 x 700 for anything but the main
    // section.
    if (Runtime::RectTransform* frame = popupRectTrs.Get()) {
        const Runtime::Vector2 size = frame->SizeDelta();
        frame->SetSizeDelta({size.x, newSection == SectionType::Setting ? kSettingHeight : kSectionHeight});
    }
    // Coming back to the main section also returns its content to y 0; x is kept.
    if (newSection == SectionType::Setting) {
        if (Runtime::RectTransform* content = scrollContent.Get()) {
            content->SetAnchoredPosition({content->AnchoredPosition().x, 0.0f});
        }
    }
}

void SettingPopup::AcceptToggles(bool isNoFade) {
    SoundManager* sound = SoundManager::Instance();
    const bool sfx = sound->IsSfxOn();
    const bool bgm = sound->IsBgmOn();
    for (auto [toggle, on] : {std::pair{sfxToggle.Get(), sfx}, std::pair{bgmToggle.Get(), bgm}}) {
        if (toggle == nullptr) {
            continue;
        }
        if (isNoFade) {
            toggle->SetIsOn_NoFade(on);
        } else {
            toggle->SetIsOn(on);
        }
    }
}

void SettingPopup::OnPressedSfxToggle() {
    SoundManager* sound = SoundManager::Instance();
    sound->SetIsSfxOn(!sound->IsSfxOn());
    // The toggle shows what SoundManager reports after the change, not an assumed flip.
    if (ButtonToggle* t = sfxToggle.Get()) {
        t->SetIsOn(sound->IsSfxOn());
    }
}

void SettingPopup::OnPressedBgmToggle() {
    SoundManager* sound = SoundManager::Instance();
    sound->SetIsBgmOn(!sound->IsBgmOn());
    if (ButtonToggle* t = bgmToggle.Get()) {
        t->SetIsOn(sound->IsBgmOn());
    }
}

void SettingPopup::OnPressedTutorialButton() {
    PopupManager2::Instance()->ShowPopup("TutorialPopup", 0.0f);
}

void SettingPopup::OnTerminationTextButton() {
    if (privacyPolicyUrl.empty()) {
        Log::Warning("SettingPopup: no privacy-policy address is set; nothing is opened");
        return;
    }
    Platform::WebPage::Open(privacyPolicyUrl);
}

// One press goes back one level: from UserBan it takes three presses to close, by way of MyInfo
// and Setting.
void SettingPopup::OnPressedCloseButton() {
    switch (_curSectionType) {
        case SectionType::Credit:
        case SectionType::GameData:
        case SectionType::MyInfo:
            UpdateSection(SectionType::Setting);
            break;
        case SectionType::LoseMoney:
        case SectionType::UserBan:
            UpdateSection(SectionType::MyInfo);
            break;
        case SectionType::Setting:
            PopupManager2::Instance()->HidePopup(kName, 0.0f);
            break;
    }
}

}  // namespace Velk::Popup
