#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/Asset.h"
#include "engine/Prefab.h"

namespace Runtime {

class World;

// Resources by path under the assets/ folder, like "Sdb/Common/GameSetting" or "Sprites/sp_ingame/back"
// (no extension). A path is always relative: absolute paths and ".." are refused with an error line.
// A path names either an asset registered in code (templates, generated sprites) or a file found by its
// name without extension and loaded by the loader registered for the asked type.
class ResourceStore {
public:
    using Loader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file)>;

    ResourceStore(World& world, std::string assetRoot);

    const std::string& AssetRoot() const { return assetRoot_; }
    void SetAssetRoot(std::string root) { assetRoot_ = std::move(root); }

    // True for a usable relative path; otherwise false with the reason.
    static bool CheckPath(std::string_view path, std::string* reason);

    // Registers an asset made in code under a path (kept until the world ends).
    void Add(const std::string& path, std::shared_ptr<Asset> asset);
    // Registers a template under a path; `ui` templates have a RectTransform root.
    std::shared_ptr<Prefab> RegisterPrefab(const std::string& path, PrefabBuilder builder, bool ui = true);
    // Files with these extensions (".png") load as `type` through the loader.
    void RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader);

    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(LoadUntyped(path, typeid(T), &IsA<T>));
    }
    // Every asset of that type in the folder and its subfolders, ordered by path.
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& a : LoadAllUntyped(folder, typeid(T), &IsA<T>)) {
            out.push_back(std::dynamic_pointer_cast<T>(a));
        }
        return out;
    }
    // The template objects' components of type T of every template in the folder whose root has one.
    template <class T>
    std::vector<T*> LoadAllTemplates(std::string_view folder) {
        std::vector<T*> out;
        for (const auto& prefab : LoadAll<Prefab>(folder)) {
            if (T* c = prefab->Template().GetComponent<T>()) {
                out.push_back(c);
            }
        }
        return out;
    }

    // Drops loaded files that nothing outside the store holds any more; returns how many.
    int UnloadUnusedAssets();
    std::size_t LoadedCount() const { return cache_.size(); }

private:
    template <class T>
    static bool IsA(const Asset& a) {
        return dynamic_cast<const T*>(&a) != nullptr;
    }
    using TypeCheck = bool (*)(const Asset&);
    std::shared_ptr<Asset> LoadUntyped(std::string_view path, std::type_index type, TypeCheck check);
    std::vector<std::shared_ptr<Asset>> LoadAllUntyped(std::string_view folder, std::type_index type,
                                                       TypeCheck check);
    std::shared_ptr<Asset> LoadFile(const std::string& path, const std::filesystem::path& file,
                                    std::type_index type);
    const std::vector<std::string>* ExtensionsOf(std::type_index type) const;

    struct LoaderEntry {
        std::vector<std::string> extensions;
        Loader loader;
    };
    World& world_;
    std::string assetRoot_;
    std::multimap<std::string, std::shared_ptr<Asset>> registered_;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<Asset>> cache_;
    std::map<std::type_index, LoaderEntry> loaders_;
};

// The current world's resources, for game code.
struct Resources {
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return Store().Load<T>(path);
    }
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        return Store().LoadAll<T>(folder);
    }
    static int UnloadUnusedAssets() { return Store().UnloadUnusedAssets(); }
    static ResourceStore& Store();
};

}  // namespace Runtime
