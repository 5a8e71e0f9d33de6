/*
 * Loads JSON table files into one process-wide dictionary keyed by C++ type. InitSdbManager
 * collects the files of each folder and passes them to LoadFile, which looks up the file's "$type"
 * among the known types, runs that type's loader on an SdbObject and then calls Finish to refuse
 * leftover keys. A type must therefore be registered before a file naming it is loaded. Field
 * errors gain the file's path on the way out and become SdbLoadError.
 */
#include "foundation/staticdata/SdbManager.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "base/Log.h"

namespace DEZoveDaz::NewSdb {
namespace {

using DEZoveDaz::Util::Log;

// A function-local static is built on the first call, so the root can be used or replaced during
// static initialisation too.
std::filesystem::path& Root() {
    static std::filesystem::path root = ZANPO_DEFAULT_ASSET_DIR;
    return root;
}

// Resource paths are relative and stay inside the asset folder.
bool IsSafeResourcePath(const std::string& path) {
    const std::filesystem::path p(path);
    // On Windows "C:x" and "\x" are not absolute, yet joining either to the root would drop some
    // or all of it, hence the two extra tests.
    if (path.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory())
        return false;
    // Compares whole parts: "a..b" passes, while "a/../b" is refused even though it ends up inside
    // the folder.
    return std::none_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

// Stands for "any table type" in LoadFile, because a std::type_index has no empty value.
struct NoType {};

}  // namespace

// The base class is initialised first, so the message is built before the arguments are moved into
// the members. With an empty field the ": field ..." piece is left out.
SdbLoadError::SdbLoadError(std::filesystem::path file, std::string field, std::string reason)
    : std::runtime_error("static data " + file.string() +
                         (field.empty() ? std::string() : ": field " + field) + ": " + reason),
      file_(std::move(file)),
      field_(std::move(field)),
      reason_(std::move(reason)) {}

// LoadFile hands out pointers into this map; they survive later registrations because std::map
// does not move its nodes.
std::map<std::string, SdbManager::KnownType>& SdbManager::KnownTypes() {
    static std::map<std::string, KnownType> types;
    return types;
}

// The tables are stored without their type. The key is the typeid the loader was registered under,
// which is what makes the static cast in GetSdbOrNull correct.
std::map<std::type_index, std::shared_ptr<void>>& SdbManager::SdbDictionary() {
    static std::map<std::type_index, std::shared_ptr<void>> dictionary;
    return dictionary;
}

void SdbManager::SetAssetRoot(std::filesystem::path root) {
    Root() = std::move(root);
}
const std::filesystem::path& SdbManager::AssetRoot() {
    return Root();
}

// Tables still held through a shared_ptr live on, and the known types stay registered, so
// InitSdbManager can run again.
void SdbManager::ReleaseAllSdb() {
    SdbDictionary().clear();
}

std::pair<const SdbManager::KnownType*, std::shared_ptr<void>> SdbManager::LoadFile(
    const std::filesystem::path& file, std::type_index wanted, bool skipIfRegistered) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw SdbLoadError(file, "", "cannot be opened");
    std::stringstream buffer;
    buffer << in.rdbuf();
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(buffer.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw SdbLoadError(file, "", std::string("is not valid JSON (") + e.what() + ")");
    }
    if (!json.is_object())
        throw SdbLoadError(file, "", "must hold one JSON object");
    auto typeIt = json.find("$type");
    if (typeIt == json.end() || !typeIt->is_string())
        throw SdbLoadError(file, "$type", "must name the table type");
    const std::string typeName = typeIt->get<std::string>();
    auto known = KnownTypes().find(typeName);
    if (known == KnownTypes().end())
        throw SdbLoadError(file, "$type", "'" + typeName + "' is no known table type");
    if (wanted != typeid(NoType) && wanted != known->second.type) {
        throw SdbLoadError(file, "$type", "'" + typeName + "' is not the table type asked for");
    }
    // A duplicate is recognised before its loader runs, so its fields go unchecked; the null table
    // tells InitSdbManager to skip it.
    if (skipIfRegistered && SdbDictionary().count(known->second.type))
        return {&known->second, nullptr};
    // No loader reads "$type", so Finish would refuse it as an unknown key if it stayed.
    json.erase("$type");
    try {
        SdbObject table(json, "");
        auto loaded = known->second.load(table);
        table.Finish();
        return {&known->second, std::move(loaded)};
    } catch (const SdbFieldError& e) {
        throw SdbLoadError(file, e.Field(), e.Reason());
    }
}

void SdbManager::InitSdbManager(const std::vector<std::string>& sdbResourcePathArr) {
    SdbDictionary().clear();
    for (const auto& path : sdbResourcePathArr) {
        std::vector<std::filesystem::path> files;
        if (IsSafeResourcePath(path)) {
            // With an error_code a missing folder does not throw: the loop ends at once and the
            // folder counts as one without tables.
            std::error_code ec;
            for (std::filesystem::directory_iterator it(Root() / path, ec), end; !ec && it != end;
                 it.increment(ec)) {
                if (it->is_regular_file(ec) && it->path().extension() == ".json")
                    files.push_back(it->path());
            }
        } else {
            Log::Error("Resource path refused (absolute or leaving the asset folder): " + path);
        }
        // A refused path also ends up here with no files, so it too stops the loading; tables from
        // earlier folders stay.
        if (files.empty()) {
            Log::Error("Can't find sdb!");
            return;
        }
        // Directory order is unspecified; sorting settles which of two files of the same type
        // wins, a.json before b.json.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            try {
                auto [type, table] = LoadFile(file, typeid(NoType), true);
                if (!table) {
                    Log::Error("Overlap this type ( ignoring ): " + type->fullName);
                    continue;
                }
                SdbDictionary().emplace(type->type, std::move(table));
            } catch (const SdbLoadError& e) {
                Log::Error(e.what());
                throw;
            }
        }
    }
}

}  // namespace DEZoveDaz::NewSdb
