#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/World.h"

namespace ZIDer::Notification {

// Passes the engine's pause, resume and quit notices to the reminders (NotificationManager): leaving the
// app schedules them, coming back clears them. One lives for the whole process on an object kept across
// scene loads ("[Zanpo] NotificationNotices").
class NotificationNotices : public Runtime::Component {
public:
    static constexpr const char* kObjectName = "[Zanpo] NotificationNotices";

    // The world's one relay, made when there is none yet.
    static NotificationNotices& Ensure(Runtime::World& world);
    std::string ToString() const override { return kObjectName; }

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace ZIDer::Notification
