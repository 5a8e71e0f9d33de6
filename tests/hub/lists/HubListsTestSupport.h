#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/WallClock.h"
#include "engine/harness/Harness.h"
#include "engine/prefs/PreferenceStore.h"
#include "hub/lists/HubListsBuilder.h"
#include "platform/analytics/IAnalytics.h"
#include "platform/core/Service.h"
#include "platform/notifications/ILocalNotifications.h"
#include "playerdata/UserData.h"
#include "records/Money.h"

namespace HubListsTest {

// Every analytics event as "Name Key=value ...".
class RecordingAnalytics final : public Platform::IAnalytics {
public:
    std::vector<std::string> events;
    void CustomEvent(const std::string& name, const Platform::AnalyticsParameters& parameters) override;
};

class CountingReview final : public Platform::IStoreReview {
public:
    int requests = 0;
    void RequestReview() override { ++requests; }
};

// The hub as the two lists meet it, headless on the virtual clock: the save store in memory (a fresh
// record, or `user` changed before the popups show), a wall clock at 2024-06-01 10:00, the shipped hub
// and rules tables, a 1920 x 1080 popup canvas ("PopupCanvas/PopupRoot") with both list popups, the popup
// queue (one popup at a time), recording analytics and store review, and the hub's
// hooks recorded in `hubCalls` ("buy 3", "lightning 4", "tutorial step", "normal bar"). Sprites know only
// their size unless `beforeBuild` installs the drawing layer's loaders.
struct HubListsScene {
    explicit HubListsScene(Runtime::Vector2 screen = {1920, 1080},
                           const std::function<std::shared_ptr<void>(Runtime::World&)>& beforeBuild = {});
    ~HubListsScene();

    RecordingAnalytics analytics;
    Platform::ScopedService<Platform::IAnalytics> useAnalytics{analytics};
    CountingReview review;
    Platform::ScopedService<Platform::IStoreReview> useReview{review};
    std::unique_ptr<Runtime::PreferenceStore> store;
    std::unique_ptr<Runtime::ScopedPreferenceStore> scopedStore;
    DEZoveDaz::Util::ManualWallClock clock;
    DEZoveDaz::Util::ScopedWallClock useClock{clock};
    Runtime::Harness h;
    Runtime::World& w;
    std::shared_ptr<void> attachment;  // what beforeBuild made; it goes before the world
    Runtime::Transform* popupRoot = nullptr;
    Velk::Popup::HubListPopups popups;
    std::shared_ptr<Data::UserData> user;
    std::vector<std::string> hubCalls;
    bool tutorialPlaying = false;

    // The popup is in the queue's list of showing popups.
    bool Showing(const std::string& name) const;
    // The back key as the hub's handler passes it on: to the top showing popup, after a frame.
    void PressBack();
    // Shows it through the queue and steps until its show transition is over (at most 3 s).
    bool ShowAndWait(const std::string& name);
    // The UserData text in the store, read back.
    Data::UserData Saved() const;
    // Taps the centre of the visible cell showing `index` of a grid; false when none shows it.
    bool TapCell(Runtime::RecyclingGridScrollView& grid, int index);
};

// Money in 만 and in 억.
Data::Money Man(std::int64_t man);
Data::Money Eok(std::int64_t eok);

}  // namespace HubListsTest
