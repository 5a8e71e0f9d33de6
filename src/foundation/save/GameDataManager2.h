#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "foundation/save/FastJson.h"
#include "foundation/save/IDataBase.h"

namespace DEZoveDaz::Data {

// Holds the player's save records for the whole process, one per record type, and writes them as
// text into the preference store (Runtime::Preferences) under the type's short name ("UserData",
// "GameData"). Main thread only.
//
// A stored record that cannot be loaded (a text that is damaged, cut short, written by a later version
// or holds an amount of money that is no amount; a value stored as another kind than text; a read that
// failed) never stops the start and is never lost: the stored value is first copied whole, kind and
// all, to "<key>.unreadable.<time>" (an error line names that key) and the default record is held in
// its place. When even the copy cannot be made, the stored value is left as it is and nothing is
// written over it: every save of that record first tries the copy again.
//
// A save that does not reach the store (a read-only store, a full disk) is an error line, and the
// program's save-failure action is called with the record's key (the program shows a toast).
class GameDataManager2 {
public:
    using SaveCloudAction = std::function<void(const std::string& key, const std::string& text)>;
    using SaveFailedAction = std::function<void(const std::string& key)>;

    // The first call of the process loads both records over the given defaults and keeps the cloud
    // hand-over; every later call does nothing.
    template <class T1, class T2>
    static void PreInit(std::shared_ptr<T1> default1, std::shared_ptr<T2> default2,
                        SaveCloudAction saveCloudAction = {}) {
        if (_isInitialized)
            return;
        Load(std::move(default1));
        Load(std::move(default2));
        _saveCloudAction = std::move(saveCloudAction);
        _isInitialized = true;
    }

    // The held record of type T; nullptr before the first PreInit or when none is held.
    template <class T>
    static std::shared_ptr<T> GetData() {
        if (!_isInitialized)
            return nullptr;
        auto it = DataDictionary().find(typeid(T));
        if (it == DataDictionary().end())
            return nullptr;
        return std::static_pointer_cast<T>(it->second.record);
    }

    // Writes the held record of type T; with isSaveWithCloud also hands the text to the cloud copy
    // when a hand-over was given. Does nothing before PreInit or for a type that is not held.
    template <class T>
    static void SaveData(bool isSaveWithCloud) {
        if (!_isInitialized)
            return;
        auto it = DataDictionary().find(typeid(T));
        if (it == DataDictionary().end())
            return;
        Write(it->second, isSaveWithCloud);
    }

    // Replaces the held record of type T without writing anything; the caller saves when it wants the
    // new record stored.
    template <class T>
    static void SetData(std::shared_ptr<T> data, bool /*isSaveWithCloud*/) {
        static_assert(std::is_base_of_v<IDataBase, T>);
        DataDictionary().erase(typeid(T));
        if (data)
            DataDictionary().emplace(typeid(T), MakeEntry(std::move(data)));
    }

    static bool IsInitialized() { return _isInitialized; }

    // Called with the record's key after every save that did not reach the store; empty: none.
    static void SetSaveFailedAction(SaveFailedAction action) { _saveFailedAction = std::move(action); }

    // The key of a record type: its class name without namespaces.
    template <class T>
    static const std::string& ShortTypeName() {
        static const std::string name = ShortNameOf(typeid(T));
        return name;
    }

    // Forgets the held records, the cloud hand-over, the save-failure action and the first call (tests only).
    static void ResetForTesting();

private:
    struct Entry {
        std::shared_ptr<IDataBase> record;
        std::string key;
        std::string (*serialize)(const IDataBase&);
        // The store holds a value under the key that was not loaded and is not kept aside yet: it must
        // be copied aside before anything is written there. `unloaded` says why it was not loaded.
        std::string unloaded;
    };

    static std::map<std::type_index, Entry>& DataDictionary();
    static std::string ShortNameOf(const std::type_info& type);
    static void Write(Entry& entry, bool isSaveWithCloud);
    // The stored text of the key: true with the text, false when there is none; `unloaded` is set when
    // the key holds a value that is not a text or cannot be read.
    static bool ReadStored(const std::string& key, std::string& text, std::string& unloaded);
    static bool KeepUnreadable(const std::string& key, const std::string& error);

    template <class T>
    static Entry MakeEntry(std::shared_ptr<T> record) {
        return Entry{std::move(record),
                     ShortTypeName<T>(),
                     [](const IDataBase& r) { return FastJson::Serialize(static_cast<const T&>(r)); },
                     {}};
    }

    template <class T>
    static void Load(std::shared_ptr<T> d) {
        static_assert(std::is_base_of_v<IDataBase, T>);
        if (!d || DataDictionary().count(typeid(T)))
            return;
        const std::string& key = ShortTypeName<T>();
        std::shared_ptr<T> record;
        std::string text;
        std::string unloaded;
        if (ReadStored(key, text, unloaded)) {
            FastJsonReadReport report;
            try {
                record = std::make_shared<T>(FastJson::Deserialize<T>(text, &report));
                FillDefaults(*record, *d, report);
            } catch (const FastJsonError& e) {
                record = nullptr;
                unloaded = e.what();
            }
        }
        if (!unloaded.empty() && !KeepUnreadable(key, unloaded)) {
            // No copy could be made: hold the default, and write nothing over the stored value.
            Entry entry = MakeEntry(std::move(d));
            entry.unloaded = std::move(unloaded);
            DataDictionary().emplace(typeid(T), std::move(entry));
            return;
        }
        if (!record)
            record = std::move(d);
        auto [it, inserted] = DataDictionary().emplace(typeid(T), MakeEntry(std::move(record)));
        Write(it->second, false);  // every start rewrites the text in the current form
    }

    // A field that can be none and that the text did not give (missing or null) takes the default
    // record's value.
    template <class T>
    static void FillDefaults(T& record, const T& d, const FastJsonReadReport& report) {
        std::vector<const void*> defaults;
        auto collect = [&defaults](std::string_view, const auto& f) { defaults.push_back(&f); };
        FastJsonDetail::Visit(d, collect);
        std::size_t index = 0;
        auto fill = [&](std::string_view, auto& f) {
            using F = std::remove_reference_t<decltype(f)>;
            if constexpr (FastJsonDetail::IsReferenceKind<F> && std::is_copy_assignable_v<F>) {
                bool none = index >= report.present.size() || !report.present[index];
                if constexpr (FastJsonDetail::IsOptional<F>::value || FastJsonDetail::IsSharedPtr<F>::value) {
                    none = none || !f;
                }
                if (none)
                    f = *static_cast<const F*>(defaults[index]);
            }
            ++index;
        };
        FastJsonDetail::Visit(record, fill);
    }

    static bool _isInitialized;
    static SaveCloudAction _saveCloudAction;
    static SaveFailedAction _saveFailedAction;
};

// The library's older store. Nothing initialises it, so GetData always gives nullptr; the program's
// records are held by GameDataManager2.
class GameDataManager {
public:
    template <class T>
    static std::shared_ptr<T> GetData() {
        if (!_isInitialized)
            return nullptr;
        auto it = DataDictionary.find(typeid(T));
        return it == DataDictionary.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }

private:
    static inline std::map<std::type_index, std::shared_ptr<IDataBase>> DataDictionary;
    static inline bool _isInitialized = false;
};

}  // namespace DEZoveDaz::Data
