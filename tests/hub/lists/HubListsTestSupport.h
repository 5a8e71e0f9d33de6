#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/WallClock.h"
#include "engine/harness/Harness.h"
#include "engine/prefs/PreferenceStore.h"
#include "hub/lists/HubListsBuilder.h"
#include "hub/popupscene/HubPopupScene.h"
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

// What the lists' scene holds before the popup scene is made: the recording services and the popups.
struct HubListsParts {
    RecordingAnalytics analytics;
    Platform::ScopedService<Platform::IAnalytics> useAnalytics{analytics};
    CountingReview review;
    Platform::ScopedService<Platform::IStoreReview> useReview{review};
    Velk::Popup::HubListPopups popups;
};

// The hub as the two lists meet it, headless on the virtual clock: the popup scene of
// tests/hub/popupscene (the save store in memory with a fresh record, or `user` changed before the popups
// show, a wall clock at 2024-06-01 10:00, the shipped hub and rules tables, a 1920 x 1080 popup canvas
// "PopupCanvas/PopupRoot", the popup queue with one popup at a time) holding both list popups, recording
// analytics and store review, and the hub's hooks recorded in `hubCalls` ("buy 3", "lightning 4",
// "tutorial step", "normal bar"). Sprites know only their size unless `beforeBuild` installs the drawing
// layer's loaders.
struct HubListsScene : HubListsParts, HubPopupTest::HubPopupScene {
    explicit HubListsScene(Runtime::Vector2 screen = {1920, 1080},
                           const std::function<std::shared_ptr<void>(Runtime::World&)>& beforeBuild = {});
    ~HubListsScene();

    std::vector<std::string> hubCalls;
    bool tutorialPlaying = false;

    // Taps the centre of the visible cell showing `index` of a grid; false when none shows it.
    bool TapCell(Runtime::RecyclingGridScrollView& grid, int index);
};

// Money in 만 and in 억.
Data::Money Man(std::int64_t man);
Data::Money Eok(std::int64_t eok);

}  // namespace HubListsTest
