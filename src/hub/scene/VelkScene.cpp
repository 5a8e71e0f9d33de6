/*
 * Runs the hub scene from its start to its destruction. Start loads the static data, installs this
 * scene's reward popups, hooks the ads and the cloud question into the popup queue, and opens the
 * screen once the managers are set up. While the scene lives, each popup-queue notice reaches
 * OnChangedPopup, which sets the currency bar, and the Escape key goes through a fixed order of
 * receivers. OnDestroy takes back the process-wide hooks that would otherwise still lead into this
 * scene.
 */
#include "hub/scene/VelkScene.h"

#include <memory>

#include "base/Log.h"
#include "engine/Input.h"
#include "foundation/effect/EffectManager.h"
#include "foundation/extensions/DeviceUtil.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/BackKey.h"
#include "foundation/ui/PopupManager2.h"
#include "foundation/ui/ScreenManager.h"
#include "hub/hud/BottomButtonAligner.h"
#include "hub/hud/TopMoneyBar.h"
#include "hub/lists/ProgramAds.h"
#include "hub/popupkit/PopupKit.h"
#include "hub/popups/RewardKit.h"
#include "hub/scene/AskSyncDataPopup.h"
#include "hub/staticdata/VelkGameResources.h"
#include "platform/share/ShareSheet.h"
#include "playerdata/GameData.h"
#include "playerdata/GameSetting.h"
#include "playerdata/UserData.h"
#include "services/ads/AdManager.h"
#include "services/cloud/CloudServiceManager.h"
#include "services/crosspromotion/CrossIntersitial.h"
#include "services/crosspromotion/CrossVideo.h"
#include "services/crosspromotion/NewCrossPromotionManager.h"

