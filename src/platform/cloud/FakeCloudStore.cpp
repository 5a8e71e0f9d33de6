/*
 * Plays a cloud store in memory, with sync results taken from a queue. Values are visible and
 * writable only while the account is available. Keys written from another device wait in
 * otherDeviceKeys_ until a sync with an available account reports them.
 */
#include "platform/cloud/FakeCloudStore.h"

namespace Platform {

void FakeCloudStore::WriteFromOtherDevice(const std::string& key, const std::string& value) {
    values_[key] = value;
    otherDeviceKeys_.insert(key);
}

void FakeCloudStore::RaiseDataChange(std::vector<std::string> keys, CloudDataChangeReason reason,
                                     int frames) {
    answers_.AfterFrames(frames, [this, keys = std::move(keys), reason] {
        savedDataChanged_.Raise(CloudDataChange{keys, reason});
    });
}

void FakeCloudStore::Synchronize() {
    ++syncCalls_;
    // An empty queue gives the default outcome. A silent one is still taken off the queue, but
    // raises nothing.
    SyncOutcome o;
    if (!syncs_.empty()) {
        o = std::move(syncs_.front());
        syncs_.pop_front();
    }
    if (o.silent) {
        return;
    }
    answers_.AfterFrames(o.frames, [this, o] {
        if (o.user) {
            user_ = *o.user;
        }
        userChanged_.Raise(user_, o.error);
        if (user_.accountStatus != CloudAccountStatus::Available) {
            return;
        }
        // The first sync counts even without waiting keys, so a key written after it is reported
        // as ServerChange.
        const bool first = !synchronizedOnce_;
        synchronizedOnce_ = true;
        if (otherDeviceKeys_.empty()) {
            return;
        }
        CloudDataChange change;
        change.changedKeys.assign(otherDeviceKeys_.begin(), otherDeviceKeys_.end());
        change.reason =
            first ? CloudDataChangeReason::InitialSyncChange : CloudDataChangeReason::ServerChange;
        // Cleared before the event, so keys a handler adds meanwhile wait for the next sync.
        otherDeviceKeys_.clear();
        savedDataChanged_.Raise(change);
    });
}

std::optional<std::string> FakeCloudStore::GetString(const std::string& key) {
    if (user_.accountStatus != CloudAccountStatus::Available) {
        return std::nullopt;
    }
    auto it = values_.find(key);
    return it != values_.end() ? std::optional<std::string>(it->second) : std::nullopt;
}

bool FakeCloudStore::SetString(const std::string& key, const std::string& value) {
    if (user_.accountStatus != CloudAccountStatus::Available) {
        return false;
    }
    writes_.emplace_back(key, value);
    values_[key] = value;
    return true;
}

}  // namespace Platform
