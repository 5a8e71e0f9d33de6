/*
 * Turns each UpdateData call into a queued Fill, displays one Fill per showing and pays it on the
 * first press. A Fill carries a copy of the subscription, so Claim uses it only to find the
 * matching entry in the held save record and takes the claim date and end time from that entry.
 * The claim date is stamped before the money or gems are credited, because crediting is also what
 * saves the record.
 */
#include "hub/popups/DailyGiftPopup.h"

#include <algorithm>
#include <stdexcept>

#include "base/Log.h"
#include "base/WallClock.h"
#include "engine/GameObject.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/popups/RewardKit.h"
#include "hub/popups/RewardPopups.h"

namespace Velk::Popup {

using Data::Money;
using DEZoveDaz::NewSdb::SdbManager;
using DEZoveDaz::Util::DateTime;
using DEZoveDaz::Util::Log;
using DEZoveDaz::Util::WallClock;
using ZIDer::Popup::PopupManager2;

namespace {

constexpr const char* kName = "DailyGiftPopup";

// An icon (with whatever it holds) on or off.
void Show(const Runtime::Ref<Runtime::Image>& icon, bool on) {
    if (Runtime::Image* image = icon.Get())
        image->gameObject().SetActive(on);
}

// A subscription may pay today: it still runs, and its last claim lies on an earlier calendar date.
bool ClaimableNow(const std::string& what, DateTime lastClaim, DateTime end, DateTime now) {
    // The end time itself still counts as running; only a later clock is refused.
    if (now > end) {
        Log::Error(std::string(kName) + ": " + what + " ran until " + end.ToString() +
                   " and the clock reads " + now.ToString() + "; nothing is paid or recorded");
        return false;
    }
    // Calendar dates are compared, not elapsed hours: a claim at 23:50 allows the next one at
    // 00:10, while claims at 00:10 and 23:50 of one day do not both pay.
    if (lastClaim.Date() == now.Date()) {
        Log::Debug(std::string(kName) + ": " + what + " was claimed today already");
        return false;
    }
    // Equal dates have already returned, so a last claim after now lies on a later day.
    if (lastClaim > now) {
        Log::Error(std::string(kName) + ": " + what + " was last claimed at " + lastClaim.ToString() +
                   ", after the clock's " + now.ToString() + " (turned back); nothing is paid");
        return false;
    }
    return true;
}

// The coin popup credits the amount (and saves, with whatever the caller recorded); without it the amount
// is credited here.
void PayMoney(const Money& money) {
    if (auto* coin = PopupManager2::Instance()->ShowPopup<RewardCoinPopup>(0.0f))
        coin->UpdateData(money, true);
    else
        Kit::CreditMoney(money, kName);
}

// Works like PayMoney; the cell index matters only to the popup, so the fallback credits the bare
// count.
void PayGems(int gems, int gemCellIndex) {
    if (auto* gem = PopupManager2::Instance()->ShowPopup<RewardGemPopup>(0.0f))
        gem->UpdateData(gems, gemCellIndex, true);
    else
        Kit::CreditGems(gems, kName);
}

}  // namespace

void DailyGiftPopup::PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) {
    PopupBase::PreInit(popupCanvasTrs, dimmingTime);
    // May be null; Apply then shows a subscription gift without its picture, and the claim still
    // works.
    _velkResources = SdbManager::GetSdbOrNull<Velk::Sdb::VelkGameResources>();
}

void DailyGiftPopup::UpdateData(const DailyGiftData& giftData, int claimGemAmount, int gemSpriteIndex,
                                const Data::GemSubscribeData& gemSubData) {
    Fill fill;
    fill.kind = Kind::DailyGem;
    fill.data = giftData;
    fill.claimGemAmount = claimGemAmount;
    fill.spriteIndex = gemSpriteIndex;
    fill.gemSub = gemSubData;
    _initActionQueue.Add(std::move(fill));
}

