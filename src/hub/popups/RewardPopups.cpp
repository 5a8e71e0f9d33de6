/*
 * Runs the reward popups for money, gems and items from filling to closing. UpdateData credits the
 * record when asked and queues what to display; ShowWill later takes the oldest fill, writes it to
 * the scene objects and then runs the base show. Clip events arrive by function name and start the
 * rays and particles. The OK handlers end in CloseOnce, whose flag lets one showing be closed once
 * and is cleared by the next ShowWill. PreInit has to run before the first fill or show, because
 * the icon lookups use the tables it fetches.
 */
#include "hub/popups/RewardPopups.h"

#include <stdexcept>

#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/popups/RewardKit.h"

namespace Velk::Popup {

using Data::Money;
using DEZoveDaz::NewSdb::SdbManager;
using DEZoveDaz::Util::Log;
using ZIDer::Popup::PopupManager2;

// ---- RewardPopupBase

void RewardPopupBase::ShowWill() {
    // The same popup object is shown again and again; without this reset, CloseOnce would refuse
    // to close the second showing.
    _isClosing = false;
    AnimatorPopup::ShowWill();
}

void RewardPopupBase::OnAnimationEvent(const Runtime::AnimationEvent& event) {
    // The names must match the event names in the clips exactly. An event with another name is
    // ignored here.
    if (event.functionName == "OnStartRayRotation")
        OnStartRayRotation();
    else if (event.functionName == "OnFireParticle")
        OnFireParticle();
}

bool RewardPopupBase::CloseOnce(Runtime::Transform* ray,
                                const std::vector<Runtime::Ref<Runtime::ParticleSystem>>& systems) {
    if (_isClosing)
        return false;
    // Set before the hide is requested, so a second press, or a call arriving from within
    // HidePopup, finds the showing already closed.
    _isClosing = true;
    PopupManager2::Instance()->HidePopup(gameObject().name(), 0.0f);
    Kit::StopRay(ray);
    Kit::StopAll(systems);
    return true;
}

// ---- RewardCoinPopup

void RewardCoinPopup::PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) {
    RewardPopupBase::PreInit(popupCanvasTrs, dimmingTime);
    // Only the table of the current scene is loaded; the other reads as none.
    _velkResources = SdbManager::GetSdbOrNull<Velk::Sdb::VelkGameResources>();
    _zanpoResources = SdbManager::GetSdbOrNull<Zanpo::Sdb::ZanpoGameResources>();
    if (Runtime::GameObject* ten = tenLayout.Get())
        ten->SetActive(false);
}

// The credit happens at filling time and not at the show, so it doesn't depend on whether the
// queue runs the show. One fill is added with or without a credit, because each show takes one.
void RewardCoinPopup::UpdateData(const Money& showMoney, bool addThisTime) {
    if (addThisTime)
        Kit::CreditMoney(showMoney, "RewardCoinPopup");
    _fills.Add({showMoney});
}

void RewardCoinPopup::UpdateData(const std::vector<Money>& showMoneyList) {
    if (showMoneyList.empty()) {
        Log::Error("RewardCoinPopup: an empty list of amounts shows zero");
        // A single zero amount still counts as one step. Adding nothing would make this popup's
        // show take the fill meant for the next one.
        _fills.Add({Money()});
        return;
    }
    _fills.Add(showMoneyList);
}

// The hub's table is asked first and the card game's only when the hub's is absent. With neither,
// the null result makes ShowSprite switch the image off.
std::shared_ptr<Runtime::Sprite> RewardCoinPopup::CoinIcon(const Money& money) const {
    if (_velkResources != nullptr)
        return Kit::LoadSprite(*this, _velkResources->GetRewardCoinIconSprites(money));
    if (_zanpoResources != nullptr)
        return Kit::LoadSprite(*this, _zanpoResources->GetRewardCoinIconSprites(money));
    Log::Error("RewardCoinPopup: no resources table names the coin icon");
    return nullptr;
}