namespace Velk {

using DEZoveDaz::Util::Log;
using ZIDer::Popup::PopupManager2;

// One key press closes one thing: each branch returns after handling it. The order is share sheet,
// interstitial, video, and then whatever PassBackKey chooses, so a popup under a promotion stays
// open until the promotion is gone.
void VelkBackKeyManager::Update() {
    if (!_isEnable || !Runtime::Input::GetKeyDown(Runtime::KeyCode::Escape))
        return;
    // A share sheet or a promotion over the hub closes first.
    if (Platform::ShareSheet::Dismiss())
        return;
    // A promotion takes the key only if it has a current model and its view is really active; a
    // view that is merely built but hidden lets the key pass on.
    auto* promotion = NewCrossPromotion::NewCrossPromotionManager::Instance();
    if (NewCrossPromotion::CrossIntersitial* inter = promotion->crossIntersitial.Get();
        promotion->CurInterModel() && inter != nullptr && inter->gameObject().activeInHierarchy()) {
        inter->OnPressedCloseButton();
        return;
    }
    if (NewCrossPromotion::CrossVideo* video = promotion->crossVideo.Get();
        promotion->CurVideoModel() && video != nullptr && video->IsActive()) {
        video->OnPressedCloseButton();
        return;
    }
    DEZoveDaz::UI::PassBackKey();
}

// Called by the scene builder as well as by Start, before InitSdbManager in both places, so the
// table types are known when the tables are loaded.
void VelkScene::RegisterTableTypes() {
    Sdb::RegisterHubSdbTypes();
    Zanpo::Sdb::GameSetting::RegisterSdbType();
}

// The order matters: old tables are released before the types are registered and loaded again, and
// the screen opens only after the sound, popup and effect managers are ready for it.
void VelkScene::Start() {
    DEZoveDaz::NewSdb::SdbManager::ReleaseAllSdb();
    Runtime::Input::SetMultiTouchEnabled(true);
    DEZoveDaz::Util::DeviceUtil::isLandScapeGame = true;
    DEZoveDaz::Data::GameDataManager2::PreInit(std::make_shared<Data::UserData>(),
                                               std::make_shared<Data::GameData>());
    RegisterTableTypes();
    DEZoveDaz::NewSdb::SdbManager::InitSdbManager({"Sdb/Velk", "Sdb/Common"});
    // The grants of the offers and rewards end in this scene's reward popups.
    Zanpo::Util::HubRewards::Install(&_rewards);
    auto* sound = DEZoveDaz::Sound::SoundManager::Instance();
    sound->PreInit(true, true, true, "Sounds/SFX/Velk", "Sounds/BGM", "Main", 0.5f, 1.0f);
    sound->BgmAction(DEZoveDaz::Sound::BgmAction::Play);

    if (PlumetPackage::Ads::AdManager* ads = Zanpo::Ads::InstallProgramAds(world())) {
        ads->RemoveAllAvailabilityActions();
        ads->AddAdAction(
            [] {
                // The start and end actions mirror each other: IgnorePause and the loading popup
                // set here are undone by the second action, so a change to one needs its
                // counterpart in the other.
                auto* s = DEZoveDaz::Sound::SoundManager::Instance();
                s->IgnorePause = true;
                PopupManager2::Instance()->ShowPopup("LoadingPopup", 0.0f);
                s->BgmAction(DEZoveDaz::Sound::BgmAction::Pause);
            },
            [] {
                auto* s = DEZoveDaz::Sound::SoundManager::Instance();
                s->IgnorePause = false;
                PopupManager2::Instance()->HidePopup("LoadingPopup", 0.0f);
                s->BgmAction(DEZoveDaz::Sound::BgmAction::Resume);
            },
            true);
    }

    // Until Init runs, the key manager ignores Escape, so nothing reacts to it during the setup
    // above.
    if (VelkBackKeyManager* keys = backKeyManager.Get())
        keys->Init();
    // The popup notice holds a Ref and tests it on each call instead of keeping a bare `this`.
    const Runtime::Ref<VelkScene> self(this);
    PopupKit::StartSceneManagers(screenRoot.Get(), popupRoots, canvasScalers,
                                 [self](const std::vector<std::string>& list) {
                                     if (VelkScene* scene = self.Get())
                                         scene->OnChangedPopup(list);
                                 });
    // The cloud-restore question, when a richer cloud record turns up while the hub lives, waits in the
    // popup queue behind what shows.
    ZIDer::Cloud::CloudServiceManager::Instance().SetSyncPopupQueue(
        [] {
            // Keeps the question from being queued a second time while it already shows or waits.
            if (Popup::Kit::IsShowingOrQueued(Popup::AskSyncDataPopup::kName))
                return;
            if (auto* ask = PopupManager2::Instance()->AddWaitingPopupQueue<Popup::AskSyncDataPopup>(0.0f))
                ask->UpdateData();
        },
        [] { PopupManager2::Instance()->HidePopup(Popup::AskSyncDataPopup::kName, 0.0f); });
    DEZoveDaz::Effect::EffectManager::Instance()->PreInit(effectRoot.Get(), popupOnEffectRoots.Get(),
                                                          "Prefabs/Effects/VelkScene");
    if (Runtime::CanvasScaler* bg = bgCanvasScaler.Get())
        bg->SetMatchWidthOrHeight(DEZoveDaz::Util::DeviceUtil::GetScaleMatch());
    DEZoveDaz::UI::ScreenManager::Instance()->ChangeScreen("VelkScreen", -1.0f, 0.0f);
    if (Popup::PopupToast* t = toast.Get())
        t->PreInit();
}

void VelkScene::OnDestroy() {
    Log::Debug("VelkScene Destroy~~~~!");
    // `_rewards` is a member, so the global pointer to it must go before the scene does. The
    // comparison leaves an installation made by someone else in the meantime untouched.
    if (&Zanpo::Util::HubRewards::Current() == &_rewards)
        Zanpo::Util::HubRewards::Install(nullptr);
    ZIDer::Cloud::CloudServiceManager::Instance().SetSyncPopupQueue({}, {});
    DEZoveDaz::NewSdb::SdbManager::ReleaseAllSdb();
}

// The last entry of the list is the popup that counts. With {"ShopPopup", "RewardCoinPopup"} the
// bar becomes NormalBar, and when the reward closes and {"ShopPopup"} is left, it turns back to
// ShopBar. Names not listed here get NormalBar.
void VelkScene::OnChangedPopup(const std::vector<std::string>& popupList) {
    UI::TopMoneyBar* bar = topMoneyBar.Get();
    if (bar == nullptr)
        return;
    if (popupList.empty()) {
        bar->UpdateBarType(UI::MoneyBarType::NormalBar);
        // The bottom buttons are realigned only when the last popup has gone, not on changes
        // between popups.
        if (UI::BottomButtonAligner* aligner = buttonAligner.Get())
            aligner->AlignButtons(true);
        return;
    }
    const std::string& front = popupList.back();
    if (front == "ShopPopup")
        bar->UpdateBarType(UI::MoneyBarType::ShopBar);
    else if (front == "BuildingListPopup")
        bar->UpdateBarType(UI::MoneyBarType::BuildingBar);
    else if (front == "SelectMatchPopup")
        bar->UpdateBarType(UI::MoneyBarType::MatchBar);
    else
        bar->UpdateBarType(UI::MoneyBarType::NormalBar);
}

}  // namespace Velk