// Kind and the matching optional must be set together, because Claim dereferences moneySub for
// DailyMoney and gemSub for DailyGem without testing them.
void DailyGiftPopup::UpdateData(const DailyGiftData& giftData, const Money& money, int moneySpriteIdx,
                                const Data::MoneySubscribeData& subData) {
    Fill fill;
    fill.kind = Kind::DailyMoney;
    fill.data = giftData;
    fill.money = money;
    fill.spriteIndex = moneySpriteIdx;
    fill.moneySub = subData;
    _initActionQueue.Add(std::move(fill));
}

// Neither optional is filled here, so the Insurance branch of Claim has to work from the money and
// the save record alone.
void DailyGiftPopup::UpdateData(const DailyGiftData& giftData, const Money& money) {
    Fill fill;
    fill.kind = Kind::Insurance;
    fill.data = giftData;
    fill.money = money;
    _initActionQueue.Add(std::move(fill));
}

void DailyGiftPopup::ShowWill() {
    PopupBase::ShowWill();
    _isClaimed = false;
    // With nothing queued _current is empty: the widgets keep their earlier content and a press
    // only closes the popup.
    _current = _initActionQueue.TakeForShow(kName);
    if (_current)
        Apply(*_current);
}

void DailyGiftPopup::Apply(const Fill& fill) {
    if (Runtime::Text* t = titleText.Get())
        t->SetText(fill.data.titleText);
    if (Runtime::Text* t = endTimeText.Get())
        t->SetText(Zanpo::Util::VelkGameUtil::EndDateText(fill.data.endDate));
    // The previous showing may have been of another kind, so its icons are cleared first.
    // shadowIcon is left out because it is set for both outcomes below.
    for (const auto& icon : {giftIcon, goldPlusIcon, vipIcon})
        Show(icon, false);
    const bool gems = fill.kind == Kind::DailyGem;
    std::shared_ptr<Runtime::Sprite> picture;
    // A sprite index outside the table costs only the picture: the exception is logged, picture
    // stays null and the claim can still be made.
    try {
        // Gem gifts use table entry 0 whatever their own spriteIndex is; that index is passed on
        // to RewardGemPopup at the claim.
        if (gems && _velkResources != nullptr)
            picture = Kit::LoadSprite(*this, _velkResources->GetGemSpriteInfo(0).gemSprite);
        else if (fill.kind == Kind::DailyMoney && _velkResources != nullptr)
            picture = Kit::LoadSprite(*this, _velkResources->GetDailyGetMoneySprite(fill.spriteIndex));
        else if (fill.kind == Kind::Insurance)
            picture = insuranceSprite;
    } catch (const std::out_of_range& e) {
        Log::Error(std::string(kName) + ": no picture for the gift: " + e.what());
    }
    // The gem icon is switched on even without a picture, since it is shown together with the VIP
    // icon; the gold icon stays off when its picture is null.
    if (gems) {
        Kit::ShowSprite(giftIcon.Get(), picture, false);
        Show(giftIcon, true);
        Show(vipIcon, true);
    } else {
        Kit::ShowSprite(goldPlusIcon.Get(), picture, true);
        Show(goldPlusIcon, picture != nullptr);
    }
    Show(shadowIcon, gems);
    if (Runtime::Text* t = descText.Get()) {
        // The gem text takes two lines and gets the smaller size; the money text is a single short
        // amount.
        t->SetFontSize(gems ? 40 : 60);
        t->SetText(gems ? "매일 보석\n" + std::to_string(fill.claimGemAmount) + "개"
                        : Kit::ShortMoney(fill.money));
    }
}

void DailyGiftPopup::OnPressedClaimButton() {
    if (_isClaimed)
        return;
    _isClaimed = true;
    PopupManager2::Instance()->HidePopup(kName, 0.0f);
    if (!_current)
        return;
    // Moving out of an optional leaves it engaged, so the reset is what marks the claim as taken.
    // Both happen before Claim, which may open another popup.
    const Fill fill = std::move(*_current);
    _current.reset();
    Claim(fill);
}

