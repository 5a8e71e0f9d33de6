/*
 * Keeps each text as a file at folder / escaped account / escaped key plus ".txt". GetString and
 * SetString work on that file at once, while Synchronize posts an answer that looks up the
 * account, raises the user-change event and then scans the account's folder for texts that differ
 * from `seen_`. The three share `seen_` and `syncedUser_`: a text read or written here is recorded
 * only while its account is the synchronised one, which keeps this process's own writes out of the
 * next report. Before the first synchronisation `syncedUser_` is empty, so nothing is recorded.
 */
#include "platform/cloud/LocalCloudStore.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "base/TextUtil.h"
#include "platform/core/LocalFiles.h"
#include "platform/core/ServiceSettings.h"
#include "platform/games/IGamesService.h"

namespace Platform {

namespace fs = std::filesystem;
using DEZoveDaz::Util::Log;
using DEZoveDaz::Util::TextUtil::HexDigit;
using DEZoveDaz::Util::TextUtil::HexDigitValue;
using DEZoveDaz::Util::TextUtil::HexLetters;

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new status without a name. The "?" is reached only by a value outside the enumerators.
const char* CloudAccountStatusName(CloudAccountStatus status) {
    switch (status) {
        case CloudAccountStatus::Available:
            return "Available";
        case CloudAccountStatus::NoAccount:
            return "NoAccount";
        case CloudAccountStatus::Restricted:
            return "Restricted";
        case CloudAccountStatus::CouldNotDetermine:
            return "CouldNotDetermine";
    }
    return "?";
}

namespace {

constexpr const char* kSuffix = ".txt";

// The bytes a file name keeps as they are. The dot and the slash are not among them, so a key ".."
// becomes "%2E%2E" and cannot act as a path step.
bool Plain(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Works byte by byte: "a/b" becomes "a%2Fb", and a UTF-8 letter becomes one group for each of its
// bytes. '%' is escaped too, so a '%' in the result always starts a group. The bytes are taken as
// unsigned, which keeps c >> 4 within 0 to 15.
std::string Escape(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (Plain(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HexDigit(c >> 4, HexLetters::Upper);
            out += HexDigit(c, HexLetters::Upper);
        }
    }
    return out;
}

// The way back from Escape, for names found in the folder; nullopt for a name with a stray
// character or a broken group.
std::optional<std::string> Unescape(const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (Plain(c)) {
            out += static_cast<char>(c);
            continue;
        }
        // Two digits must follow the '%'. In "%2F" i is 0 and 0 + 2 is below the size 3, so it
        // passes; "%2" has size 2 and is refused.
        if (c != '%' || i + 2 >= name.size()) {
            return std::nullopt;
        }
        // Upper-case digits only, as Escape writes them.
        const int hi = HexDigitValue(name[i + 1], HexLetters::Upper);
        const int lo = HexDigitValue(name[i + 2], HexLetters::Upper);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        out += static_cast<char>(hi * 16 + lo);
        // Steps over the two digits; the loop's own ++i steps over the '%'.
        i += 2;
    }
    return out;
}

}  // namespace

LocalCloudStore::LocalCloudStore(Options options) : options_(std::move(options)) {}

// Asked afresh on each call, so a sign-in or sign-out takes effect at the next operation. Without
// a source the id is empty, which counts as no account.
std::string LocalCloudStore::UserId() const {
    return options_.userIdSource ? options_.userIdSource() : std::string();
}

// For account "u1" and key "a/b" this gives folder/u1/a%2Fb.txt. The suffix is added after
// escaping, so its dot stays a dot and the scan in Synchronize can find it.
fs::path LocalCloudStore::FileOf(const std::string& userId, const std::string& key) const {
    return options_.folder / Escape(userId) / (Escape(key) + kSuffix);
}

CloudUser LocalCloudStore::ActiveUser() const {
    const std::string user = UserId();
    if (user.empty()) {
        return {CloudAccountStatus::NoAccount, ""};
    }
    return {CloudAccountStatus::Available, user};
}

void LocalCloudStore::Synchronize() {
    // The account is looked up when the answer runs, not when Synchronize is called. Capturing
    // `this` relies on `answers_`, which does not run answers left over once the store is gone.
    answers_.AfterFrames(options_.answerFrames, [this] {
        const CloudUser user = ActiveUser();
        if (user.accountStatus != CloudAccountStatus::Available) {
            userChanged_.Raise(user, std::optional<std::string>("no signed-in account"));
            return;
        }
        std::error_code ec;
        const fs::path folder = options_.folder / Escape(user.userId);
        fs::create_directories(folder, ec);
        if (ec) {
            userChanged_.Raise(
                CloudUser{CloudAccountStatus::CouldNotDetermine, ""},
                std::optional<std::string>("cannot use " + folder.string() + ": " + ec.message()));
            return;
        }
        CloudDataChangeReason reason = CloudDataChangeReason::ServerChange;
        // The first synchronisation must be tested before the account: `syncedUser_` is still
        // empty then and would otherwise look like an account change.
        if (!synchronizedOnce_) {
            reason = CloudDataChangeReason::InitialSyncChange;
        } else if (syncedUser_ != user.userId) {
            reason = CloudDataChangeReason::AccountChange;
        }
        // The remembered texts belong to the former account. Kept, they would hide a key that has
        // the same text under both accounts.
        if (syncedUser_ != user.userId) {
            seen_.clear();
        }
        // Set before the event is raised, so that a handler calling GetString or SetString already
        // records into `seen_` for the new account. The scan below then does not report that key
        // unless its text has changed again.
        synchronizedOnce_ = true;
        syncedUser_ = user.userId;
        userChanged_.Raise(user, std::nullopt);

        std::vector<std::string> changed;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            const std::string name = entry.path().filename().string();
            // At least one character must stand before ".txt". The temporary files of
            // WriteAtomically end in ".tmp-<pid>-<number>" and so are passed over.
            if (!entry.is_regular_file() || name.size() <= 4 ||
                name.compare(name.size() - 4, 4, kSuffix) != 0) {
                continue;
            }
            const std::optional<std::string> key = Unescape(name.substr(0, name.size() - 4));
            if (!key || key->empty()) {
                continue;
            }
            std::string error;
            const std::optional<std::string> text =
                LocalFiles::ReadWhole(entry.path(), error, kMaxValueBytes);
            if (!text) {
                continue;
            }
            // New or different texts are reported once, as they are remembered here. A file that
            // has disappeared is not noticed: the loop sees just the files that exist.
            auto it = seen_.find(*key);
            if (it == seen_.end() || it->second != *text) {
                seen_[*key] = *text;
                changed.push_back(*key);
            }
        }
        if (!changed.empty()) {
            // A directory is listed in no particular order; sorting gives the handlers a stable
            // one.
            std::sort(changed.begin(), changed.end());
            savedDataChanged_.Raise(CloudDataChange{changed, reason});
        }
    });
}

