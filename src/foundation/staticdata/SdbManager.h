#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/staticdata/SdbJson.h"

namespace DEZoveDaz::NewSdb {

// A table file that cannot be used: it does not parse, names no known table type, or a value fails
// its checks. The message names the file, the field and the reason.
class SdbLoadError : public std::runtime_error {
public:
    SdbLoadError(std::filesystem::path file, std::string field, std::string reason);
    const std::filesystem::path& File() const { return file_; }
    const std::string& Field() const { return field_; }
    const std::string& Reason() const { return reason_; }

private:
    std::filesystem::path file_;
    std::string field_;
    std::string reason_;
};

// The registry of the static-data tables, found by their exact type. A table is a JSON file in a
// folder under assets/ ("Sdb/Common/GameSetting.json"); its key "$type" names the table type, the other
// keys are the table's fields. A type that can be loaded is made known once with RegisterTableType;
// its loader reads the fields and checks them, throwing SdbFieldError. Main thread only.
class SdbManager {
public:
    // T declares `static constexpr std::string_view kSdbTypeName` (the "$type" of its files) and
    // `static constexpr std::string_view kSdbFullName` (its full name, for log lines).
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(SdbObject& table)>;

    template <class T>
    static void RegisterTableType(Loader<T> loader) {
        KnownTypes().insert_or_assign(
            std::string(T::kSdbTypeName),
            KnownType{typeid(T), std::string(T::kSdbFullName),
                      [loader = std::move(loader)](SdbObject& table) -> std::shared_ptr<void> {
                          return loader(table);
                      }});
    }

    // Empties the registry, then loads the folders in order: every *.json file of a folder, in name
    // order. A folder without tables writes "Can't find sdb!" and stops the loading; a second table of
    // an already registered type is left out with "Overlap this type ( ignoring ): <full name>". A bad
    // table throws SdbLoadError (after an error line); the tables registered before it stay.
    static void InitSdbManager(const std::vector<std::string>& sdbResourcePathArr);
    // Without folders the registry keeps its tables.
    static void InitSdbManager(std::nullptr_t) {}

    // The table registered under exactly T, or nullptr.
    template <class T>
    static std::shared_ptr<T> GetSdbOrNull() {
        auto it = SdbDictionary().find(typeid(T));
        return it == SdbDictionary().end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }

    static void ReleaseAllSdb();

    // The folder that resource paths are relative to (the source tree's assets/ unless set).
    static void SetAssetRoot(std::filesystem::path root);
    static const std::filesystem::path& AssetRoot();

    // Reads one table file as the registry does, without registering it (tools, tests).
    template <class T>
    static std::shared_ptr<T> LoadTableFile(const std::filesystem::path& file) {
        return std::static_pointer_cast<T>(LoadFile(file, typeid(T)).second);
    }

private:
    struct KnownType {
        std::type_index type;
        std::string fullName;
        std::function<std::shared_ptr<void>(SdbObject&)> load;
    };
    static std::map<std::string, KnownType>& KnownTypes();
    static std::map<std::type_index, std::shared_ptr<void>>& SdbDictionary();
    // Parses a file; with a wanted type, a file of another type is an error. Returns the type's entry
    // and the table.
    static std::pair<const KnownType*, std::shared_ptr<void>> LoadFile(const std::filesystem::path& file,
                                                                       std::type_index wanted,
                                                                       bool skipIfRegistered = false);
};

}  // namespace DEZoveDaz::NewSdb
