#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/WallClock.h"
#include "engine/harness/Harness.h"
#include "engine/prefs/PreferenceStore.h"
#include "hub/economy/HubRewards.h"
#include "playerdata/UserData.h"

namespace HubPopupTest {

// The reward popups as lines: "coin 2억 3000만냥", "coin 300만냥 credit", "gem 5 first", "item <title>
// <text>". A credited reward is credited (saved) as the real popup would.
class RecordingRewards final : public Zanpo::Util::RewardPopups {
public:
    std::vector<std::string> shown;
    void ShowCoinReward(const Data::Money& amount, bool credit) override;
    void InsertGemRewardFirst(int gems, int gemIconIndex, bool credit) override;
    void ShowItemReward(const std::string& title, const std::string& rewardText, int iconIndex) override;
};

struct SceneOptions {
    Runtime::Vector2 screen{1920, 1080};
    // The preference store's file; empty: a store in memory.
    std::filesystem::path storeFile;
    // Before the popups are built (the drawing layer's loaders); what it returns goes before the world.
    std::function<std::shared_ptr<void>(Runtime::World&)> beforeBuild;
    // Changes the held save before the popups are built and prepared.
    std::function<void(Data::UserData&)> prepareSave;
};

// A hub's popups headless on the virtual clock: the save store (the stored "UserData" is loaded over a
// fresh record), a wall clock at 2024-06-01 10:00, the shipped hub and rules tables, a 1920 x 1080 popup
// canvas ("PopupCanvas/PopupRoot") holding what `build` makes, the popup queue (one popup at a time)
// and the recorded reward popups. Sprites know only their size unless `beforeBuild` installs the
// drawing layer's loaders.
struct HubPopupScene {
    using Build = std::function<void(Runtime::World&, Runtime::Transform& popupRoot)>;
    HubPopupScene(const Build& build, SceneOptions options = {});
    ~HubPopupScene();

    std::unique_ptr<Runtime::PreferenceStore> store;
    std::unique_ptr<Runtime::ScopedPreferenceStore> scopedStore;
    DEZoveDaz::Util::ManualWallClock clock;
    DEZoveDaz::Util::ScopedWallClock useClock{clock};
    RecordingRewards rewards;
    Runtime::Harness h;
    Runtime::World& w;
    std::shared_ptr<void> attachment;
    Runtime::Transform* popupRoot = nullptr;
    std::shared_ptr<Data::UserData> user;

    bool Showing(const std::string& name) const;
    // Shows it through the queue and steps until it is shown and the queue is idle (at most 3 s).
    bool ShowAndWait(const std::string& name);
    // Steps until the queue has nothing to do and nothing waits (at most 3 s).
    bool Settle();
    // The back key as the hub's handler passes it on: to the top showing popup, after a frame.
    void PressBack();
    // The "UserData" text in the store, read back.
    Data::UserData Saved() const;
    // Names of the waiting list, in order.
    std::vector<std::string> Waiting() const;
};

}  // namespace HubPopupTest