std::optional<std::string> LocalCloudStore::GetString(const std::string& key) {
    const std::string user = UserId();
    if (user.empty() || key.empty()) {
        return std::nullopt;
    }
    std::string error;
    std::optional<std::string> text = LocalFiles::ReadWhole(FileOf(user, key), error, kMaxValueBytes);
    if (!text) {
        // An empty error means that the key has no file, which is an ordinary answer and not worth
        // a log line.
        if (!error.empty()) {
            Log::Error("Cloud store: " + error);
        }
        return std::nullopt;
    }
    if (user == syncedUser_) {
        seen_[key] = *text;
    }
    return text;
}

bool LocalCloudStore::SetString(const std::string& key, const std::string& value) {
    const std::string user = UserId();
    if (user.empty()) {
        Log::Error("Cloud store: no signed-in account; \"" + key + "\" is not kept");
        return false;
    }
    // The limit is the one the reads use, so a text accepted here can be read back. Exactly
    // 1048576 bytes still fit; one more is refused.
    if (key.empty() || value.size() > kMaxValueBytes) {
        Log::Error("Cloud store: \"" + key + "\" is not kept: an empty key or a text larger than 1 MB");
        return false;
    }
    std::string error;
    if (!LocalFiles::WriteAtomically(FileOf(user, key), value, error)) {
        Log::Error("Cloud store: \"" + key + "\" is not kept: " + error);
        return false;
    }
    // Recorded only after the write succeeded; otherwise the next scan would report this process's
    // own text as a change.
    if (user == syncedUser_) {
        seen_[key] = value;
    }
    return true;
}

template <>
std::unique_ptr<ICloudKeyValueStore> MakeDefaultService<ICloudKeyValueStore>() {
    LocalCloudStore::Options options;
    options.folder = ServiceSettings::Current().cloudFolder;
    // The games service is looked up at each call and not captured, so a service installed later
    // or a player who signs in later is followed. The folder, in contrast, is taken from the
    // settings once, when the store is made.
    options.userIdSource = [] {
        IGamesService& games = Service<IGamesService>::Current();
        return games.IsAuthenticated() ? games.PlayerId() : std::string();
    };
    return std::make_unique<LocalCloudStore>(std::move(options));
}

}  // namespace Platform
