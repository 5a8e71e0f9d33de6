/*
 * Fills the pages of the shop's offer carousel and passes their button presses on. The base Init
 * stores the action, the page's place and the resources; each offer page calls it first and then
 * dresses its button, which needs those resources. A press on an offer page goes through Buy to
 * the stored action, while the invitation page opens the share sheet instead.
 */
#include "hub/shop/EventContent.h"

#include <utility>

#include "base/Log.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "hub/shop/ShopViewKit.h"
#include "hub/staticdata/VelkSetting.h"
#include "platform/share/ShareSheet.h"
#include "playerdata/UserData.h"
#include "records/InviteReward.h"

namespace Velk::Popup {

using Velk::Sdb::ButtonColor;

void EventContent::Init(std::function<void(EventOffer, int)> onBuyButton, int contentIndex) {
    _onBuyButton = std::move(onBuyButton);
    _contentIndex = contentIndex;
    _resources = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Velk::Sdb::VelkGameResources>();
}

// Without resources the button keeps its present sprite, but the common object is still shown.
void EventContent::DressButton(ButtonColor colour) {
    if (_resources) {
        ShopViewKit::SetSprite(buttonBg.Get(), _resources->GetButtonSprite(colour));
    }
    if (Runtime::GameObject* common = commonObj.Get()) {
        common->SetActive(true);
    }
}

void EventContent::PlayShow() {
    if (Runtime::Animator* animator = buyButtonAnimator.Get()) {
        animator->Play("Show", 0.0f);
    }
}

// Offer() is virtual, so this one method reports the right offer for each page type. An empty
// action makes the press do nothing.
void EventContent::Buy() {
    if (_onBuyButton) {
        _onBuyButton(Offer(), _contentIndex);
    }
}

void StarterContent::Init(std::function<void(EventOffer, int)> onBuyButton, int contentIndex) {
    EventContent::Init(std::move(onBuyButton), contentIndex);
    DressButton(ButtonColor::Red);
}

void SpecialPromoContent::Init(std::function<void(EventOffer, int)> onBuyButton, int contentIndex) {
    EventContent::Init(std::move(onBuyButton), contentIndex);
    DressButton(ButtonColor::Pink);
}

void InsuranceContent::Init(std::function<void(EventOffer, int)> onBuyButton, int contentIndex) {
    EventContent::Init(std::move(onBuyButton), contentIndex);
    DressButton(ButtonColor::Yellow);
}

void InsuranceContent::OnPressedInsuranceDetailButton() {
    if (Runtime::GameObject* table = _tablePopup.Get()) {
        table->SetActive(true);
    }
}

void GoldPlusContent::Init(std::function<void(EventOffer, int)> onBuyButton, int contentIndex) {
    EventContent::Init(std::move(onBuyButton), contentIndex);
    DressButton(ButtonColor::Pink);
}

// Starts the pulse during Init as well, where the other offer pages wait for Show.
void SuperGoldPlusContent::Init(std::function<void(EventOffer, int)> onBuyButton, int contentIndex) {
    EventContent::Init(std::move(onBuyButton), contentIndex);
    DressButton(ButtonColor::Pink);
    PlayShow();
}

// The texts are built once here, so a later change of the player's name shows up after the next
// Init. Without a save record the referrer is left blank and the page still works.
void InviteEventContent::Init(std::function<void(EventOffer, int)> onBuyButton, int contentIndex) {
    EventContent::Init(std::move(onBuyButton), contentIndex);
    const auto user = DEZoveDaz::Data::GameDataManager2::GetData<Data::UserData>();
    if (!user) {
        DEZoveDaz::Util::Log::Error(
            "InviteEventContent: no save record is held; the invitation names no one");
    }
    // The bonus named in this subject is a literal, while the reward in the page's text below
    // comes from InviteReward; changing one does not change the other.
    subject = "뉴 잔포벨크 함께 즐겨요!\n잔포치고 갓물주가 되어봅시다!\n추천인: " +
              (user ? user->userName.val : std::string()) +
              "\n\n추천인을 입력하고 가입하시면 보너스 300만냥이 지급됩니다.";
    const auto setting = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
    // Without the settings table the built-in address is used, so the invitation keeps a download
    // link.
    body = setting ? setting->downloadPageUrl : std::string(Velk::Sdb::VelkSetting::kDefaultDownloadPageUrl);
    ShopViewKit::SetText(topDescText.Get(), "<color=#FFFF00>친구 초대</color>하고 <color=#FFFF00>" +
                                                InviteReward::inviteReward.GetShortenMoney(true, false) +
                                                "</color> 받아가세요!");
}

// Skips Buy, so the carousel's action is not called and no offer is granted.
void InviteEventContent::OnPressedBuyButton() {
    Platform::ShareSheet::ShareText(kMimeType, subject, body, kChooserTitle);
}

}  // namespace Velk::Popup
