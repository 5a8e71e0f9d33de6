#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/cloud/ICloudKeyValueStore.h"
#include "platform/core/MainThreadQueue.h"

namespace Platform {

// The cloud store as a folder of this machine: one file per account and key, written atomically (a
// crash leaves the old or the new text). The account is whoever the games service has signed in
// (`userIdSource`; empty: no account). Every process sharing the folder plays another device: a
// synchronisation reports the keys whose text differs from what this process last read or wrote
// (InitialSyncChange on its first synchronisation, ServerChange later).
class LocalCloudStore final : public ICloudKeyValueStore {
public:
    struct Options {
        std::filesystem::path folder;
        std::function<std::string()> userIdSource;
        int answerFrames = 2;
    };
    explicit LocalCloudStore(Options options);

    // Largest text a key holds.
    static constexpr std::size_t kMaxValueBytes = 1u << 20;

    void Synchronize() override;
    std::optional<std::string> GetString(const std::string& key) override;
    bool SetString(const std::string& key, const std::string& value) override;
    CloudUser ActiveUser() const override;

    // The file of a key of the account (keys and account ids are escaped, so neither can leave the folder).
    std::filesystem::path FileOf(const std::string& userId, const std::string& key) const;

private:
    std::string UserId() const;

    Options options_;
    std::string syncedUser_;                   // the account of the last synchronisation
    std::map<std::string, std::string> seen_;  // key -> text this process last read or wrote
    bool synchronizedOnce_ = false;
    AnswerPoster answers_;
};

}  // namespace Platform
