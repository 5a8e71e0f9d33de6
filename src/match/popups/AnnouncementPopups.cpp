/*
 * Gives the announcements their sounds and their self-closing timers. ShowWill plays the sound,
 * ShowDone starts a routine, and the routine waits and then asks PopupManager2 to hide the popup.
 * ShowDone first stops the routine of an earlier showing, which could otherwise close the popup
 * too soon when it is shown again.
 */
#include "match/popups/AnnouncementPopups.h"

#include <typeinfo>

#include "base/EngineRandom.h"
#include "engine/TypeName.h"
#include "engine/anim/Animator.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/ui/PopupManager2.h"
#include "match/popups/PopupCardSlots.h"

namespace Zanpo::UI::Popup {

namespace {

void PlaySound(const char* name) {
    DEZoveDaz::Sound::SoundManager::Instance()->PlayEffect(name);
}

void HideByClassName(const Runtime::Component& popup) {
    // typeid on the reference gives the object's most derived class, so the routine shared in
    // TimedAnimatorPopup hides a FirstPpukPopup under that name and not under its base's.
    ZIDer::Popup::PopupManager2::Instance()->HidePopup(Runtime::ShortTypeName(typeid(popup)), 0.0f);
}

}  // namespace

// ---- TimedAnimatorPopup

void TimedAnimatorPopup::ShowWill() {
    AnimatorPopup::ShowWill();
    PlaySound(ShowSound());
}

void TimedAnimatorPopup::ShowDone() {
    AnimatorPopup::ShowDone();
    IsShown = true;
    StopRoutine(_showingRoutine);
    _showingRoutine = StartRoutine(ShowingWait());
}

Runtime::Routine TimedAnimatorPopup::ShowingWait() {
    // The frame lets the animator enter its state before the length is read. Without an animator
    // the length stays 0 and the popup closes almost at once.
    co_await Runtime::NextFrame();
    float length = 0.0f;
    if (Runtime::Animator* animator = popupAnimator.Get()) {
        length = animator->GetCurrentAnimatorStateInfo().length;
    }
    co_await Runtime::WaitSeconds(length);
    HideByClassName(*this);
}

// ---- ShookCardPopup

void ShookCardPopup::UpdateData(const std::vector<std::shared_ptr<Runtime::Sprite>>& sprites) {
    FillCardSlots(cardSlots, sprites, "ShookCardPopup");
}

// ---- FirstBonusPopup

void FirstBonusPopup::UpdateData(const Data::Money& money) {
    if (Runtime::Text* text = moneyText.Get()) {
        text->SetText(money.GetShortenMoney(true, false) + "!");
    }
}

// ---- ChongTongPopup

void ChongTongPopup::UpdateData(const std::vector<std::shared_ptr<Runtime::Sprite>>& sprites,
                                bool otherChongTong) {
    FillCardSlots(cardSlots, sprites, "ChongTongPopup");
    if (Runtime::Text* text = descText.Get()) {
        text->SetText(otherChongTong ? "상대방이 총통 입니다" : "총통 입니다!");
    }
}

void ChongTongPopup::ShowWill() {
    PopupBase::ShowWill();
    PlaySound("Noti_Ask_Popup");
}

void ChongTongPopup::ShowDone() {
    PopupBase::ShowDone();
    StopRoutine(_showingRoutine);
    _showingRoutine = StartRoutine(ShowingWait());
}

Runtime::Routine ChongTongPopup::ShowingWait() {
    co_await Runtime::WaitSeconds(2.0f);
    HideByClassName(*this);
}

// ---- OtherWaitingPopup

void OtherWaitingPopup::UpdateData(const std::string& updateText, bool isAutoPlay) {
    if (Runtime::Text* text = descText.Get()) {
        text->SetText(updateText);
    }
    _isAutoPlay = isAutoPlay;
}

void OtherWaitingPopup::ShowWill() {
    PopupBase::ShowWill();
    PlaySound("Noti_Ask_Popup");
}

void OtherWaitingPopup::ShowDone() {
    PopupBase::ShowDone();
    StopRoutine(_showingRoutine);
    _showingRoutine = StartRoutine(ShowingWait());
}

Runtime::Routine OtherWaitingPopup::ShowingWait() {
    // The flag is read once, when the routine begins, so UpdateData has to come before that. A
    // later call still changes the text but not the time already being waited.
    const float wait =
        _isAutoPlay ? 0.1f : DEZoveDaz::Util::EngineRandom::Range(randomDecideRange.x, randomDecideRange.y);
    co_await Runtime::WaitSeconds(wait);
    HideByClassName(*this);
}

}  // namespace Zanpo::UI::Popup