void RewardCoinPopup::ShowWill() {
    // Without a waiting fill the list of the previous show stays and is displayed again; on a
    // first show it is empty and the total is that of a fresh Money.
    if (auto fill = _fills.TakeForShow("RewardCoinPopup"))
        _curMoneyList = std::move(*fill);
    const bool several = _curMoneyList.size() > 1;
    Money total;
    for (const Money& m : _curMoneyList)
        total.AddMoney(m);
    // The main icon follows the total, not the first amount, so several small amounts can show the
    // icon of a larger sum.
    Kit::ShowSprite(coinIconImage.Get(), CoinIcon(total), true);
    if (Runtime::Text* t = coinText.Get())
        t->SetText(Kit::ShortMoney(total));
    if (Runtime::GameObject* ten = tenLayout.Get())
        ten->SetActive(several);
    // Runs to the longer of the two slot arrays, which may differ in size, and also clears slots
    // left from an earlier show. With 3 amounts and 10 slots, slots 0 to 2 are filled and 3 to 9
    // blanked; with a single amount all are blanked, as the main icon shows it.
    for (std::size_t k = 0; k < coinIcons.size() || k < coinTexts.size(); ++k) {
        const bool shown = several && k < _curMoneyList.size();
        if (k < coinIcons.size()) {
            Kit::ShowSprite(coinIcons[k].Get(), shown ? CoinIcon(_curMoneyList[k]) : nullptr, true);
        }
        if (k < coinTexts.size()) {
            if (Runtime::Text* t = coinTexts[k].Get())
                t->SetText(shown ? Kit::ShortMoney(_curMoneyList[k]) : "");
        }
    }
    // The size test also keeps the unsigned subtraction from wrapping: 12 amounts with 10 slots
    // report 2.
    if (several && _curMoneyList.size() > coinIcons.size()) {
        Log::Debug("RewardCoinPopup: " + std::to_string(_curMoneyList.size() - coinIcons.size()) +
                   " amounts beyond the last slot are counted in the total only");
    }

    // Chosen ahead of the base ShowWill, so that call finds the clip for this show and not the one
    // of the show before.
    animationIn = several ? "In_Ten" : "In";
    RewardPopupBase::ShowWill();
    if (Runtime::Text* t = congTitleText.Get())
        t->SetText(several ? "전체 획득 머니" : "축하합니다!");
    Kit::PlaySound("Capsule_Reward");
    // Only the single-amount show refreshes the bar by a timed routine. With several amounts the
    // refresh waits for the clip's OnEndTenAnimation event.
    if (several)
        Kit::PlaySound("Capsule_x10_Opening");
    else
        StartRoutine(DelayUpdateMoney());
}

Runtime::Routine RewardCoinPopup::DelayUpdateMoney() {
    co_await Runtime::WaitSeconds(0.2f);
    RefreshBar();
}

void RewardCoinPopup::RefreshBar() {
    Kit::ShowMoneyOnBar(topMoneyBar.Get(), true);
}

void RewardCoinPopup::OnPressedOkButton() {
    if (!IsShown)
        return;  // the clip is still running
    if (!CloseOnce(coinRayTrs.Get(), psArr))
        return;
    // Refreshing again on close does no harm, because the bar displays the held money and adds
    // nothing to it.
    RefreshBar();
    // CloseOnce stopped only the main ray and psArr; the slots' endless turns and their particles
    // are stopped here.
    for (const auto& ray : tenCoinRayTrsArr)
        Kit::StopRay(ray.Get());
    Kit::StopAll(tenPsArr);
}

void RewardCoinPopup::OnStartRayRotation() {
    Kit::StartRayRotation(coinRayTrs.Get());
}

void RewardCoinPopup::OnStartTenRayRotation() {
    for (const auto& ray : tenCoinRayTrsArr)
        Kit::StartRayRotation(ray.Get());
}

void RewardCoinPopup::OnFireParticle() {
    Kit::PlayAll(psArr);
}

void RewardCoinPopup::OnFireTenParticles() {
    Kit::PlayAll(tenPsArr);
}

void RewardCoinPopup::OnEndTenAnimation() {
    RefreshBar();
}

// The events of the several-amounts clip are handled here; the rest go to the base, which calls
// the overrides for the main ray and particles.
void RewardCoinPopup::OnAnimationEvent(const Runtime::AnimationEvent& event) {
    if (event.functionName == "OnStartTenRayRotation")
        OnStartTenRayRotation();
    else if (event.functionName == "OnFireTenParticles")
        OnFireTenParticles();
    else if (event.functionName == "OnEndTenAnimation")
        OnEndTenAnimation();
    else
        RewardPopupBase::OnAnimationEvent(event);
}

// ---- RewardGemPopup

void RewardGemPopup::PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) {
    RewardPopupBase::PreInit(popupCanvasTrs, dimmingTime);
    _setting = SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
    _velkResources = SdbManager::GetSdbOrNull<Velk::Sdb::VelkGameResources>();
}

void RewardGemPopup::UpdateData(int gemCount, int gemCellIndex, bool addThisTime) {
    if (addThisTime)
        Kit::CreditGems(gemCount, "RewardGemPopup");
    // The count is set before the lookup, so a failed lookup still leaves a usable fill: the right
    // count, an empty sprite name and scale 1. At the show the empty name switches the icon off.
    Fill fill;
    fill.gemCount = gemCount;
    try {
        if (_setting == nullptr || _velkResources == nullptr)
            throw std::out_of_range("the hub tables are not loaded");
        // Two lookups in a row: the pack index gives a sprite index, and that gives the sprite's
        // name and its scale in the popup.
        const int spriteIndex =
            Velk::Sdb::Lookup::At(_setting->gemInfos, gemCellIndex, "gem pack").gemSpriteIndex;
        const Velk::Sdb::GemSpriteInfo& info = _velkResources->GetGemSpriteInfo(spriteIndex);
        fill.sprite = info.gemSprite;
        fill.scale = info.popupIconScale;
    } catch (const std::out_of_range& e) {
        Log::Error(std::string("RewardGemPopup: no icon for gem pack ") + std::to_string(gemCellIndex) +
                   ": " + e.what());
    }
    _fills.Add(std::move(fill));
}

