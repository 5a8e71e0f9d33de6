/*
 * Draws money from weighted capsules, credits it, and offers capsules for gems or for a rewarded
 * video. Each route ends in OpenCapsule, which requests a show of the opening popup and then hands
 * it the capsule and count. UpdateData draws, credits and saves right there and queues the result;
 * ShowWill later takes one queued result, and HandOn passes its amounts to the coin popup. The
 * animation therefore displays money the user already owns, and cutting it short loses nothing.
 * Sellers check the outcome weights before a video or a payment, and the popup checks them again
 * before drawing.
 */
#include "hub/popups/CapsulePopups.h"

#include <stdexcept>
#include <string>

#include "base/Log.h"
#include "engine/Ease.h"
#include "engine/Tween.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/economy/HubAds.h"
#include "hub/popups/RewardKit.h"
#include "hub/popups/RewardPopups.h"

namespace Velk::Popup {

using Data::Money;
using Data::UserData;
using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::NewSdb::SdbManager;
using DEZoveDaz::Util::Log;
using Velk::Sdb::CapsuleGachaData;
using Velk::Sdb::CapsuleType;
using Zanpo::Util::HubRewardPlacement;
using ZIDer::Popup::PopupManager2;
namespace VelkGameUtil = Zanpo::Util::VelkGameUtil;

namespace {

// Gives the capsule kind as text for the log lines; a value outside the three cases falls out of
// the switch and becomes "capsule".
const char* CapsuleName(CapsuleType type) {
    switch (type) {
        case CapsuleType::FreeCapsule:
            return "FreeCapsule";
        case CapsuleType::GoldCapsule:
            return "GoldCapsule";
        case CapsuleType::VIPCapsule:
            return "VIPCapsule";
    }
    return "capsule";
}

// The capsule of the kind from the settings, or nullopt (logged) when the table lacks it.
std::optional<CapsuleGachaData> CapsuleOf(const Velk::Sdb::VelkSetting* setting, CapsuleType type,
                                          const char* who) {
    if (setting == nullptr) {
        Log::Error(std::string(who) + ": the hub settings are not loaded; no " + CapsuleName(type));
        return std::nullopt;
    }
    // The lookup reports a missing kind by throwing std::out_of_range. Turning that into nullopt
    // here lets PreInit carry on with the other kinds, so one absent row disables one capsule and
    // not the whole section.
    try {
        return setting->GetCapsuleGachaData(type);
    } catch (const std::out_of_range& e) {
        Log::Error(std::string(who) + ": the settings hold no " + CapsuleName(type) + " (" + e.what() + ")");
        return std::nullopt;
    }
}

}  // namespace

bool HasWeightedOutcomes(const CapsuleGachaData& capsule, const char* who) {
    float total = 0.0f;
    // Adds up positive weights and skips the rest, so a negative entry cannot cancel a usable one:
    // weights -5 and 3 give a total of 3 and pass, where a plain sum of -2 would fail.
    for (const auto& outcome : capsule.frequencyDataArr) {
        if (outcome.freq > 0.0f)
            total += outcome.freq;
    }
    if (total > 0.0f)
        return true;
    Log::Error(std::string(who) + ": the " + CapsuleName(capsule.capsuleType) +
               " has no outcome with a weight; nothing is drawn");
    return false;
}

bool OpenCapsule(const CapsuleGachaData& capsule, int openCount) {
    PopupManager2* popups = PopupManager2::Instance();
    // The cast yields null both when nothing is found under the name and when the popup found is
    // of another type, so either case stops here before a show is requested.
    auto* opener = dynamic_cast<OpenCapsulePopup*>(popups->Find("OpenCapsulePopup"));
    if (opener == nullptr) {
        Log::Error("OpenCapsule: no \"OpenCapsulePopup\" is registered; nothing is opened");
        return false;
    }
    // This has to be asked before the show is requested, as the request itself would change the
    // answer. Both branches then go on to UpdateData, so each requested show gets one fill of its
    // own.
    if (Kit::IsShowingOrQueued("OpenCapsulePopup"))
        popups->AddWaitingPopupQueue("OpenCapsulePopup", 0.0f);
    else
        popups->ShowPopup("OpenCapsulePopup", 0.0f);
    opener->UpdateData(capsule, openCount);
    return true;
}

// ---- OpenCapsulePopup

void OpenCapsulePopup::PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) {
    AnimatorPopup::PreInit(popupCanvasTrs, dimmingTime);
    _velkResources = SdbManager::GetSdbOrNull<Velk::Sdb::VelkGameResources>();
    _randomGetMoneyList.clear();
}

