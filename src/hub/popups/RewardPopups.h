#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "foundation/ui/AnimatorPopup.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/popups/PopupFilling.h"
#include "hub/popups/RewardKit.h"
#include "hub/staticdata/VelkGameResources.h"
#include "hub/staticdata/VelkSetting.h"
#include "records/Money.h"
#include "table/staticdata/ZanpoGameResources.h"

// The three popups in which every gift, offer, pack and capsule of the hub ends: play money, gems, and an
// item (a lightning boost, a daily-money subscription, the all-in insurance). Each amount is credited
// exactly once: by the code that grants it (which then fills the popup without crediting) or by the
// popup's filling when asked to credit, saved with the cloud copy at once, whether or not the popup gets
// to show. Callers fill a popup right after the queue hands it out:
//
//     auto* coin = PopupManager2::Instance()->ShowPopup<Velk::Popup::RewardCoinPopup>(0);
//     if (coin != nullptr) coin->UpdateData(amount, /*addThisTime*/ true);
//
// A popup queued several times shows its fills in order (FillingQueue).
namespace Velk::Popup {

// The clip events the reward popups receive (OnStartRayRotation, OnFireParticle, ...) by function name.
class RewardPopupBase : public DEZoveDaz::UI::AnimatorPopup, public Runtime::AnimationEventReceiver {
public:
    void ShowWill() override;
    void OnAnimationEvent(const Runtime::AnimationEvent& event) override;
    virtual void OnStartRayRotation() {}
    virtual void OnFireParticle() {}

protected:
    // Queues the popup's hide once per showing (later calls do nothing), stops the ray and the particles.
    // False when the showing was closed already.
    bool CloseOnce(Runtime::Transform* ray,
                   const std::vector<Runtime::Ref<Runtime::ParticleSystem>>& systems);

private:
    bool _isClosing = false;
};

// Play money: one amount, or the amounts of several capsules with their total. The clip "In" shows one
// amount and "In_Ten" several (its end event OnEndTenAnimation refreshes the bar). OK and the back key
// close it once the clip has ended. In the card-game scene it has no bar and takes its coin icons from
// the card game's resources table.
class RewardCoinPopup : public RewardPopupBase {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Image> coinIconImage;
    Runtime::Ref<Runtime::Transform> coinRayTrs;
    std::vector<Runtime::Ref<Runtime::Transform>> tenCoinRayTrsArr;
    Runtime::Ref<Runtime::Text> coinText;
    std::vector<Runtime::Ref<Runtime::Image>> coinIcons;  // one per slot of the several-amounts layout
    std::vector<Runtime::Ref<Runtime::Text>> coinTexts;
    std::vector<Runtime::Ref<Runtime::ParticleSystem>> psArr;
    std::vector<Runtime::Ref<Runtime::ParticleSystem>> tenPsArr;
    MoneyBarRef topMoneyBar;  // none in the card-game scene
    Runtime::Ref<Runtime::Text> congTitleText;
    Runtime::Ref<Runtime::GameObject> tenLayout;  // the slots, active only while several amounts show

    void PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) override;

    // One amount; with addThisTime it is credited now (and saved), else the caller has credited it.
    void UpdateData(const Data::Money& showMoney, bool addThisTime);
    // The amounts of a capsule opening (one, or several with their total); never credits.
    void UpdateData(const std::vector<Data::Money>& showMoneyList);

    void ShowWill() override;
    void OnPressedOkButton();
    void OnPressedBackKey() override { OnPressedOkButton(); }

    void OnStartRayRotation() override;
    void OnStartTenRayRotation();
    void OnFireParticle() override;
    void OnFireTenParticles();
    void OnEndTenAnimation();
    void OnAnimationEvent(const Runtime::AnimationEvent& event) override;

    // ---- read access for the scenes and tests
    const std::vector<Data::Money>& CurMoneyList() const { return _curMoneyList; }

private:
    Runtime::Routine DelayUpdateMoney();
    void RefreshBar();
    std::shared_ptr<Runtime::Sprite> CoinIcon(const Data::Money& money) const;

    std::vector<Data::Money> _curMoneyList;
    std::shared_ptr<Velk::Sdb::VelkGameResources> _velkResources;
    std::shared_ptr<Zanpo::Sdb::ZanpoGameResources> _zanpoResources;
    FillingQueue<std::vector<Data::Money>> _fills;
};

// Gems, with the icon of a gem pack. Closes at once on OK or the back key.
class RewardGemPopup : public RewardPopupBase {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Image> gemIconImage;
    Runtime::Ref<Runtime::Transform> gemRayTrs;
    Runtime::Ref<Runtime::Text> gemText;
    std::vector<Runtime::Ref<Runtime::ParticleSystem>> psArr;
    MoneyBarRef topMoneyBar;

    void PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) override;
    // gemCount gems shown with the icon of gem pack gemCellIndex (VelkSetting.gemInfos); with addThisTime
    // they are credited now (and saved), else the caller has credited them.
    void UpdateData(int gemCount, int gemCellIndex, bool addThisTime);

    void ShowWill() override;
    void OnPressedOkButton();
    void OnPressedBackKey() override { OnPressedOkButton(); }
    void OnStartRayRotation() override;
    void OnFireParticle() override;

private:
    struct Fill {
        int gemCount = 0;
        std::string sprite;
        float scale = 1.0f;
    };
    std::shared_ptr<Velk::Sdb::VelkSetting> _setting;
    std::shared_ptr<Velk::Sdb::VelkGameResources> _velkResources;
    FillingQueue<Fill> _fills;
};

// The head line and the line under the icon of an item reward.
struct RewardItemData {
    std::string titleText;
    std::string rewardText;
};

// An item: a lightning boost, a daily-money subscription pack or an item with a reward-item icon (the
// all-in insurance is index 0). It changes nothing in the player's record; it counts as shown as soon as
// its show transition is done and closes at once on OK or the back key.
class RewardItemPopup : public RewardPopupBase {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Image> boostIconImage;
    Runtime::Ref<Runtime::Text> headText;
    Runtime::Ref<Runtime::Text> boostText;
    Runtime::Ref<Runtime::Transform> boostRayTrs;
    std::vector<Runtime::Ref<Runtime::ParticleSystem>> psArr;

    void PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) override;
    // The two lines only; the icon stays as it was.
    void UpdateData(const RewardItemData& data);
    // A lightning boost: "획득 번개 x{scale}" and the boost's badge.
    void UpdateData(const RewardItemData& data, const Velk::Sdb::LightningInfo& lightningInfo);
    // A daily-money pack: its shown amount and its daily-gift picture.
    void UpdateData(const RewardItemData& data, const Velk::Sdb::EfpInfo& efpInfo);
    // An item with the reward-item icon of the index.
    void UpdateData(const RewardItemData& data, int itemIdx);

    void ShowWill() override;
    void ShowDone() override;
    void OnPressedOkButton();
    void OnPressedBackKey() override { OnPressedOkButton(); }
    void OnStartRayRotation() override;
    void OnFireParticle() override;

private:
    struct Fill {
        RewardItemData data;
        std::optional<std::string> icon;  // nullopt: the icon stays as it was
    };
    void AddFill(const RewardItemData& data, std::optional<std::string> icon);
    // The sprite name the resources table gives, or "" (logged, naming `what`) when it has none.
    std::string IconName(const std::function<std::string(const Velk::Sdb::VelkGameResources&)>& get,
                         const std::string& what) const;

    std::shared_ptr<Velk::Sdb::VelkGameResources> _velkResources;
    FillingQueue<Fill> _fills;
};

}  // namespace Velk::Popup
