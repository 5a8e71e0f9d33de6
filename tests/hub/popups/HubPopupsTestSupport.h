#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/WallClock.h"
#include "engine/Component.h"
#include "engine/harness/Harness.h"
#include "engine/prefs/PreferenceStore.h"
#include "hub/economy/HubAds.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/popups/HubRewardPopupsBuilder.h"
#include "playerdata/UserData.h"
#include "records/Money.h"

namespace HubPopupsTest {

constexpr std::int64_t kMan = 10'000;
constexpr std::int64_t kEok = 100'000'000;
Data::Money Won(std::int64_t value);

// Rewarded videos by placement: which are ready, every show asked for, and each show's end, which the
// test delivers (with any placement and reward flag, as often as it likes).
class ScriptedAds final : public Zanpo::Util::RewardVideoAds {
public:
    std::set<std::string> ready;
    std::vector<std::string> shown;
    std::vector<std::function<void(const std::string&, bool)>> ends;

    bool IsRewardVideoReady(const std::string& placement) override { return ready.count(placement) > 0; }
    void ShowRewardVideo(const std::string& placement,
                         std::function<void(const std::string&, bool)> onEnd) override {
        shown.push_back(placement);
        ends.push_back(std::move(onEnd));
    }
    // Ends the last show asked for.
    void EndLast(const std::string& placement, bool rewarded) { ends.back()(placement, rewarded); }
};

// The hub's currency bar as the popups see it: every refresh it was asked for.
class RecordingBar : public Runtime::Component, public Velk::UI::MoneyBarDisplay {
public:
    std::vector<std::string> calls;
    void UpdateMoney(const Data::Money& m, Runtime::Vector2, bool punch, bool particles) override;
    void UpdateGem(int gem, bool punch) override;
};

// The hub screen's rent collection: the rent of the owned buildings times the multiple, collected with the
// economy helper (cooldown restarted, saved), and every multiple it was asked for.
class RentScreen : public Runtime::Component, public Velk::Popup::IEarnMoneyScreen {
public:
    std::vector<int> multiples;
    void AddEarnMoney(int multiple) override;
};

// The hub scene's popups on the virtual clock: a 1920 x 1080 popup canvas ("PopupCanvas/PopupRoot") with
// every popup of BuildHubRewardPopups, the popup queue (one popup at a time, dimming 0.2 s), sound on the
// silent backend with the hub's effects, the shipped hub and rules tables, a fresh save record in an
// in-memory store (cloud copies counted), a manual wall clock, scripted ads, a recording bar and a rent
// screen. Sprites know only their size unless `beforeBuild` installs the drawing layer's loaders.
struct HubScene {
    explicit HubScene(Runtime::Vector2 screen = {1920, 1080},
                      const std::function<std::shared_ptr<void>(Runtime::World&)>& beforeBuild = {});
    ~HubScene();

    std::unique_ptr<Runtime::PreferenceStore> store;
    Runtime::ScopedPreferenceStore useStore;
    DEZoveDaz::Util::ManualWallClock clock{DEZoveDaz::Util::DateTime(2024, 6, 1, 10, 0, 0)};
    DEZoveDaz::Util::ScopedWallClock useClock;
    ScriptedAds ads;
    Runtime::Harness h;
    Runtime::World& w;
    std::shared_ptr<void> attachment;  // what beforeBuild made; it goes before the world
    Runtime::Transform* popupRoot = nullptr;
    Velk::Popup::HubRewardPopups popups;
    RecordingBar* bar = nullptr;
    RentScreen* screen = nullptr;
    std::shared_ptr<Data::UserData> user;
    int cloudSaves = 0;

    const Velk::Sdb::VelkSetting& Setting() const;
    // The popup is in the queue's list of showing popups.
    bool Showing(const std::string& name) const;
    // Steps until the popup is listed as showing (at most `seconds` of game time).
    bool StepUntilShowing(const std::string& name, double seconds = 5.0);
    // Steps until no popup shows and nothing waits in the queue (at most `seconds`).
    bool StepUntilQuiet(double seconds = 10.0);
    // Steps until the condition holds (at most `seconds`), pressing OK on each reward popup (coin, gem,
    // item) once it counts as shown, as a player would.
    bool StepPressingRewards(const std::function<bool()>& until, double seconds = 20.0);
    // StepPressingRewards until no popup shows and nothing waits.
    bool SettleRewards(double seconds = 20.0);
    // Names of the sound effects played so far.
    std::vector<std::string> PlayedSounds() const;
};

}  // namespace HubPopupsTest