// Builds one Fill per call and queues it even when nothing could be drawn. The queue thus stays in
// step with the requested shows: a bad count, missing weights or no held user leaves credited
// false, and ShowDone closes that showing instead of using the next one's amounts.
void OpenCapsulePopup::UpdateData(const CapsuleGachaData& capsuleGachaData, int openCount) {
    Fill fill;
    fill.capsule = capsuleGachaData;
    fill.openCount = openCount;
    if (openCount < 1) {
        Log::Error("OpenCapsulePopup: " + std::to_string(openCount) + " capsules cannot be opened");
    } else if (HasWeightedOutcomes(capsuleGachaData, "OpenCapsulePopup")) {
        if (const auto user = Kit::HeldUser("OpenCapsulePopup")) {
            VelkGameUtil::ClearAndAddWithCount(fill.draws, openCount,
                                               [&] { return capsuleGachaData.GetRandomMoney(); });
            // Ten capsules mean ten AddMoney calls but a single save after the loop. The flag that
            // lets HandOn show the amounts is set last, once they are credited and the save has
            // been called.
            for (const Money& amount : fill.draws)
                user->gameMoney->AddMoney(amount);
            GameDataManager2::SaveData<UserData>(true);
            fill.credited = true;
        }
    }
    _fills.Add(std::move(fill));
}

// Takes the queued fill for this showing and resets the state left by the previous one. Clearing
// _skipOnce matters most: if it stayed true, HandOn would return at once and the popup would not
// close itself. Without a fill, the list is empty and the count is 0.
void OpenCapsulePopup::ShowWill() {
    _curData = _fills.TakeForShow("OpenCapsulePopup");
    _skipOnce = false;
    _randomGetMoneyList = _curData ? _curData->draws : std::vector<Money>{};
    _curOpenCount = _curData ? _curData->openCount : 0;
    if (_curData && _velkResources != nullptr) {
        // A missing picture is logged and the showing goes on, since the draw is already credited
        // and the amounts still have to be handed on.
        try {
            Kit::ShowSprite(
                capsuleImage.Get(),
                Kit::LoadSprite(*this, _velkResources->GetCapsuleSprite(_curData->capsule.capsuleType)),
                true);
        } catch (const std::out_of_range& e) {
            Log::Error(std::string("OpenCapsulePopup: no capsule picture: ") + e.what());
        }
    }
    // The badge reads "x10", so it is on for a count of exactly 10; SetActive(false) clears it
    // when a single capsule follows a tenfold opening.
    if (Runtime::GameObject* tag = tenCountTag.Get())
        tag->SetActive(_curOpenCount == 10);
    AnimatorPopup::ShowWill();
    Kit::PlaySound("Capsule_Showing");
}

void OpenCapsulePopup::ShowDone() {
    AnimatorPopup::ShowDone();
    IsShown = true;  // the clip plays on; its end (or skip) hands the amounts on
    if (!_curData || !_curData->credited) {
        Log::Error("OpenCapsulePopup: nothing was drawn for this showing; it closes");
        HandOn();
    }
}

void OpenCapsulePopup::OnStartVipEffect() {
    // The capsule type is checked here, so the same clip event can fire for a free or gold capsule
    // without playing the VIP particles.
    if (_curData && _curData->capsule.capsuleType == CapsuleType::VIPCapsule)
        Kit::PlayAll(vipPsArray);
}

void OpenCapsulePopup::OnStartOpenSound() {
    Kit::PlaySound("Capsule_Open");
}

void OpenCapsulePopup::OnInAnimationDone() {
    HandOn();
}

void OpenCapsulePopup::OnPressedSkip() {
    HandOn();
}

// Common end of a showing, reached from the clip's end, the skip button, or ShowDone when nothing
// was credited. The flag lets the first caller through and stops the rest, so a skip followed by
// the clip's end does not show the coin popup twice.
void OpenCapsulePopup::HandOn() {
    if (_skipOnce)
        return;
    _skipOnce = true;
    IsShown = true;
    PopupManager2* popups = PopupManager2::Instance();
    if (_curData && _curData->credited) {
        if (auto* coin = popups->ShowPopup<RewardCoinPopup>(0.0f))
            coin->UpdateData(_randomGetMoneyList);
        else
            Log::Error("OpenCapsulePopup: no RewardCoinPopup to show the amounts (they are credited)");
    }
    popups->HidePopup("OpenCapsulePopup", 0.0f);
}

// Routes clip events by their function name. The strings must match the names in the clip exactly;
// an event with another name is ignored.
void OpenCapsulePopup::OnAnimationEvent(const Runtime::AnimationEvent& event) {
    if (event.functionName == "OnStartVipEffect")
        OnStartVipEffect();
    else if (event.functionName == "OnStartOpenSound")
        OnStartOpenSound();
}

