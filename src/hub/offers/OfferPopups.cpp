/*
 * Runs the hub's offer popups: the two kinds of out-of-money pack, the insurance with its payout
 * table, and the removal of ads. CheckAndShowAngelOrRebirthPopup decides which out-of-money offer
 * is queued. A grant follows one path: the press is tested against a flag, the held user data is
 * changed and saved, and the popup's hide is requested. For packs and insurance that flag lasts
 * one showing, because ShowWill clears it, while ad removal relies on the saved user data. An
 * angel grant also leaves a key in the preference store, which turns later checks to the rebirth
 * offer.
 */
#include "hub/offers/OfferPopups.h"

#include <cstdio>

#include "base/Log.h"
#include "base/WallClock.h"
#include "engine/Resources.h"
#include "engine/prefs/PreferenceStore.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/economy/HubRewards.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/popupkit/PopupKit.h"
#include "hub/staticdata/VelkGameResources.h"
#include "hub/staticdata/VelkSetting.h"
#include "playerdata/GameSetting.h"
#include "playerdata/UserData.h"
#include "services/ads/AdManager.h"

namespace Velk::Popup {

using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::NewSdb::SdbManager;
using DEZoveDaz::Util::DateTime;
using DEZoveDaz::Util::Log;
using DEZoveDaz::Util::WallClock;
using ZIDer::Popup::PopupManager2;

namespace {

// Stands in for the number of case groups when none are wired, so the cases still take turns. It
// matches the two cases that have packs below.
constexpr int kRebirthCaseCount = 2;

// Credits a pack, shows its rewards, saves, prunes the zero-money offers and closes the popup.
void GrantPack(const OutOfMoneyPack& pack, bool isAngel, const std::string& popupName) {
    // Without user data the function leaves before any change, so the popup stays open and the
    // angel key is not written.
    const auto user = Velk::PopupKit::HeldUser(popupName, "nothing is granted");
    if (!user) {
        return;
    }
    user->gameMoney->AddMoney(pack.money);
    Zanpo::Util::HubRewards::Current().ShowCoinReward(pack.money, false);
    // A pack without gems skips this, so no gem reward of zero is shown.
    if (pack.gems > 0) {
        user->diamond.val += pack.gems;
        Zanpo::Util::HubRewards::Current().InsertGemRewardFirst(pack.gems, 0, false);
    }
    if (isAngel) {
        // Kept in the preference store and not in the user data; IsAngelEventGranted reads it
        // back.
        Runtime::Preferences::Store().SetInt(kAngelGrantedKey, 1);
    }
    // The credit is saved before the popups are touched, so it is already stored when the offer
    // goes away.
    GameDataManager2::SaveData<Data::UserData>(true);
    Zanpo::Util::VelkGameUtil::RemoveAllRefillAndCoinPopup();
    PopupManager2::Instance()->HidePopup(popupName, 0.0f);
}

void HideTable(const Runtime::Ref<Runtime::GameObject>& table) {
    if (Runtime::GameObject* g = table.Get()) {
        g->SetActive(false);
    }
}

// Hides a shown payout table, else the popup.
void BackFromTable(const Runtime::Ref<Runtime::GameObject>& table, const char* popupName) {
    Runtime::GameObject* g = table.Get();
    // Back works in two steps: the first press closes the table, the next one the popup.
    if (g != nullptr && g->activeSelf()) {
        g->SetActive(false);
        return;
    }
    PopupManager2::Instance()->HidePopup(popupName, 0.0f);
}

// Close with confirmation: the first close shows the confirmation, a close while it shows (or its OK)
// queues the popup's hide.
void CloseWithConfirmation(Offers::ReCheckSection* check, const char* popupName) {
    // A popup with no confirmation wired closes at the first press.
    if (check == nullptr || check->IsShowing()) {
        PopupManager2::Instance()->HidePopup(popupName, 0.0f);
        return;
    }
    check->Show();
}

void WireConfirmation(Offers::ReCheckSection* check, const char* popupName) {
    if (check == nullptr) {
        return;
    }
    // The callback keeps its own copy of the name, so it does not depend on how long the caller's
    // text lives.
    const std::string name = popupName;
    check->onOk = [name] { PopupManager2::Instance()->HidePopup(name, 0.0f); };
    // Starts hidden, because CloseWithConfirmation reads a showing section as a question already
    // asked.
    check->Hide();
}

}  // namespace

// ---- confirmation -------------------------------------------------------------------------------------

namespace Offers {

void ReCheckSection::Show() {
    gameObject().SetActive(true);
}

void ReCheckSection::Hide() {
    gameObject().SetActive(false);
}

bool ReCheckSection::IsShowing() const {
    // Reads the section's own switch, which does not change when a parent object is turned off.
    return gameObject().activeSelf();
}

void ReCheckSection::OnPressedOkButton() {
    if (onOk) {
        onOk();
    }
}

}  // namespace Offers

// ---- the out-of-money check ---------------------------------------------------------------------------

bool IsAngelEventGranted() {
    // A key that was never written reads as 0, which means not granted.
    return Runtime::Preferences::Store().GetInt(kAngelGrantedKey, 0) == 1;
}

// Queues at most one offer, and just when the money is zero and the saved flag is clear. A user
// who has never taken an angel pack gets the angel popup, even after closing it once without a
// pack; from the first angel grant on, it is the rebirth popup.
void CheckAndShowAngelOrRebirthPopup() {
    const auto user = GameDataManager2::GetData<Data::UserData>();
    if (!user || !user->gameMoney->IsZero() || user->isShowedRebirthPopup.val) {
        return;
    }
    if (IsAngelEventGranted()) {
        if (auto* rebirth = PopupManager2::Instance()->AddWaitingPopupQueue<RebirthEventPopup>(0.0f)) {
            // The case decides both the visible group and the entry animation, so it is set as
            // soon as the popup is queued.
            rebirth->UpdateData(user->rebirthCaseIndex.val);
        } else {
            Log::Error("Out-of-money offer: \"RebirthEventPopup\" is not registered");
        }
    } else {
        PopupManager2::Instance()->AddWaitingPopupQueue<AngelEventPopup>(0.0f);
    }
    // Marks either offer as shown, the angel one too, in spite of the name. While it stays set,
    // this function does nothing.
    user->isShowedRebirthPopup.val = true;
    GameDataManager2::SaveData<Data::UserData>(true);
}

// ---- angel --------------------------------------------------------------------------------------------

const OutOfMoneyPack AngelEventPopup::kPromo01{Data::Money::FromInt64(230'000'000), 5};
// Gives up the 5 gems of the first pack for more money, 420 million against 230 million.
const OutOfMoneyPack AngelEventPopup::kPromo02{Data::Money::FromInt64(420'000'000), 0};

void AngelEventPopup::PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) {
    AnimatorPopup::PreInit(popupCanvasTrs, dimmingTime);
    // Wired after the base has prepared the popup; this also hides the confirmation.
    WireConfirmation(reCheckSection.Get(), kName);
}