void RewardGemPopup::ShowWill() {
    // When no fill waits, the text, icon and scale of the previous show stay.
    if (auto fill = _fills.TakeForShow("RewardGemPopup")) {
        if (Runtime::Text* t = gemText.Get())
            t->SetText(std::to_string(fill->gemCount) + "개");
        Runtime::Image* icon = gemIconImage.Get();
        Kit::ShowSprite(icon, Kit::LoadSprite(*this, fill->sprite), true);
        if (icon != nullptr)
            icon->transform().SetLocalScale({fill->scale, fill->scale, 1.0f});
    }
    RewardPopupBase::ShowWill();
    Kit::PlaySound("Capsule_Reward");
    // The gem bar is refreshed with the show itself, without the delay the money popup uses.
    Kit::ShowGemsOnBar(topMoneyBar.Get());
}

void RewardGemPopup::OnPressedOkButton() {
    IsShown = true;  // closes even while the clip runs
    CloseOnce(gemRayTrs.Get(), psArr);
}

void RewardGemPopup::OnStartRayRotation() {
    Kit::StartRayRotation(gemRayTrs.Get());
}

void RewardGemPopup::OnFireParticle() {
    Kit::PlayAll(psArr);
}

// ---- RewardItemPopup

void RewardItemPopup::PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) {
    RewardPopupBase::PreInit(popupCanvasTrs, dimmingTime);
    _velkResources = SdbManager::GetSdbOrNull<Velk::Sdb::VelkGameResources>();
}

void RewardItemPopup::AddFill(const RewardItemData& data, std::optional<std::string> icon) {
    _fills.Add(Fill{data, std::move(icon)});
}

void RewardItemPopup::UpdateData(const RewardItemData& data) {
    // nullopt is not the same as an empty name: nullopt leaves the image alone at the show, while
    // "" from a failed lookup switches it off.
    AddFill(data, std::nullopt);
}

std::string RewardItemPopup::IconName(
    const std::function<std::string(const Velk::Sdb::VelkGameResources&)>& get,
    const std::string& what) const {
    // The missing table is reported by the same exception type as a failed lookup, so one handler
    // logs both and the fill is still queued, with its text but no icon.
    try {
        if (_velkResources == nullptr)
            throw std::out_of_range("the hub resources table is not loaded");
        return get(*_velkResources);
    } catch (const std::out_of_range& e) {
        Log::Error("RewardItemPopup: no icon for " + what + ": " + e.what());
        return {};
    }
}

void RewardItemPopup::UpdateData(const RewardItemData& data, const Velk::Sdb::LightningInfo& lightningInfo) {
    const int scale = lightningInfo.lightningScale;
    // Works on a copy: the caller's title is kept and its rewardText replaced. A scale of 3 gives
    // "획득 번개 x3".
    RewardItemData shown = data;
    shown.rewardText = "획득 번개 x" + std::to_string(scale);
    AddFill(shown, IconName([scale](const auto& r) { return r.GetLightningBoostSprites(scale); },
                            "the boost x" + std::to_string(scale)));
}

void RewardItemPopup::UpdateData(const RewardItemData& data, const Velk::Sdb::EfpInfo& efpInfo) {
    const int index = efpInfo.moneySpriteIndex;
    RewardItemData shown = data;
    // The amount text comes from the pack's record as it stands, so the caller's rewardText is not
    // displayed.
    shown.rewardText = efpInfo.showMoneyAmount;
    AddFill(shown, IconName([index](const auto& r) { return r.GetDailyGetMoneySprite(index); },
                            "the money pack \"" + efpInfo.efpName + "\""));
}

void RewardItemPopup::UpdateData(const RewardItemData& data, int itemIdx) {
    AddFill(data, IconName([itemIdx](const auto& r) { return r.GetRewardItemIconSprite(itemIdx); },
                           "item " + std::to_string(itemIdx)));
}

void RewardItemPopup::ShowWill() {
    if (auto fill = _fills.TakeForShow("RewardItemPopup")) {
        if (Runtime::Text* t = headText.Get())
            t->SetText(fill->data.titleText);
        if (Runtime::Text* t = boostText.Get())
            t->SetText(fill->data.rewardText);
        // Tests whether a name was given, not whether it is empty; an empty one goes through so
        // that the old icon is cleared.
        if (fill->icon)
            Kit::ShowSprite(boostIconImage.Get(), Kit::LoadSprite(*this, *fill->icon), true);
    }
    RewardPopupBase::ShowWill();
    Kit::PlaySound("Capsule_Reward");
}

void RewardItemPopup::ShowDone() {
    // The base runs first, so the value set below is the one that remains.
    RewardPopupBase::ShowDone();
    IsShown = true;  // the clip plays on; the popup takes its OK at once
}

void RewardItemPopup::OnPressedOkButton() {
    IsShown = true;
    CloseOnce(boostRayTrs.Get(), psArr);
}

void RewardItemPopup::OnStartRayRotation() {
    Kit::StartRayRotation(boostRayTrs.Get());
}

void RewardItemPopup::OnFireParticle() {
    Kit::PlayAll(psArr);
}

}  // namespace Velk::Popup