// ---- CapsuleGachaSection

void CapsuleGachaSection::PreInit() {
    _setting = SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
    _velkResources = SdbManager::GetSdbOrNull<Velk::Sdb::VelkGameResources>();
    _freeCapsuleGachaData = CapsuleOf(_setting.get(), CapsuleType::FreeCapsule, "CapsuleGachaSection");
    _goldCapsuleGachaData = CapsuleOf(_setting.get(), CapsuleType::GoldCapsule, "CapsuleGachaSection");
    _vipCapsuleGachaData = CapsuleOf(_setting.get(), CapsuleType::VIPCapsule, "CapsuleGachaSection");
    // Text 0 gets the price of one capsule and text 1 the price of ten, so a gemPrice of 30 is
    // written as "30" and "300". A missing capsule or a price below 1 shows "-", matching
    // BuyCapsule, which refuses to sell it.
    const auto writePrices = [](const std::vector<Runtime::Ref<Runtime::Text>>& texts,
                                const std::optional<CapsuleGachaData>& capsule) {
        const int price = capsule ? capsule->gemPrice : 0;
        for (std::size_t i = 0; i < texts.size() && i < 2; ++i) {
            if (Runtime::Text* t = texts[i].Get())
                t->SetText(price > 0 ? std::to_string(i == 0 ? price : price * 10) : "-");
        }
    };
    writePrices(goldCapsuleCostText, _goldCapsuleGachaData);
    writePrices(vipCapsuleCostText, _vipCapsuleGachaData);
    _adButtonShown.reset();
    _isPreInit = true;
    const bool ready = Zanpo::Util::HubAds::Current().IsRewardVideoReady(HubRewardPlacement::FreeCapsule);
    SetAdButton(ready);
    _adButtonShown = ready;
}

// Lets a press work before a host has prepared the section. PreInit sets its flag even when the
// settings are absent, so later presses do not load them again and keep getting false.
bool CapsuleGachaSection::EnsurePrepared() {
    if (!_isPreInit)
        PreInit();
    return _setting != nullptr;
}

void CapsuleGachaSection::Show() {
    for (const auto& animator : capsuleAnimators) {
        if (Runtime::Animator* a = animator.Get())
            a->Play("Show", 0.0f);
    }
}

void CapsuleGachaSection::MoneyBar(Velk::UI::MoneyBarDisplay* bar) {
    _moneyBar = bar;
}

void CapsuleGachaSection::Update() {
    if (!_isPreInit)
        return;
    const bool ready = Zanpo::Util::HubAds::Current().IsRewardVideoReady(HubRewardPlacement::FreeCapsule);
    // Touches the button when readiness changes, not at each update, which spares reloading the
    // sprite. An empty optional differs from both true and false, so an unset state also counts as
    // a change.
    if (_adButtonShown != ready) {
        _adButtonShown = ready;
        SetAdButton(ready);
    }
}

void CapsuleGachaSection::SetAdButton(bool enable) {
    if (Runtime::Button* b = adButton.Get())
        b->SetInteractable(enable);
    if (_velkResources != nullptr) {
        try {
            const auto color = enable ? Velk::Sdb::ButtonColor::Yellow : Velk::Sdb::ButtonColor::Beige;
            Kit::ShowSprite(adButtonBg.Get(), Kit::LoadSprite(*this, _velkResources->GetButtonSprite(color)),
                            false);
        } catch (const std::out_of_range& e) {
            Log::Error(std::string("CapsuleGachaSection: no button picture: ") + e.what());
        }
    }
    if (Runtime::Image* icon = adButtonIcon.Get())
        icon->SetAlpha(enable ? 1.0f : 0.5f);
    if (Runtime::Text* t = adButtonText.Get())
        t->SetColor(VelkGameUtil::ToColor(enable ? "#FFFFFF" : "#9B6F3A"));
}

void CapsuleGachaSection::OnPressedFreeCapsule() {
    if (!EnsurePrepared() || !_freeCapsuleGachaData)
        return;
    if (!HasWeightedOutcomes(*_freeCapsuleGachaData, "CapsuleGachaSection"))
        return;
    // The callback holds its own copy of the capsule and does not capture the section, so it stays
    // usable whatever happens to the section's data while the video plays.
    const CapsuleGachaData capsule = *_freeCapsuleGachaData;
    _freeVideo.Request(HubRewardPlacement::FreeCapsule, [capsule] { OpenCapsule(capsule, 1); });
}

void CapsuleGachaSection::OnPressedGoldCapsule(int openCount) {
    BuyCapsule(CapsuleType::GoldCapsule, openCount);
}

void CapsuleGachaSection::OnPressedVipCapsule(int openCount) {
    BuyCapsule(CapsuleType::VIPCapsule, openCount);
}

