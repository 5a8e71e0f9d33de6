/*
 * Relays the engine's pause and quit notices to whichever NotificationManager is current at that
 * moment, keeping no state itself.
 */
#include "services/notifications/NotificationNotices.h"

#include "engine/GameObject.h"
#include "services/notifications/NotificationManager.h"

namespace ZIDer::Notification {

NotificationNotices& NotificationNotices::Ensure(Runtime::World& world) {
    if (NotificationNotices* existing = world.FindObjectOfType<NotificationNotices>(true))
        return *existing;
    Runtime::GameObject& object = world.CreateObject(kObjectName);
    // Without this the object would go with its scene, and later pauses would no longer schedule
    // reminders.
    world.DontDestroyOnLoad(object);
    return object.AddComponent<NotificationNotices>();
}

void NotificationNotices::OnApplicationPause(bool paused) {
    NotificationManager::Instance().OnApplicationPause(paused);
}

void NotificationNotices::OnApplicationQuit() {
    NotificationManager::Instance().OnApplicationQuit();
}

}  // namespace ZIDer::Notification
