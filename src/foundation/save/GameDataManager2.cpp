#include "foundation/save/GameDataManager2.h"

#include <cxxabi.h>

#include <cstdlib>

#include "base/Log.h"
#include "base/WallClock.h"
#include "engine/prefs/PreferenceStore.h"

namespace DEZoveDaz::Data {

bool GameDataManager2::_isInitialized = false;
GameDataManager2::SaveCloudAction GameDataManager2::_saveCloudAction;
GameDataManager2::SaveFailedAction GameDataManager2::_saveFailedAction;

std::map<std::type_index, GameDataManager2::Entry>& GameDataManager2::DataDictionary() {
    static std::map<std::type_index, Entry> dictionary;
    return dictionary;
}

void GameDataManager2::ResetForTesting() {
    DataDictionary().clear();
    _saveCloudAction = nullptr;
    _saveFailedAction = nullptr;
    _isInitialized = false;
}

std::string GameDataManager2::ShortNameOf(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void GameDataManager2::Write(Entry& entry, bool isSaveWithCloud) {
    const std::string text = entry.serialize(*entry.record);
    // A stored value that was not loaded is kept aside before anything is written over it; while it
    // cannot be, the save fails (KeepUnreadable says so in the error log).
    bool written = false;
    if (entry.unloaded.empty() || KeepUnreadable(entry.key, entry.unloaded)) {
        entry.unloaded.clear();
        written = Runtime::Preferences::Store().SetString(entry.key, text);
    }
    if (!written && _saveFailedAction)
        _saveFailedAction(entry.key);
    if (isSaveWithCloud && _saveCloudAction)
        _saveCloudAction(entry.key, text);
}

bool GameDataManager2::ReadStored(const std::string& key, std::string& text, std::string& unloaded) {
    using State = Runtime::StoredValue::State;
    Runtime::StoredValue stored = Runtime::Preferences::Store().Read(key);
    switch (stored.state) {
        case State::Missing:
            return false;
        case State::Text:
            text = std::move(stored.text);
            return true;
        case State::OtherKind:
            unloaded = "it is stored as " + stored.detail + ", not as a text";
            return false;
        case State::ReadFailed:
            unloaded = "it could not be read: " + stored.detail;
            return false;
    }
    return false;
}

bool GameDataManager2::KeepUnreadable(const std::string& key, const std::string& error) {
    auto& store = Runtime::Preferences::Store();
    const auto now = DEZoveDaz::Util::WallClock::LocalNow();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    std::string backupKey = key + ".unreadable." + stamp;
    for (int n = 2; store.HasKey(backupKey); ++n)
        backupKey = key + ".unreadable." + stamp + "-" + std::to_string(n);
    if (!store.CopyValue(key, backupKey)) {
        DEZoveDaz::Util::Log::Error("Stored \"" + key + "\" could not be loaded (" + error +
                                    ") nor copied aside; it is left as it is and the default record is used");
        return false;
    }
    DEZoveDaz::Util::Log::Error("Stored \"" + key + "\" could not be loaded (" + error +
                                "); it is kept as \"" + backupKey + "\" and the default record is used");
    return true;
}

}  // namespace DEZoveDaz::Data