// Returns true once a payout has been handed on and false for each refusal. The popup is already
// closed by then, so a refusal is visible only in the log.
bool DailyGiftPopup::Claim(const Fill& fill) {
    const auto user = Kit::HeldUser(kName);
    if (user == nullptr)
        return false;
    const DateTime now = WallClock::LocalNow();
    switch (fill.kind) {
        case Kind::DailyMoney: {
            const Data::MoneySubscribeData& asked = *fill.moneySub;
            auto& list = user->moneySubscribeDataList;
            // The Fill holds a copy, so the live entry has to be found again before it can be
            // stamped. Index, end time and name must all match, which keeps apart two runs of the
            // same product that end at different times.
            const auto it = std::find_if(list.begin(), list.end(), [&](const Data::MoneySubscribeData& s) {
                return s.moneyIndex == asked.moneyIndex && s.endDailyMoneyTime == asked.endDailyMoneyTime &&
                       s.subName == asked.subName;
            });
            const std::string what = "the subscription \"" + asked.subName + "\"";
            if (it == list.end()) {
                Log::Error(std::string(kName) + ": " + what + " is not in the save record; nothing is paid");
                return false;
            }
            // The times come from the live entry, not from the queued copy. If one day's gift was
            // queued twice, the second claim sees the stamp of the first and is refused.
            if (!ClaimableNow(what, it->checkDailyMoneyTime, it->endDailyMoneyTime, now))
                return false;
            // Tested before the stamp, so that an empty amount does not use up the day's claim.
            if (fill.money.IsZero() || fill.money.isMinus) {
                Log::Error(std::string(kName) + ": " + what + " pays no money; nothing is recorded");
                return false;
            }
            // Must come before PayMoney: stamped afterwards, the save made there would hold the
            // money without the claim, and the same day could pay again after a reload.
            it->checkDailyMoneyTime = now;
            PayMoney(fill.money);  // saves the record with the claim
            return true;
        }
        case Kind::DailyGem: {
            const Data::GemSubscribeData& asked = *fill.gemSub;
            auto& list = user->gemSubscribeDataList;
            // Gem entries are matched by pack index and end time alone; the first match is used.
            const auto it = std::find_if(list.begin(), list.end(), [&](const Data::GemSubscribeData& s) {
                return s.gemIndex == asked.gemIndex && s.endDailyGemTime == asked.endDailyGemTime;
            });
            const std::string what = "the gem subscription of pack " + std::to_string(asked.gemIndex);
            if (it == list.end()) {
                Log::Error(std::string(kName) + ": " + what + " is not in the save record; nothing is paid");
                return false;
            }
            if (!ClaimableNow(what, it->checkDailyGemTime, it->endDailyGemTime, now))
                return false;
            if (fill.claimGemAmount < 1) {
                Log::Error(std::string(kName) + ": " + what + " pays no gems; nothing is recorded");
                return false;
            }
            // Same order as for money: the stamp has to be in the record before PayGems leads to a
            // save.
            it->checkDailyGemTime = now;
            PayGems(fill.claimGemAmount, fill.spriteIndex);
            return true;
        }
        case Kind::Insurance: {
            // The end time is read from the save record; the one in the Fill only feeds the
            // displayed text.
            if (now > user->insuranceData.endInsuranceTime) {
                Log::Error(std::string(kName) + ": the insurance ran until " +
                           user->insuranceData.endInsuranceTime.ToString() + " and the clock reads " +
                           now.ToString() + "; no payout");
                return false;
            }
            // The insurance has no claim date to stamp, so this test is what stops a repeat: once
            // a payout is credited, the money is no longer zero.
            if (!user->gameMoney->IsZero()) {
                Log::Debug(std::string(kName) + ": money is left; the insurance pays only at zero money");
                return false;
            }
            if (fill.money.IsZero() || fill.money.isMinus) {
                Log::Error(std::string(kName) + ": the insurance payout is empty");
                return false;
            }
            PayMoney(fill.money);
            return true;
        }
    }
    return false;
}

}  // namespace Velk::Popup
