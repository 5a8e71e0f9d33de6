/*
 * Mirrors the player's record to the cloud key-value store and offers to restore it when the cloud
 * copy has more matches. Initialization links the store's events and asks it to synchronize; a
 * change report is judged, and a richer record pauses uploads and queues the question. The answer
 * lifts the pause and, on yes, merges the cloud record into the game data. cloudInitState gates
 * uploads and restores, and the preference under OwnerKey ties this device's record to one cloud
 * account.
 */
#include "services/cloud/CloudServiceManager.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "base/Log.h"
#include "base/WallClock.h"
#include "engine/prefs/PreferenceStore.h"
#include "foundation/save/FastJson.h"
#include "foundation/save/GameDataManager2.h"

namespace ZIDer::Cloud {

using Data::UserData;
using DEZoveDaz::Data::FastJson;
using DEZoveDaz::Data::FastJsonError;
using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::Util::Log;
using Platform::CloudAccountStatus;

namespace {

// Holds the instance through a pointer, so that ResetForTesting can replace it.
std::unique_ptr<CloudServiceManager>& Held() {
    static std::unique_ptr<CloudServiceManager> instance = std::make_unique<CloudServiceManager>();
    return instance;
}

// A record without a match part counts as 0 matches.
int TotalMatches(const UserData& record) {
    return record.winLose ? record.winLose->GetTotalMatch() : 0;
}

// The last refused text kept aside, to keep each distinct text once.
constexpr const char* kLastRefusedKey = "UserData.cloud-refused.last";

}  // namespace

// The names complete log sentences such as "the cloud record is not richer".
const char* CloudRecordVerdictName(CloudRecordVerdict verdict) {
    switch (verdict) {
        case CloudRecordVerdict::Absent:
            return "absent";
        case CloudRecordVerdict::Malformed:
            return "malformed";
        case CloudRecordVerdict::OtherPlayer:
            return "of another player";
        case CloudRecordVerdict::NotRicher:
            return "not richer";
        case CloudRecordVerdict::Richer:
            return "richer";
    }
    return "?";
}

CloudServiceManager& CloudServiceManager::Instance() {
    return *Held();
}

// The new manager is built before the old one is destroyed and unlinked. References taken earlier
// from Instance() are invalid afterwards.
void CloudServiceManager::ResetForTesting() {
    Held() = std::make_unique<CloudServiceManager>();
}

CloudServiceManager::~CloudServiceManager() {
    Unlink();
}

Platform::ICloudKeyValueStore& CloudServiceManager::Store() const {
    return Platform::Service<Platform::ICloudKeyValueStore>::Current();
}

// The handlers are removed only if the linked store is still the installed one; a replaced store
// may be gone already, so its pointer is compared but not followed.
void CloudServiceManager::Unlink() {
    if (_linkedStore != nullptr &&
        _linkedStore == Platform::Service<Platform::ICloudKeyValueStore>::Installed()) {
        _linkedStore->UserChanged().Remove(_userChangedId);
        _linkedStore->SavedDataChanged().Remove(_dataChangedId);
    }
    _linkedStore = nullptr;
}

// Once the state is Success a call returns at once and does not keep or call onComplete. In other
// states it can be called again to retry, and the events are linked only the first time.
void CloudServiceManager::InitCloudServiceManager(std::function<void(bool available)> onComplete,
                                                  bool forceInit) {
    if (cloudInitState == CloudServiceInitState::Success) {
        return;
    }
    if (!_linkedEvents) {
        Platform::ICloudKeyValueStore& store = Store();
        _linkedStore = &store;
        // The handlers capture this, and the weak token tells them whether the manager still
        // exists, for a store that kept them after Unlink could not remove them.
        const std::weak_ptr<char> alive = _alive;
        _userChangedId = store.UserChanged().Add(
            [this, alive](const Platform::CloudUser& user, const std::optional<std::string>& error) {
                if (!alive.expired()) {
                    OnKeyValueStoreInitialised(user, error);
                }
            });
        _dataChangedId = store.SavedDataChanged().Add([this, alive](const Platform::CloudDataChange& change) {
            if (!alive.expired()) {
                OnKeyValueStoreChanged(change);
            }
        });
        _linkedEvents = true;
        IsPauseSaving = false;
        SetIsNotShowPopup(false);
    }
    cloudInitState = CloudServiceInitState::None;
    // Stored before Synchronize, so that an answer arriving during that call already finds it.
    _onInitComplete = std::move(onComplete);
    const std::shared_ptr<UserData> local = GameDataManager2::GetData<UserData>();
    // A local record marked with a Play service failure keeps the store from being asked, unless
    // forceInit is set; the state then becomes Fail.
    if (forceInit || !local || !local->isPlayServiceFailed.val) {
        Store().Synchronize();
        return;
    }
    Log::Info("Cloud is not init, Because PlayService is failed");
    cloudInitState = CloudServiceInitState::Fail;
}

// The account status alone decides the result; the error text is only logged. The completion
// callback is kept, so a later change of user calls it again.
void CloudServiceManager::OnKeyValueStoreInitialised(const Platform::CloudUser& user,
                                                     const std::optional<std::string>& error) {
    cloudInitState = user.accountStatus == CloudAccountStatus::Available ? CloudServiceInitState::Success
                                                                         : CloudServiceInitState::Fail;
    if (cloudInitState != CloudServiceInitState::Success) {
        Log::Info(std::string("Cloud save: no cloud account (") +
                  Platform::CloudAccountStatusName(user.accountStatus) + (error ? ", " + *error : "") +
                  "); the game goes on with its local record");
    }
    if (_onInitComplete) {
        _onInitComplete(cloudInitState == CloudServiceInitState::Success);
    }
}

// Uploads only the user record, and only in state Success. While the restore question is open
// uploads are held back, as they would overwrite the very record being offered.
void CloudServiceManager::SaveUserDataToCloudStoreData(const std::string& key, const std::string& json) {
    if (cloudInitState != CloudServiceInitState::Success) {
        return;
    }
    if (IsPauseSaving) {
        Log::Info("PAUSE SAVING!");
        return;
    }
    if (key != UserInfoKey) {
        Log::Info("Cloud save: the key \"" + key + "\" is not mirrored");
        return;
    }
    Platform::ICloudKeyValueStore& store = Store();
    const std::string account = store.ActiveUser().userId;
    Runtime::PreferenceStore& prefs = Runtime::Preferences::Store();
    const std::string owner = prefs.GetString(OwnerKey);
    // Say the owner is A and the active account is B: if B holds no record the upload goes ahead
    // and B becomes the owner; if B holds one, it is left untouched. An empty owner is not
    // refused.
    if (!owner.empty() && owner != account && store.GetString(UserInfoKey)) {
        Log::Error("Cloud save: not uploaded; the cloud account \"" + account +
                   "\" holds another player's record");
        return;
    }
    if (!store.SetString(UserInfoKey, json)) {
        Log::Error("Cloud save: the cloud store did not keep the record");
        return;
    }
    // Written only after the store has kept the record, so a failed upload does not change the
    // owner.
    if (owner != account) {
        prefs.SetString(OwnerKey, account);
    }
}

// Also returns a record that belongs to another player or is not richer; only an absent or
// unreadable one gives null.
std::shared_ptr<UserData> CloudServiceManager::GetCloudUserInfo() {
    std::shared_ptr<UserData> record;
    const CloudRecordVerdict verdict = JudgeCloudRecord(&record);
    return verdict == CloudRecordVerdict::Absent || verdict == CloudRecordVerdict::Malformed ? nullptr
                                                                                             : record;
}

// Checks in order: is there a text, can it be read, is it this player's, does it have more
// matches. Judging has side effects: cloudInitState becomes Fail with no text and Success with any
// text, and refused records are kept aside. *out is set for every verdict except Absent and
// Malformed.
CloudRecordVerdict CloudServiceManager::JudgeCloudRecord(std::shared_ptr<UserData>* out) {
    Platform::ICloudKeyValueStore& store = Store();
    const std::optional<std::string> text = store.GetString(UserInfoKey);
    if (!text) {
        cloudInitState = CloudServiceInitState::Fail;
        return CloudRecordVerdict::Absent;
    }
    cloudInitState = CloudServiceInitState::Success;
    std::shared_ptr<UserData> record;
    std::string problem;
    try {
        record = std::make_shared<UserData>(FastJson::Deserialize<UserData>(*text));
        // A text can parse and still lack these parts; it is then refused like an unreadable one.
        if (!record->winLose || !record->gameMoney) {
            problem = "it lacks the money or the match record";
        }
    } catch (const FastJsonError& e) {
        problem = e.what();
    }
    if (!problem.empty()) {
        Log::Error("Cloud save: the cloud record cannot be read (" + problem + "); it is not used");
        KeepAside(*text, CloudRecordVerdict::Malformed);
        return CloudRecordVerdict::Malformed;
    }
    if (out != nullptr) {
        *out = record;
    }
    const std::string owner = Runtime::Preferences::Store().GetString(OwnerKey);
    const std::string account = store.ActiveUser().userId;
    if (!owner.empty() && owner != account) {
        Log::Error("Cloud save: the cloud record of account \"" + account +
                   "\" is another player's (this record follows \"" + owner + "\"); it is not used");
        KeepAside(*text, CloudRecordVerdict::OtherPlayer);
        return CloudRecordVerdict::OtherPlayer;
    }
    const std::shared_ptr<UserData> local = GameDataManager2::GetData<UserData>();
    const int localMatches = local ? TotalMatches(*local) : 0;
    // Against 10 local matches, a cloud record with 12 is richer, one with 10 is not and is
    // dropped quietly, and one with 8 is not and is kept aside. With no local record the cloud
    // needs at least 1 match.
    if (TotalMatches(*record) > localMatches) {
        return CloudRecordVerdict::Richer;
    }
    if (TotalMatches(*record) < localMatches) {
        Log::Info("Cloud save: the cloud record has fewer matches (" + std::to_string(TotalMatches(*record)) +
                  ") than this one (" + std::to_string(localMatches) + "); it is not used");
        KeepAside(*text, CloudRecordVerdict::NotRicher);
    }
    return CloudRecordVerdict::NotRicher;
}

// Stores the refused text under a key of its own, so it is not lost if the cloud copy is
// overwritten. Only the text kept last is compared, which stops repeated judging of one record
// from piling up copies.
void CloudServiceManager::KeepAside(const std::string& text, CloudRecordVerdict verdict) {
    Runtime::PreferenceStore& prefs = Runtime::Preferences::Store();
    const std::string last = prefs.GetString(kLastRefusedKey);
    if (!last.empty() && prefs.HasKey(last) && prefs.GetString(last) == text) {
        return;
    }
    const auto now = DEZoveDaz::Util::WallClock::LocalNow();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    std::string key = std::string(RefusedKeyPrefix) + stamp;
    // The stamp is exact to the second, so further texts within the same second get the endings
    // -2, -3 and so on.
    for (int n = 2; prefs.HasKey(key); ++n) {
        key = std::string(RefusedKeyPrefix) + stamp + "-" + std::to_string(n);
    }
    if (!prefs.SetString(key, text)) {
        Log::Error(std::string("Cloud save: the refused cloud record (") + CloudRecordVerdictName(verdict) +
                   ") could not be kept aside");
        return;
    }
    // Set only after the text is stored, so a failed attempt is tried again next time.
    prefs.SetString(kLastRefusedKey, key);
    Log::Info(std::string("Cloud save: the refused cloud record (") + CloudRecordVerdictName(verdict) +
              ") is kept as \"" + key + "\"");
}

// The list only says that a richer record was seen; the store is judged again because either
// record may have changed since.
bool CloudServiceManager::IsHaveCloudData() {
    if (changingKeyList.empty()) {
        return false;
    }
    return JudgeCloudRecord() == CloudRecordVerdict::Richer;
}

void CloudServiceManager::OnKeyValueStoreChanged(const Platform::CloudDataChange& change) {
    Log::Info("Cloud save: saved data changed, reason " + std::to_string(static_cast<int>(change.reason)));
    if (change.changedKeys.empty()) {
        return;
    }
    for (const std::string& key : change.changedKeys) {
        if (key != UserInfoKey) {
            continue;
        }
        // The key is listed once however often changes are reported.
        if (JudgeCloudRecord() == CloudRecordVerdict::Richer &&
            std::find(changingKeyList.begin(), changingKeyList.end(), key) == changingKeyList.end()) {
            changingKeyList.push_back(key);
        }
    }
    CheckAndShowSyncPopup();
}

// Asks at most once: the stored 1 means the question was answered, perhaps in an earlier run.
// Uploads are paused even if the popup is suppressed or no queue is set, so the cloud record
// survives until the question can be put.
void CloudServiceManager::CheckAndShowSyncPopup() {
    if (!IsHaveCloudData()) {
        return;
    }
    if (Runtime::Preferences::Store().GetInt(RecoverdCheckKey, 0) == 1) {
        return;
    }
    if (_questionComplete) {
        return;
    }
    IsPauseSaving = true;
    if (!_isNotShowPopup && _queueQuestion) {
        _queueQuestion();
    }
}

// Suppressing hides the question but leaves uploads paused; allowing it again repeats the check,
// which queues a question that was held back.
void CloudServiceManager::SetIsNotShowPopup(bool value) {
    _isNotShowPopup = value;
    if (value) {
        if (_hideQuestion) {
            _hideQuestion();
        }
        return;
    }
    CheckAndShowSyncPopup();
}

// Storing the functions does not start a check, so a record found earlier is asked about only at
// the next one.
void CloudServiceManager::SetSyncPopupQueue(std::function<void()> queue, std::function<void()> hide) {
    _queueQuestion = std::move(queue);
    _hideQuestion = std::move(hide);
}

// Either answer is final, even a yes whose restore failed. Returns true only if the cloud record
// was adopted.
bool CloudServiceManager::AnswerRestoreQuestion(bool yes) {
    IsPauseSaving = false;
    bool adopted = false;
    if (yes) {
        adopted = RecoverCloudData();
    }
    // Must come after RecoverCloudData, which refuses to run once this value is 1.
    Runtime::Preferences::Store().SetInt(RecoverdCheckKey, 1);
    _questionComplete = true;
    if (_hideQuestion) {
        _hideQuestion();
    }
    return adopted;
}

bool CloudServiceManager::RecoverCloudData() {
    if (cloudInitState != CloudServiceInitState::Success) {
        Log::Error("Cloud save: no restore, the cloud account is not available");
        return false;
    }
    Runtime::PreferenceStore& prefs = Runtime::Preferences::Store();
    if (prefs.HasKey(RecoverdCheckKey) && prefs.GetInt(RecoverdCheckKey, 0) == 1) {
        return false;
    }
    bool adopted = false;
    for (const std::string& key : changingKeyList) {
        if (key != UserInfoKey) {
            continue;
        }
        const std::shared_ptr<UserData> local = GameDataManager2::GetData<UserData>();
        std::shared_ptr<UserData> cloud;
        // Judged afresh, as the cloud or the local record may have changed while the question was
        // open.
        const CloudRecordVerdict verdict = JudgeCloudRecord(&cloud);
        if (!local || verdict != CloudRecordVerdict::Richer) {
            Log::Error(std::string("Cloud save: no restore, the cloud record is ") +
                       CloudRecordVerdictName(verdict) + "; the local record stays");
            return adopted;
        }
        // local shares ownership of the old record, so it stays valid while the game data is
        // switched to the cloud one.
        MigrateUserData(*local, cloud);
        // The record now follows the active account, so later uploads to it pass the owner check.
        prefs.SetString(OwnerKey, Store().ActiveUser().userId);
        GameDataManager2::SaveData<UserData>(true);
        Log::Info("Cloud save: the cloud record with " + std::to_string(TotalMatches(*cloud)) +
                  " matches replaces the local one");
        adopted = true;
    }
    changingKeyList.clear();
    return adopted;
}

// Changes the cloud record in place and makes it the current one. Whatever is not named here, the
// matches included, comes from the cloud.
void CloudServiceManager::MigrateUserData(const UserData& local, std::shared_ptr<UserData> cloud) {
    if (!cloud) {
        return;
    }
    // Takes the larger balance, not the sum: 50 local and 30 in the cloud give 50.
    cloud->diamond.val = std::max(local.diamond.val, cloud->diamond.val);
    cloud->userName.val = local.userName.val;
    // The local boost and, below, the local subscriptions only fill gaps; what the cloud record
    // already has wins.
    if (local.lightningBoostData && !cloud->lightningBoostData) {
        cloud->lightningBoostData = local.lightningBoostData;
    }
    if (!local.gemSubscribeDataList.empty() && cloud->gemSubscribeDataList.empty()) {
        cloud->gemSubscribeDataList = local.gemSubscribeDataList;
    }
    // Ads stay removed if either record says so, so the restore cannot undo the removal.
    cloud->isRemovedAd.val = local.isRemovedAd.val || cloud->isRemovedAd.val;
    GameDataManager2::SetData<UserData>(std::move(cloud), false);
}

}  // namespace ZIDer::Cloud