void AngelEventPopup::ShowWill() {
    AnimatorPopup::ShowWill();
    _isGranted = false;
}

void AngelEventPopup::HideWill() {
    if (Offers::ReCheckSection* check = reCheckSection.Get()) {
        // Without this, a confirmation left open would make the first close of the next show skip
        // the question.
        check->Hide();
    }
}

void AngelEventPopup::OnPressedBackKey() {
    CloseWithConfirmation(reCheckSection.Get(), kName);
}

void AngelEventPopup::OnPressedPromo01BuyButton() {
    if (!IsShown) {
        return;
    }
    Grant(kPromo01);
}

void AngelEventPopup::OnPressedPromo02BuyButton() {
    Grant(kPromo02);
}

void AngelEventPopup::Grant(const OutOfMoneyPack& pack) {
    if (_isGranted) {
        Log::Info("AngelEventPopup: a pack was already granted at this show; the press is ignored");
        return;
    }
    // Set before the grant, so a second press on either pack while the popup is still closing
    // credits nothing.
    _isGranted = true;
    GrantPack(pack, true, kName);
}

// ---- rebirth ------------------------------------------------------------------------------------------

const OutOfMoneyPack RebirthEventPopup::kCase01Promo01{Data::Money::FromInt64(1'750'000'000), 10};
// The first case follows the same pattern as the angel packs: less money with gems, or more money
// with none.
const OutOfMoneyPack RebirthEventPopup::kCase01Promo02{Data::Money::FromInt64(3'020'000'000), 0};
// The second case is the smaller one, with 300 million and 3 gems, or 570 million alone.
const OutOfMoneyPack RebirthEventPopup::kCase02Promo01{Data::Money::FromInt64(300'000'000), 3};
const OutOfMoneyPack RebirthEventPopup::kCase02Promo02{Data::Money::FromInt64(570'000'000), 0};

void RebirthEventPopup::PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) {
    AnimatorPopup::PreInit(popupCanvasTrs, dimmingTime);
    WireConfirmation(reCheckSection.Get(), kName);
}

// Selects the case to show and saves the one for the next offer, so the cases take turns: with two
// cases, showing 0 saves 1 and showing 1 saves 0. An index outside the range falls back to 0 with
// a warning, which covers a saved value from a longer list of cases.
void RebirthEventPopup::UpdateData(int caseIndex) {
    // Wired groups set the number of cases; the constant counts just when there are none.
    const int cases = caseGroups.empty() ? kRebirthCaseCount : static_cast<int>(caseGroups.size());
    if (caseIndex < 0 || caseIndex >= cases) {
        Log::Warning("RebirthEventPopup: the saved case " + std::to_string(caseIndex) +
                     " does not exist; the first case shows");
        caseIndex = 0;
    }
    _curCaseIdx = caseIndex;
    if (const auto user = GameDataManager2::GetData<Data::UserData>()) {
        // Saved when the case is chosen and not when a pack is taken, so closing the offer still
        // moves on to the next case.
        user->rebirthCaseIndex.val = caseIndex + 1 < cases ? caseIndex + 1 : 0;
        GameDataManager2::SaveData<Data::UserData>(true);
    }
    for (std::size_t i = 0; i < caseGroups.size(); ++i) {
        if (Runtime::GameObject* g = caseGroups[i].Get()) {
            // Sets every wired group, on or off, so a case left from an earlier show does not stay
            // visible.
            g->SetActive(static_cast<int>(i) == caseIndex);
        }
    }
    // Animation names count from 1, so index 0 plays In_Case_1.
    animationIn = "In_Case_" + std::to_string(_curCaseIdx + 1);
}

void RebirthEventPopup::ShowWill() {
    AnimatorPopup::ShowWill();
    // The popup object can be shown again, so each show has to allow one new grant.
    _isGranted = false;
}

void RebirthEventPopup::HideWill() {
    if (Offers::ReCheckSection* check = reCheckSection.Get()) {
        check->Hide();
    }
}

void RebirthEventPopup::OnPressedCloseButton() {
    CloseWithConfirmation(reCheckSection.Get(), kName);
}

// The four handlers pass the case counted from 0, so case 01 is 0 and case 02 is 1.
void RebirthEventPopup::OnPressedCase01Promo01BuyButton() {
    Grant(0, kCase01Promo01);
}
void RebirthEventPopup::OnPressedCase01Promo02BuyButton() {
    Grant(0, kCase01Promo02);
}
void RebirthEventPopup::OnPressedCase02Promo01BuyButton() {
    Grant(1, kCase02Promo01);
}
void RebirthEventPopup::OnPressedCase02Promo02BuyButton() {
    Grant(1, kCase02Promo02);
}

void RebirthEventPopup::Grant(int caseIndex, const OutOfMoneyPack& pack) {
    // The sums differ between cases, so a button that does not belong to the case on show must not
    // pay out.
    if (caseIndex != _curCaseIdx) {
        Log::Warning("RebirthEventPopup: a pack of case " + std::to_string(caseIndex + 1) +
                     " was pressed while case " + std::to_string(_curCaseIdx + 1) + " shows; ignored");
        return;
    }
    if (_isGranted) {
        Log::Info("RebirthEventPopup: a pack was already granted at this show; the press is ignored");
        return;
    }
    _isGranted = true;
    GrantPack(pack, false, kName);
}

// ---- insurance ----------------------------------------------------------------------------------------

void InsuranceDetailPopup::PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) {
    PopupBase::PreInit(popupCanvasTrs, dimmingTime);
    // The payout table starts hidden; otherwise the first back press would close the table and not
    // the popup.
    HideTable(tablePopup);
}

void InsuranceDetailPopup::ShowWill() {
    PopupBase::ShowWill();
    _isGranted = false;
}

void InsuranceDetailPopup::OnPressedBackKey() {
    BackFromTable(tablePopup, kName);
}

void InsuranceDetailPopup::OnPressedDetailButton() {
    if (Runtime::GameObject* g = tablePopup.Get()) {
        g->SetActive(true);
    }
}

void InsuranceDetailPopup::OnPressedInsuranceBuyButton() {
    if (_isGranted) {
        Log::Info(
            "InsuranceDetailPopup: the insurance was already granted at this show; the press is ignored");
        return;
    }
    const auto user = Velk::PopupKit::HeldUser(kName, "nothing is granted");
    const auto setting = SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
    if (!user) {
        return;
    }
    if (!setting) {
        Log::Error(
            "InsuranceDetailPopup: the hub settings table (VelkSetting) is not loaded; nothing is granted");
        return;
    }
    // Set once both lookups have succeeded, so a press that failed above can be tried again in the
    // same show.
    _isGranted = true;
    // Replaces the whole record, so nothing of an earlier insurance carries over. The end is
    // counted from now: with a setting of 30 days, buying with 10 days left gives 30 days and not
    // 40.
    user->insuranceData = Data::InsuranceData();
    user->insuranceData.endInsuranceTime = WallClock::LocalNow().AddDays(setting->insuranceMaxDate);
    // The 30 days in this text are fixed, while the end date comes from insuranceMaxDate; a change
    // to the table needs a change here too.
    Zanpo::Util::HubRewards::Current().ShowItemReward("잔포벨크 올인 보험!", "올인 보험 30일", 0);
    GameDataManager2::SaveData<Data::UserData>(true);
    // Runs after the save, so the listener finds the new insurance in place.
    if (_onComplete) {
        _onComplete();
    }
    PopupManager2::Instance()->HidePopup(kName, 0.1f);
    PopupManager2::Instance()->HidePopup("ShopPopup", 0.0f);
}

std::string InsurancePeriodText(const DateTime& end) {
    return Zanpo::Util::VelkGameUtil::EndDateText(end);
}

// Makes one line per grade in the dictionary's order: the name, two spaces and the shortened
// payout. Without the rules table the result is an empty string and an error is logged.
std::string InsurancePayoutTableText() {
    const auto rules = SdbManager::GetSdbOrNull<Zanpo::Sdb::GameSetting>();
    if (!rules) {
        Log::Error("Insurance: the rules table (GameSetting) is not loaded; the payout table is empty");
        return {};
    }
    std::string text;
    for (const auto& [index, grade] : rules->zanpoBettingDictionary) {
        if (grade) {
            // The line break goes in front of each line but the first, so skipped null grades
            // leave no blank lines.
            text += (text.empty() ? "" : "\n") + grade->gradeName + "  " +
                    grade->insuranceMoney.GetShortenMoney(true, false);
        }
    }
    return text;
}

void InsuranceInfoPopup::PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) {
    PopupBase::PreInit(popupCanvasTrs, dimmingTime);
    HideTable(tablePopup);
}

void InsuranceInfoPopup::ShowWill() {
    PopupBase::ShowWill();
    // Read at each show, since the insurance may have been renewed since the last one. Without
    // user data the text stays as it was.
    if (const auto user = GameDataManager2::GetData<Data::UserData>()) {
        if (Runtime::Text* t = periodText.Get()) {
            t->SetText(InsurancePeriodText(user->insuranceData.endInsuranceTime));
        }
    }
}

void InsuranceInfoPopup::OnPressedBackKey() {
    BackFromTable(tablePopup, kName);
}

void InsuranceInfoPopup::OnPressedDetailButton() {
    if (Runtime::GameObject* g = tablePopup.Get()) {
        g->SetActive(true);
    }
}

// ---- remove ads ---------------------------------------------------------------------------------------

void RemoveAdsPopup::ShowWill() {
    PopupBase::ShowWill();
    if (Runtime::Image* bg = buyButtonBg.Get()) {
        // The sprite is optional: without the resources table the button keeps the picture it has.
        if (const auto resources = SdbManager::GetSdbOrNull<Velk::Sdb::VelkGameResources>()) {
            bg->SetSprite(Runtime::Resources::Load<Runtime::Sprite>(
                resources->GetButtonSprite(Velk::Sdb::ButtonColor::Orange)));
        }
    }
    if (Runtime::Button* b = buyButton.Get()) {
        // Needed at each show because a completed press switches the button off.
        b->SetInteractable(true);
    }
}

void RemoveAdsPopup::OnPressedBackKey() {
    PopupManager2::Instance()->HidePopup(kName, 0.0f);
}

void RemoveAdsPopup::OnPressedRemoveAdsButton() {
    const auto user = Velk::PopupKit::HeldUser(kName, "nothing is granted");
    if (!user) {
        return;
    }
    // Tests the saved state and not a flag for this show, so the answer holds across later shows
    // as well.
    if (user->isRemovedAd.val) {
        Log::Info("RemoveAdsPopup: the ads are already removed; the press is ignored");
        return;
    }
    user->isRemovedAd.val = true;
    GameDataManager2::SaveData<Data::UserData>(true);
    // The ad manager may be absent. The removal is already saved by then, so just the live banner
    // update is skipped.
    if (auto* ads = PlumetPackage::Ads::AdManager::Instance()) {
        ads->HideBanner(true);
        ads->SetIsRemovedAd(true);
    }
    if (Runtime::Button* b = buyButton.Get()) {
        // Stops further presses while the popup is on its way out.
        b->SetInteractable(false);
    }
    // Called once the data, the ad manager and the button are up to date, so the listener can
    // refresh from the final state.
    if (onAdsRemoved) {
        onAdsRemoved();
    }
    PopupManager2::Instance()->HidePopup(kName, 0.0f);
}

}  // namespace Velk::Popup
