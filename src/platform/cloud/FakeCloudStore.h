#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/cloud/ICloudKeyValueStore.h"
#include "platform/core/MainThreadQueue.h"

namespace Platform {

// The cloud store of the tests: texts in memory. A synchronisation answers after 2 frames with the
// account (Available by default) and then reports the keys another device wrote since the last one
// (WriteFromOtherDevice); a script can change the account, delay the answer or keep it silent.
class FakeCloudStore final : public ICloudKeyValueStore {
public:
    struct SyncOutcome {
        std::optional<CloudUser> user;  // none: the account set with SetAccount
        std::optional<std::string> error;
        int frames = 2;
        bool silent = false;
    };

    void ScriptSync(SyncOutcome outcome) { syncs_.push_back(std::move(outcome)); }
    void SetAccount(CloudUser user) { user_ = std::move(user); }
    // Another device's write: the text changes now, the next synchronisation reports the key.
    void WriteFromOtherDevice(const std::string& key, const std::string& value);
    // Raises the saved-data-change event in `frames` frames.
    void RaiseDataChange(std::vector<std::string> keys, CloudDataChangeReason reason, int frames = 2);

    int SynchronizeCalls() const { return syncCalls_; }
    // Every SetString in order.
    const std::vector<std::pair<std::string, std::string>>& Writes() const { return writes_; }
    const std::map<std::string, std::string>& Values() const { return values_; }

    void Synchronize() override;
    std::optional<std::string> GetString(const std::string& key) override;
    bool SetString(const std::string& key, const std::string& value) override;
    CloudUser ActiveUser() const override { return user_; }

private:
    CloudUser user_{CloudAccountStatus::Available, "fake-cloud-user"};
    std::deque<SyncOutcome> syncs_;
    std::map<std::string, std::string> values_;
    std::set<std::string> otherDeviceKeys_;
    std::vector<std::pair<std::string, std::string>> writes_;
    int syncCalls_ = 0;
    bool synchronizedOnce_ = false;
    AnswerPoster answers_;
};

}  // namespace Platform