// Runs each check that can refuse the sale before any gems are taken: settings, capsule, count,
// price, weights, an opening under way, the held user and finally the balance. A new condition
// belongs above UseGemsAndSave for the same reason.
void CapsuleGachaSection::BuyCapsule(CapsuleType type, int openCount) {
    if (!EnsurePrepared())
        return;
    const std::optional<CapsuleGachaData>& capsule =
        type == CapsuleType::GoldCapsule ? _goldCapsuleGachaData : _vipCapsuleGachaData;
    if (!capsule)
        return;
    if (openCount < 1) {
        Log::Error("CapsuleGachaSection: " + std::to_string(openCount) + " capsules cannot be bought");
        return;
    }
    if (capsule->gemPrice < 1) {
        Log::Error(std::string("CapsuleGachaSection: the ") + CapsuleName(type) +
                   " has no gem price; it is not sold");
        return;
    }
    if (!HasWeightedOutcomes(*capsule, "CapsuleGachaSection"))
        return;
    if (Kit::IsShowingOrQueued("OpenCapsulePopup")) {
        Log::Debug("CapsuleGachaSection: a capsule opening is on its way; the press is ignored");
        return;
    }
    const auto user = Kit::HeldUser("CapsuleGachaSection");
    if (user == nullptr)
        return;
    // Multiplied as long long, because price times count could overflow an int and slip under the
    // balance check. With a price of 30 and a count of 10 the cost is 300; a user holding exactly
    // 300 can buy, one holding 299 is sent to the gem shop.
    const long long cost = static_cast<long long>(capsule->gemPrice) * openCount;
    if (cost > user->diamond.val) {
        Log::Debug("CapsuleGachaSection: " + std::to_string(cost) + " gems needed, " +
                   std::to_string(user->diamond.val) + " held");
        if (openGemShop)
            openGemShop();
        else
            Log::Error("CapsuleGachaSection: not enough gems and no shop to open");
        return;
    }
    if (VelkGameUtil::UseGemsAndSave(static_cast<int>(cost), _moneyBar.Get()))
        OpenCapsule(*capsule, openCount);
}

// ---- CapsuleEventPopup

void CapsuleEventPopup::PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) {
    PopupBase::PreInit(popupCanvasTrs, dimmingTime);
    const auto setting = SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
    _freeCapsuleGachaData = CapsuleOf(setting.get(), CapsuleType::FreeCapsule, "CapsuleEventPopup");
}

void CapsuleEventPopup::ShowWill() {
    PopupBase::ShowWill();
    _isClosing = false;
    _video.NewShowing();
    if (Runtime::Animator* a = freeGachaAnimator.Get())
        a->Play("Show", 0.0f);
    if (Runtime::Transform* button = buttonAnimation.Get()) {
        // Any earlier pulse is stopped and the scale put back to 1 first, so the new one starts
        // from the normal size. It then swings between 1 and 1.08, half a second each way, without
        // end.
        Runtime::Tweens::Kill(*button);
        button->SetLocalScale({1.0f, 1.0f, 1.0f});
        Runtime::Tweens::Scale(*button, 1.08f, 0.5f)
            .SetEase(Runtime::Ease::InOutSine)
            .SetLoops(-1, Runtime::LoopType::Yoyo);
    }
}

void CapsuleEventPopup::HideWill() {
    // The pulse loops without end, so it has to be killed here; resetting the scale keeps the
    // button from staying at a size caught mid-swing.
    if (Runtime::Transform* button = buttonAnimation.Get()) {
        Runtime::Tweens::Kill(*button);
        button->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

void CapsuleEventPopup::OnPressedFreeGachaButton() {
    if (_isClosing || !_freeCapsuleGachaData)
        return;
    if (!HasWeightedOutcomes(*_freeCapsuleGachaData, "CapsuleEventPopup"))
        return;
    const CapsuleGachaData capsule = *_freeCapsuleGachaData;
    // The offer is closed before the capsule opens. If it is already closing when the reward
    // arrives, the close call returns early and the capsule still opens.
    _video.Request(HubRewardPlacement::FreeCapsule, [this, capsule] {
        VelkGameUtil::RemoveAllRefillAndCoinPopup();
        OnPressedCloseButton();
        OpenCapsule(capsule, 1);
    });
}

void CapsuleEventPopup::OnPressedCloseButton() {
    if (_isClosing)
        return;
    // Set before HidePopup so that a second press on close or on the free button does nothing
    // while the popup goes away; ShowWill clears it for the next showing.
    _isClosing = true;
    PopupManager2::Instance()->HidePopup("CapsuleEventPopup", 0.0f);
}

}  // namespace Velk::Popup
