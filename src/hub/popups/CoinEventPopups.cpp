/*
 * Prices two rewarded-video offers from the stake grade of the held money and pays them in the
 * callback of a rewarded end. ShowWill has to run before a press, because it clears the answered
 * flag, starts a new showing on the video offer and loads the grade or amount the ad button works
 * from. The percent offer works out its gain again from the money held at payout, while the flat
 * offer pays the amount it displayed.
 */
#include "hub/popups/CoinEventPopups.h"

#include "base/Log.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/economy/HubAds.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/popups/RewardPopups.h"
#include "playerdata/GameSetting.h"

namespace Velk::Popup {

using Data::Money;
using DEZoveDaz::NewSdb::SdbManager;
using DEZoveDaz::Util::Log;
using Zanpo::Util::HubRewardPlacement;
using ZIDer::Popup::PopupManager2;
namespace VelkGameUtil = Zanpo::Util::VelkGameUtil;

namespace {

// The stake grade of the held money, or nullptr (logged).
std::shared_ptr<Zanpo::Sdb::BettingInfo> GradeOfMoney(const char* who) {
    const auto user = Kit::HeldUser(who);
    const auto rules = SdbManager::GetSdbOrNull<Zanpo::Sdb::GameSetting>();
    if (user == nullptr || rules == nullptr) {
        Log::Error(std::string(who) + ": no save record or no rules table; the offer pays nothing");
        return nullptr;
    }
    int index = 0;
    auto grade = rules->GetBettingInfoByYourMoney(*user->gameMoney, index);
    if (grade == nullptr)
        Log::Error(std::string(who) + ": no stake grade holds the money; the offer pays nothing");
    return grade;
}

void SetText(const Runtime::Ref<Runtime::Text>& text, const std::string& value) {
    if (Runtime::Text* t = text.Get())
        t->SetText(value);
}

// Credits the amount and shows it: bar, then RewardCoinPopup without crediting again.
void PayOffer(const Money& amount, Velk::UI::MoneyBarDisplay* bar, const char* who) {
    // A failed credit stops here, so neither the bar nor the coin popup shows money the player did
    // not get.
    if (!Kit::CreditMoney(amount, who))
        return;
    Kit::ShowMoneyOnBar(bar, true);
    // The second argument is false because CreditMoney has already added the amount; true would
    // make the popup add it again.
    if (auto* coin = PopupManager2::Instance()->ShowPopup<RewardCoinPopup>(0.0f))
        coin->UpdateData(amount, false);
}

}  // namespace

// ---- CoinEventPopup

void CoinEventPopup::ShowWill() {
    PopupBase::ShowWill();
    _isSelected = false;
    _video.NewShowing();
    _curBettingInfo = GradeOfMoney("CoinEventPopup");
    const auto user = Kit::HeldUser("CoinEventPopup");
    const int percent = _curBettingInfo ? _curBettingInfo->coinEventPercent : 0;
    const Money money = user ? *user->gameMoney : Money();
    // The pair holds the raised total and the increase alone: 10000 at 30 percent gives 13000 and
    // 3000. The total is shown here, the increase is what the payout credits.
    const Money raised = VelkGameUtil::GetAddedMoneyPercent(VelkGameUtil::CopyMoney(money), percent).first;
    SetText(titleText, "동영상 보고 내 <color=#7bf752>게임머니           </color> 늘리세요!");
    SetText(percentText, std::to_string(percent) + "%");
    SetText(prevText, Kit::ShortMoney(money));
    SetText(nextText, Kit::ShortMoney(raised));
    SetText(tagText, std::to_string(percent) + "%\n<color=#ffda00>UP!</color>");
}

void CoinEventPopup::OnPressedShowAdButton() {
    if (_isSelected)
        return;
    const int percent = _curBettingInfo ? _curBettingInfo->coinEventPercent : 0;
    // One table field serves both offers: 9999 is still a percent, while 25000 is an amount for
    // CoinEventClaimPopup and is refused here. Zero also covers a showing without a grade.
    if (percent <= 0 || percent > 9999) {
        Log::Error("CoinEventPopup: a percent of " + std::to_string(percent) + " is no percent offer");
        return;
    }
    // The percent is copied into the callback, so a later showing with another grade cannot change
    // what this video pays. The flag is set only inside it, which keeps the buttons working after
    // an unrewarded end.
    _video.Request(HubRewardPlacement::CoinEvent, [this, percent] {
        _isSelected = true;
        PopupManager2::Instance()->HidePopup("CoinEventPopup", 0.0f);
        const auto user = Kit::HeldUser("CoinEventPopup");
        if (user == nullptr)
            return;
        const Money increase =
            VelkGameUtil::GetAddedMoneyPercent(VelkGameUtil::CopyMoney(*user->gameMoney), percent).second;
        PayOffer(increase, topMoneyBar.Get(), "CoinEventPopup");
    });
}

void CoinEventPopup::OnPressedBackKey() {
    if (_isSelected)
        return;
    _isSelected = true;
    PopupManager2::Instance()->HidePopup("CoinEventPopup", 0.0f);
}

// ---- CoinEventClaimPopup

void CoinEventClaimPopup::ShowWill() {
    PopupBase::ShowWill();
    _isSelected = false;
    _video.NewShowing();
    const auto grade = GradeOfMoney("CoinEventClaimPopup");
    _addMoney = Kit::MoneyOf(grade ? grade->coinEventPercent : 0);
    const auto user = Kit::HeldUser("CoinEventClaimPopup");
    const Money money = user ? *user->gameMoney : Money();
    Money next = money;
    next.AddMoney(_addMoney);
    SetText(titleText,
            "동영상 보고 <color=#7bf752>" + Kit::ShortMoney(_addMoney) + "</color> 지원 받으세요!");
    SetText(tagText, Kit::ShortMoney(_addMoney) + "\n<color=#ffda00>UP!</color>");
    SetText(prevText, Kit::ShortMoney(money));
    SetText(nextText, Kit::ShortMoney(next));
}

void CoinEventClaimPopup::OnPressedShowAdButton() {
    if (_isSelected)
        return;
    // Also the case of a showing that found no grade, since ShowWill then builds the amount from
    // 0.
    if (_addMoney.IsZero()) {
        Log::Error("CoinEventClaimPopup: the grade offers no amount");
        return;
    }
    // Copied because ShowWill rewrites _addMoney at each showing, while the video must pay the
    // amount offered when it was requested.
    const Money amount = _addMoney;
    _video.Request(HubRewardPlacement::CoinEvent, [this, amount] {
        _isSelected = true;
        PayOffer(amount, topMoneyBar.Get(), "CoinEventClaimPopup");
        PopupManager2::Instance()->HidePopup("CoinEventClaimPopup", 0.0f);
    });
}

void CoinEventClaimPopup::OnPressedBackKey() {
    if (_isSelected)
        return;
    _isSelected = true;
    PopupManager2::Instance()->HidePopup("CoinEventClaimPopup", 0.0f);
}

}  // namespace Velk::Popup
