/*
 * Decides, when the user leaves the table, whether an interstitial is due, shows it and then loads
 * the hub if the caller asked for that. CheckInterAndShow is the way in, and a function set with
 * SetGate replaces the whole check. One static Pending record carries the request from
 * CheckAndShow to OnInterstitialEnd, so a single interstitial is waited for at a time.
 */
#include "match/popups/InterstitialGate.h"

#include <string>
#include <utility>

#include "base/Log.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "hub/staticdata/VelkSetting.h"
#include "playerdata/UserData.h"
#include "services/ads/AdManager.h"
#include "services/remotesettings/RemoteConfigProvider.h"

namespace Zanpo::UI::Popup {

using DEZoveDaz::Util::Log;
using PlumetPackage::Ads::AdManager;

namespace {

// The interstitial the gate waits for, and whether the hub is to load after it.
struct Pending {
    bool waiting = false;
    bool afterGoVelkScene = false;
    // Lets a later check notice that the manager is gone, in which case its callback is no longer
    // waited for.
    Runtime::Ref<AdManager> manager;
};

Pending& Waiting() {
    static Pending pending;
    return pending;
}

void LoadVelkScene() {
    if (Runtime::World* world = Runtime::World::CurrentOrNull()) {
        world->Scenes().Load(InterstitialGate::kVelkScene);
    } else {
        Log::Error("InterstitialGate: no world runs; the hub cannot load");
    }
}

}  // namespace

InterstitialGate::Gate& InterstitialGate::Current() {
    static Gate gate;
    return gate;
}

void InterstitialGate::SetGate(Gate gate) {
    Current() = std::move(gate);
}

// A gate that is set takes over everything, including loading the hub.
void InterstitialGate::CheckInterAndShow(bool afterGoVelkScene) {
    if (const Gate& gate = Current()) {
        gate(afterGoVelkScene);
        return;
    }
    CheckAndShow(afterGoVelkScene);
}

// The remote value wins once it has arrived, then the local table. An answer of 0 turns
// interstitials off, as CheckAndShow wants an interval above 0.
int InterstitialGate::ShowInterInterval() {
    const Zanpo::RemoteConfigProvider& remote = Zanpo::RemoteConfigProvider::Instance();
    if (remote.IsInit()) {
        return remote.ShowInterInterval();
    }
    const auto setting = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
    if (!setting) {
        Log::Error("InterstitialGate: the hub settings table (VelkSetting) is not loaded; no interstitial");
        return 0;
    }
    return setting->showInterGameInterval;
}

void InterstitialGate::CheckAndShow(bool afterGoVelkScene) {
    Pending& pending = Waiting();
    if (pending.waiting && pending.manager.Get() != nullptr) {
        // A second request can add the hub load but not cancel it.
        pending.afterGoVelkScene = pending.afterGoVelkScene || afterGoVelkScene;
        Log::Info("InterstitialGate: an interstitial is on its way; this leave waits for it");
        return;
    }
    pending = {};
    const auto user = DEZoveDaz::Data::GameDataManager2::GetData<Data::UserData>();
    bool due = false;
    if (!user) {
        Log::Error("InterstitialGate: no save record (UserData) is held; no interstitial");
    } else {
        const int interval = ShowInterInterval();
        const auto setting = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
        const bool isDevTesting = setting && setting->isDevTesting;
        const int matches = user->winLose ? user->winLose->GetTotalMatch() : 0;
        // Test mode skips the minimum of matches but not the interval. With an interval of 3,
        // counts 0 to 2 show nothing and 3 is due.
        const bool eligible = isDevTesting || matches > kMatchesBeforeInterstitials;
        due = eligible && interval > 0 && user->checkGameCountForInter.val >= interval;
    }
    AdManager* manager = due ? AdManager::Instance() : nullptr;
    if (manager == nullptr) {
        if (afterGoVelkScene) {
            LoadVelkScene();
        }
        return;
    }
    // Stored before the call, so the record is already there if the callback runs before
    // ShowInterstitial returns.
    pending = Pending{true, afterGoVelkScene, Runtime::Ref<AdManager>(manager)};
    manager->ShowInterstitial(kPlacement, [](bool shown) { OnInterstitialEnd(shown); });
}

void InterstitialGate::OnInterstitialEnd(bool shown) {
    // Read before the record is cleared, or the hub request would be lost.
    const bool afterGoVelkScene = Waiting().afterGoVelkScene;
    Waiting() = {};
    // An interstitial that was not shown keeps the count, so the next leave is due again; the hub
    // loads either way.
    if (shown) {
        if (const auto user = DEZoveDaz::Data::GameDataManager2::GetData<Data::UserData>()) {
            user->checkGameCountForInter.val = 0;
            DEZoveDaz::Data::GameDataManager2::SaveData<Data::UserData>(true);
        }
    }
    if (afterGoVelkScene) {
        LoadVelkScene();
    }
}

}  // namespace Zanpo::UI::Popup
