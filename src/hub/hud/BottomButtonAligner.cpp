/*
 * Lays out the hub's side buttons and decides which of them show, from the ad manager's video
 * state, the login type, the save record and the wall clock. PreInit registers with the ad
 * manager; each answer stores the ready flag and then runs AlignButtons, which reads that flag and
 * ends by refreshing the building notice and the insurance button. Those two refreshes use nothing
 * that AlignButtons computes, so they can also be called alone.
 */
#include "hub/hud/BottomButtonAligner.h"

#include <algorithm>

#include "base/Log.h"
#include "base/WallClock.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "foundation/save/GameDataManager2.h"
#include "hub/economy/HubAds.h"
#include "hub/economy/VelkGameUtil.h"
#include "playerdata/UserData.h"
#include "records/ZanpoGlobalValue.h"
#include "services/ads/AdManager.h"

namespace Velk::UI {

namespace {

// An unset reference is skipped, so a scene may leave a button out.
void SetActive(const Runtime::Ref<Runtime::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

void SetAnchoredX(Runtime::RectTransform& rect, float x) {
    rect.SetAnchoredPosition({x, rect.AnchoredPosition().y});
}

}  // namespace

void BottomButtonAligner::PreInit() {
    freeCapsuleButton_ = bottomButtonTransforms.empty() ? nullptr : bottomButtonTransforms.front();
    // Cleared before registering, because the ad manager answers at once and a later reset would
    // overwrite that answer.
    isFreeCapsuleReady_ = false;
    if (auto* ads = PlumetPackage::Ads::AdManager::Instance()) {
        ads->AddAvailabilityAction(Zanpo::Util::HubRewardPlacement::FreeCapsule, *this, [this](bool ready) {
            isFreeCapsuleReady_ = ready;
            AlignButtons(true);
        });
    }
}

void BottomButtonAligner::AlignButtons(bool updateCoinGiftObject) {
    for (std::size_t i = 0; i < bottomButtonTransforms.size(); ++i) {
        Runtime::RectTransform* rect = bottomButtonTransforms[i].Get();
        if (rect == nullptr) {
            continue;
        }
        // Element i stands at 140 + 208 * i, so element 2 is at 556. A null entry keeps its slot:
        // the buttons after it do not close up.
        const float x = static_cast<float>(i) * kButtonSpacing + kFirstButtonX;
        SetAnchoredX(*rect, x);
        if (rect == freeCapsuleButton_.Get()) {
            rect->gameObject().SetActive(isFreeCapsuleReady_);
            // The placeholder stands where the button stands.
            if (unloadFreeCapsuleButton) {
                unloadFreeCapsuleButton->SetActive(!isFreeCapsuleReady_);
                if (Runtime::RectTransform* placeholder = unloadFreeCapsuleButton->rectTransform()) {
                    SetAnchoredX(*placeholder, x);
                }
            }
        }
    }
    // With false the check is not run at all: the free-refill button hides even if a refill is
    // left, and the new day's reset inside that check does not happen here.
    const bool coinGift = updateCoinGiftObject && Zanpo::Util::VelkGameUtil::CheckFreeRefillPopup();
    SetActive(coinGiftObject, coinGift);
    if (inviteButton) {
        inviteButton->SetActive(Zanpo::ZanpoGlobalValue::loginType != Zanpo::LoginType::Guest);
        // 275 is also where the scene puts the free-refill button, so the referral button takes
        // that place while it is free and moves up to 470 otherwise.
        const float y = coinGift ? kInviteYWithCoinGift : kInviteY;
        if (Runtime::RectTransform* rect = inviteButton->rectTransform()) {
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
        } else {
            const Runtime::Vector3 p = inviteButton->transform().LocalPosition();
            inviteButton->transform().SetLocalPosition({p.x, y, p.z});
        }
    }
    UpdateBuildingNotiIcon();
    UpdateInsuranceButton();
}

void BottomButtonAligner::UpdateBuildingNotiIcon() {
    if (!buildingButtonAnimator || !buildingButtonAnimator->gameObject().activeInHierarchy()) {
        return;
    }
    const auto user = DEZoveDaz::Data::GameDataManager2::GetData<Data::UserData>();
    const Velk::Sdb::VelkSetting* setting = Zanpo::Util::VelkGameUtil::Setting();
    // Stays false without a record or settings, and also when every building is owned, since the
    // loop then ends without a match.
    bool canBuy = false;
    if (user != nullptr && setting != nullptr) {
        // The next building is the first one of the buying order not owned yet; a saved list with an
        // index twice or one the table lacks does not move it.
        const std::vector<int>& owned = user->haveBuildingIndexList;
        // With 0 and 2 owned, building 1 is the one tested, and its price alone decides, even if a
        // later building costs less.
        for (std::size_t i = 0; i < setting->buildingInfos.size(); ++i) {
            if (std::find(owned.begin(), owned.end(), static_cast<int>(i)) == owned.end()) {
                canBuy = user->lightning.val >= setting->buildingInfos[i].buildingLightningPrice;
                break;
            }
        }
    }
    buildingButtonAnimator->Play(canBuy ? "On" : "Off");
}

void BottomButtonAligner::UpdateInsuranceButton() {
    const auto user = DEZoveDaz::Data::GameDataManager2::GetData<Data::UserData>();
    // An insurance that ends exactly now still counts as running; without a save record the button
    // is hidden.
    SetActive(insuranceButton, user != nullptr && user->insuranceData.endInsuranceTime >=
                                                      DEZoveDaz::Util::WallClock::LocalNow());
}

}  // namespace Velk::UI
