#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/cloud/ICloudKeyValueStore.h"
#include "playerdata/UserData.h"

namespace ZIDer::Cloud {

enum class CloudServiceInitState { None = 0, Success = 1, Fail = 2 };

// What a cloud text of the player's record is worth to this device.
enum class CloudRecordVerdict {
    Absent,       // no text under the key
    Malformed,    // not a readable record
    OtherPlayer,  // written for another cloud account than the one the local record mirrors
    NotRicher,    // no more matches played (wins plus losses) than the local record
    Richer,       // more matches played: it may replace the local record
};
const char* CloudRecordVerdictName(CloudRecordVerdict verdict);

// The cloud copy of the player's record "UserData" in the cloud key-value store, and the restore of a
// richer cloud copy. Every save of the record with the cloud flag reaches SaveUserDataToCloudStoreData
// (the save store's cloud hand-over). A cloud text that is malformed, of another player or not richer
// than the local record never replaces the local one: it is logged and kept aside in the preference
// store under "UserData.cloud-refused.<time>" (once per distinct text). Main thread only; the store's
// events arrive on the main thread.
//
// The restore question: when IsHaveCloudData() turns true, uploads pause and the question is asked (by
// the start-up screen itself, or in the hub through the queue set with SetSyncPopupQueue); its answer is
// AnswerRestoreQuestion(yes). The answered question is remembered in the preference
// "RecoveredCloudData" and never asked again on this installation.
class CloudServiceManager {
public:
    static constexpr const char* RecoverdCheckKey = "RecoveredCloudData";
    static constexpr const char* UserInfoKey = "UserData";
    // Preference: the cloud account the local record was last mirrored to or restored from.
    static constexpr const char* OwnerKey = "CloudSaveOwner";
    // Preference prefix of the refused cloud texts.
    static constexpr const char* RefusedKeyPrefix = "UserData.cloud-refused.";

    // The process-wide manager.
    static CloudServiceManager& Instance();
    // A new process-wide manager (tests); the old one's subscriptions are dropped.
    static void ResetForTesting();

    CloudServiceManager() = default;
    ~CloudServiceManager();
    CloudServiceManager(const CloudServiceManager&) = delete;
    CloudServiceManager& operator=(const CloudServiceManager&) = delete;

    // Starts (or restarts) the cloud store: nothing once the account is available. Without forceInit,
    // a player whose platform sign-in failed gets no cloud (Fail). onComplete, when given, hears whether
    // the account became available.
    void InitCloudServiceManager(std::function<void(bool available)> onComplete, bool forceInit);

    // The save store's cloud hand-over: uploads the text of "UserData" while the account is available
    // and uploads are not paused. Refused (an error line) when the cloud account holds another player's
    // record.
    void SaveUserDataToCloudStoreData(const std::string& key, const std::string& json);

    // A richer cloud copy is waiting for the question and still reads as richer.
    bool IsHaveCloudData();
    // Pauses uploads and queues the question when a richer copy waits and the question was never
    // answered.
    void CheckAndShowSyncPopup();
    bool IsNotShowPopup() const { return _isNotShowPopup; }
    // True hides the question (a hub tutorial runs); false checks again.
    void SetIsNotShowPopup(bool value);

    // The hub's way to queue the question (empty outside the hub); `hide` takes it away.
    void SetSyncPopupQueue(std::function<void()> queue, std::function<void()> hide = {});
    // The question is about to show (clears the answered flag of this showing).
    void RestoreQuestionShown() { _questionComplete = false; }
    bool IsRestoreQuestionComplete() const { return _questionComplete; }
    // The player's answer. Yes adopts the richer cloud record (merged with a few local values) and saves
    // it; true only when a record was adopted. No keeps the local record. Either way uploads resume and
    // the question is never asked again.
    bool AnswerRestoreQuestion(bool yes);

    // Adopts the cloud record for each waiting key; true when a record was adopted. A cloud copy that
    // no longer reads as richer stops the restore and keeps the waiting keys.
    bool RecoverCloudData();
    // The cloud record wins except for the larger gem count, the local nickname, a running local boost
    // the cloud lacks, the local gem subscriptions when the cloud has none, and the remove-ads flag of
    // either. The held record becomes `cloud` (not saved here).
    static void MigrateUserData(const Data::UserData& local, std::shared_ptr<Data::UserData> cloud);
    // The cloud record; none when absent or malformed (the state follows: Success when a text is there).
    std::shared_ptr<Data::UserData> GetCloudUserInfo();
    // What the cloud text is worth against the held local record; a refused text is logged and kept
    // aside. `record` gets the parsed cloud record when it is readable.
    CloudRecordVerdict JudgeCloudRecord(std::shared_ptr<Data::UserData>* record = nullptr);

    void OnKeyValueStoreInitialised(const Platform::CloudUser& user, const std::optional<std::string>& error);
    void OnKeyValueStoreChanged(const Platform::CloudDataChange& change);

    CloudServiceInitState cloudInitState = CloudServiceInitState::None;
    bool IsPauseSaving = false;
    const std::vector<std::string>& ChangingKeyList() const { return changingKeyList; }

private:
    Platform::ICloudKeyValueStore& Store() const;
    void Unlink();
    // Keeps a refused text in the preference store (not twice the same text in a row).
    static void KeepAside(const std::string& text, CloudRecordVerdict verdict);

    std::vector<std::string> changingKeyList;
    std::function<void(bool)> _onInitComplete;
    bool _isNotShowPopup = false;
    bool _linkedEvents = false;
    bool _questionComplete = false;
    std::function<void()> _queueQuestion;
    std::function<void()> _hideQuestion;
    Platform::ICloudKeyValueStore* _linkedStore = nullptr;
    int _userChangedId = 0;
    int _dataChangedId = 0;
    // The store's handlers do nothing once the manager is gone.
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
};

}  // namespace ZIDer::Cloud
