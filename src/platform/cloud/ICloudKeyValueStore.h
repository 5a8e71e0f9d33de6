#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Service.h"
#include "platform/core/ServiceEvent.h"

namespace Platform {

enum class CloudAccountStatus { Available, NoAccount, Restricted, CouldNotDetermine };
const char* CloudAccountStatusName(CloudAccountStatus status);

struct CloudUser {
    CloudAccountStatus accountStatus = CloudAccountStatus::CouldNotDetermine;
    std::string userId;  // empty unless Available
};

// Why saved data changed: another device wrote it, the first synchronisation found it, the store ran
// out of room, or the account changed.
enum class CloudDataChangeReason {
    ServerChange = 0,
    InitialSyncChange = 1,
    QuotaViolationChange = 2,
    AccountChange = 3
};

struct CloudDataChange {
    std::vector<std::string> changedKeys;
    CloudDataChangeReason reason = CloudDataChangeReason::ServerChange;
};

// The platform's cloud key-value store: texts by key, kept for the signed-in account. Synchronise asks
// it to reach the cloud; a few frames later it raises the user-change event (the account's status, an
// error text when there is one) and, when saved values differ from what this process has seen, the
// saved-data-change event. Get and set work on the store's local copy at once.
class ICloudKeyValueStore {
public:
    virtual ~ICloudKeyValueStore() = default;

    virtual void Synchronize() = 0;
    // The text of the key; none when absent or when no account is available.
    virtual std::optional<std::string> GetString(const std::string& key) = 0;
    // False (with an error line) when it could not be kept.
    virtual bool SetString(const std::string& key, const std::string& value) = 0;
    // The account as the store knows it now.
    virtual CloudUser ActiveUser() const = 0;

    ServiceEvent<const CloudUser&, const std::optional<std::string>&>& UserChanged() { return userChanged_; }
    ServiceEvent<const CloudDataChange&>& SavedDataChanged() { return savedDataChanged_; }

protected:
    ServiceEvent<const CloudUser&, const std::optional<std::string>&> userChanged_;
    ServiceEvent<const CloudDataChange&> savedDataChanged_;
};

template <>
std::unique_ptr<ICloudKeyValueStore> MakeDefaultService<ICloudKeyValueStore>();

}  // namespace Platform
