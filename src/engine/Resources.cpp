/*
 * Finds assets by relative path, first among those registered in code, then among the files under
 * the asset root. Paths from callers pass CheckPath and are then brought to one spelling by
 * Normalize, so registered assets and cached files use the same form of key. LoadFile picks the
 * loader by type and keeps the result, so repeated loads share one object until UnloadUnusedAssets
 * drops it. The untyped functions work on Asset pointers, and the header's templates supply the
 * type check and cast the results.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "base/Log.h"
#include "base/TextUtil.h"
#include "engine/World.h"

namespace Runtime {

using DEZoveDaz::Util::Log;
using DEZoveDaz::Util::TextUtil::ToLowerAscii;
namespace fs = std::filesystem;

namespace {

// Drops empty and "." parts, so "a//b/./c/" becomes "a/b/c". A ".." part would be kept, which is
// why CheckPath has to run first.
std::string Normalize(std::string_view path) {
    std::string out;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (!part.empty() && part != ".") {
            if (!out.empty()) {
                out += '/';
            }
            out.append(part);
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return out;
}

std::string LastPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::shared_ptr<Asset> LoadText(const fs::path& file) {
    // Binary mode keeps the bytes as they are on disk; text mode would change line endings on
    // Windows.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return std::make_shared<TextAsset>(text.str());
}

}  // namespace

ResourceStore::ResourceStore(World& world, std::string assetRoot)
    : world_(world), assetRoot_(std::move(assetRoot)) {
    RegisterLoader(typeid(TextAsset), {".json", ".txt", ".csv", ".xml", ".bytes"}, &LoadText);
}

// Judges the text alone and does not touch the disk. reason may be null and is written only on
// refusal.
bool ResourceStore::CheckPath(std::string_view path, std::string* reason) {
    auto fail = [&](const char* why) {
        if (reason != nullptr) {
            *reason = why;
        }
        return false;
    };
    if (path.empty()) {
        return fail("the path is empty");
    }
    // Joining an absolute path to the asset root with fs::path's operator/ would replace the root.
    // The colon test catches drive letters, as in "C:/x".
    if (path.front() == '/' || path.front() == '\\' || (path.size() > 1 && path[1] == ':')) {
        return fail("absolute paths are not allowed");
    }
    // Has to come before the ".." test, which splits at '/' only and would see "a\..\b" as one
    // harmless-looking part.
    if (path.find('\\') != std::string_view::npos) {
        return fail("use '/' between folders");
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        // Only a whole part equal to ".." is refused, so names such as "a..b" pass.
        if (path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start) ==
            "..") {
            return fail("\"..\" is not allowed");
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return true;
}

void ResourceStore::Add(const std::string& path, std::shared_ptr<Asset> asset) {
    std::string reason;
    if (!CheckPath(path, &reason)) {
        Log::Error("Resources: refused path \"" + path + "\": " + reason);
        return;
    }
    const std::string norm = Normalize(path);
    // An asset that already has a path keeps it, so one registered under a second path still
    // reports its first. asset must not be null.
    if (asset->path().empty()) {
        asset->SetIdentity(norm, LastPart(norm));
    }
    // The multimap keeps earlier entries under the same path, in order of registration, so assets
    // of different types can share one path.
    registered_.emplace(norm, std::move(asset));
}

std::shared_ptr<Prefab> ResourceStore::RegisterPrefab(const std::string& path, PrefabBuilder builder,
                                                      bool ui) {
    std::string reason;
    if (!CheckPath(path, &reason)) {
        Log::Error("Resources: refused path \"" + path + "\": " + reason);
        return nullptr;
    }
    const std::string norm = Normalize(path);
    auto prefab = std::make_shared<Prefab>(world_, norm, std::move(builder), ui);
    registered_.emplace(norm, prefab);
    return prefab;
}

void ResourceStore::RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader) {
    // Lookups compare against the lowercased extension of the file, dot included, so the list must
    // be lowercase too.
    for (auto& e : extensions) {
        e = ToLowerAscii(e);
    }
    // Registering a type again replaces its loader and its extensions, but assets already cached
    // stay.
    loaders_[type] = LoaderEntry{std::move(extensions), std::move(loader)};
}

const std::vector<std::string>* ResourceStore::ExtensionsOf(std::type_index type) const {
    const auto it = loaders_.find(type);
    return it == loaders_.end() ? nullptr : &it->second.extensions;
}

std::shared_ptr<Asset> ResourceStore::LoadFile(const std::string& path, const fs::path& file,
                                               std::type_index type) {
    // The type is part of the key, so one path loaded as two types gives two separate assets.
    const auto key = std::make_pair(path, type);
    if (const auto it = cache_.find(key); it != cache_.end()) {
        return it->second;
    }
    const auto loader = loaders_.find(type);
    if (loader == loaders_.end()) {
        return nullptr;
    }
    std::shared_ptr<Asset> asset = loader->second.loader(file);
    // A failure is not cached, so the next request tries the file again.
    if (!asset) {
        Log::Error("Resources: could not load \"" + path + "\" from " + file.string());
        return nullptr;
    }
    asset->SetIdentity(path, LastPart(path));
    cache_[key] = asset;
    return asset;
}

std::shared_ptr<Asset> ResourceStore::LoadUntyped(std::string_view rawPath, std::type_index type,
                                                  TypeCheck check) {
    std::string reason;
    if (!CheckPath(rawPath, &reason)) {
        Log::Error("Resources: refused path \"" + std::string(rawPath) + "\": " + reason);
        return nullptr;
    }
    const std::string path = Normalize(rawPath);
    // The earliest registered asset that passes the type check wins, and it hides a file of the
    // same path.
    const auto range = registered_.equal_range(path);
    for (auto it = range.first; it != range.second; ++it) {
        if (check(*it->second)) {
            return it->second;
        }
    }
    // Loaders are found by the exact type asked for, unlike the check above, which also accepts
    // derived types.
    const std::vector<std::string>* exts = ExtensionsOf(type);
    if (exts == nullptr || assetRoot_.empty()) {
        return nullptr;
    }
    const fs::path full = fs::path(assetRoot_) / path;
    std::error_code ec;
    // The path with its extension.
    if (fs::is_regular_file(full, ec) &&
        std::find(exts->begin(), exts->end(), ToLowerAscii(full.extension().string())) != exts->end()) {
        // The cache key keeps the extension here, so "a/b.json" and "a/b" are cached as separate
        // assets.
        return LoadFile(path, full, type);
    }
    const fs::path dir = full.parent_path();
    // filename() rather than stem(), because the path normally has no extension: "level.1" must
    // stay whole to match level.1.json.
    const std::string stem = full.filename().string();
    if (!fs::is_directory(dir, ec)) {
        return nullptr;
    }
    std::vector<fs::path> candidates;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file(ec) && entry.path().stem().string() == stem &&
            std::find(exts->begin(), exts->end(), ToLowerAscii(entry.path().extension().string())) !=
                exts->end()) {
            candidates.push_back(entry.path());
        }
    }
    if (candidates.empty()) {
        return nullptr;
    }
    // Directory order is unspecified, so sorting makes the choice repeatable: data.csv is taken
    // before data.json.
    std::sort(candidates.begin(), candidates.end());
    return LoadFile(path, candidates.front(), type);
}

std::vector<std::shared_ptr<Asset>> ResourceStore::LoadAllUntyped(std::string_view rawFolder,
                                                                  std::type_index type, TypeCheck check) {
    std::vector<std::shared_ptr<Asset>> out;
    std::string reason;
    if (!CheckPath(rawFolder, &reason)) {
        Log::Error("Resources: refused path \"" + std::string(rawFolder) + "\": " + reason);
        return out;
    }
    const std::string folder = Normalize(rawFolder);
    // The slash keeps the folder "Sprites" from matching "SpritesOld/a".
    const std::string prefix = folder + "/";
    // Being a map, this gives the result its path order and one asset per path. Registered assets
    // go in first, so they hide files here as well.
    std::map<std::string, std::shared_ptr<Asset>> found;
    for (const auto& [path, asset] : registered_) {
        if (path.rfind(prefix, 0) == 0 && check(*asset) && found.find(path) == found.end()) {
            found[path] = asset;
        }
    }
    const std::vector<std::string>* exts = ExtensionsOf(type);
    std::error_code ec;
    const fs::path dir = fs::path(assetRoot_) / folder;
    if (exts != nullptr && !assetRoot_.empty() && fs::is_directory(dir, ec)) {
        for (const auto& entry : fs::recursive_directory_iterator(dir, ec)) {
            if (!entry.is_regular_file(ec)) {
                continue;
            }
            const std::string ext = ToLowerAscii(entry.path().extension().string());
            if (std::find(exts->begin(), exts->end(), ext) == exts->end()) {
                continue;
            }
            // Rebuilds the key that a load without extension uses, so both ways share a cache
            // entry: Sprites/ui/back.png under the root becomes "Sprites/ui/back".
            fs::path rel = fs::relative(entry.path(), fs::path(assetRoot_), ec);
            rel.replace_extension();
            const std::string path = rel.generic_string();
            if (found.find(path) != found.end()) {
                continue;
            }
            if (auto asset = LoadFile(path, entry.path(), type)) {
                found[path] = asset;
            }
        }
    }
    for (auto& [path, asset] : found) {
        out.push_back(asset);
    }
    return out;
}

int ResourceStore::UnloadUnusedAssets() {
    int n = 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // A count of 1 means the cache holds the only reference. An asset held by another cached
        // one can therefore outlast this pass and go in a later call.
        if (it->second.use_count() == 1) {
            it = cache_.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    return n;
}

ResourceStore& Resources::Store() {
    // Asks for the current world on each call, so no reference to an earlier world's store is
    // kept.
    return World::Current().Resources();
}

}  // namespace Runtime
