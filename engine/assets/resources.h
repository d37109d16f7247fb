#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Data assets: JSON files under the assets folder, named by their path relative to it with '/'
// between folders ("configs/game.catalog.json"). A path that is absolute or has a ".." part is
// refused, so an asset name can never reach outside the folder.
// How many typed assets deep one asset's references may lead while it loads.
inline constexpr std::size_t kMaxAssetNesting = 64;

struct Resources {
    static const std::filesystem::path& root();
    static void SetRoot(const std::filesystem::path& folder);

    // Null (with an error in the log naming the asset) when the path is refused or the file is
    // missing, unreadable or not JSON.
    static std::optional<nlohmann::json> LoadJson(const std::string& assetPath);
    static std::optional<std::string> LoadText(const std::string& assetPath);
    static bool Exists(const std::string& assetPath);
    // Assets under `folder` ("" for all) whose names end in `extension`: sorted, recursive,
    // relative to the root.
    static std::vector<std::string> ListAssets(const std::string& folder,
                                               const std::string& extension = ".json");

    // Whether `assetPath` is a name the loader accepts; `why` says what is wrong otherwise.
    static bool IsValidAssetPath(const std::string& assetPath, std::string* why = nullptr);
    // The file an asset path names (no checks).
    static std::filesystem::path FullPath(const std::string& assetPath);

    // --- Typed assets ---
    // Each kind of asset (a prefab, an audio clip, a sprite...) has a loader for its C++ type.
    // The engine's own kinds are there from the start (engine/assets/asset_kinds.cpp); another library
    // registers its kind once, before anything loads one. The loader may assume the path is
    // valid and the file exists; it returns null with `error` saying what is wrong otherwise.
    template <class T>
    using Loader = std::function<std::shared_ptr<const T>(const std::string& assetPath,
                                                          std::string& error)>;
    // `kind` is the asset kind in words, as messages name it ("audio clip"). Registering a type
    // again replaces its loader.
    template <class T>
    static void RegisterLoader(std::string kind, Loader<T> loader) {
        RegisterErased(typeid(T), std::move(kind),
                       [loader = std::move(loader)](const std::string& path, std::string& error)
                           -> std::shared_ptr<const void> { return loader(path, error); });
    }
    // The asset of type T at `assetPath`, loaded once per file and kept until the engine is
    // reset. Null with `error` = why (the path refused, no such file, no loader for T, or what
    // the loader found wrong); a failure is not kept, so a mended file loads next time.
    template <class T>
    static std::shared_ptr<const T> Load(const std::string& assetPath, std::string& error) {
        return std::static_pointer_cast<const T>(LoadErased(typeid(T), assetPath, error));
    }
    // The kind of T in words ("prefab"), or "asset" when T has no loader.
    template <class T>
    static std::string KindOf() {
        return KindName(typeid(T));
    }

private:
    using ErasedLoader =
        std::function<std::shared_ptr<const void>(const std::string&, std::string&)>;
    static void RegisterErased(std::type_index type, std::string kind, ErasedLoader loader);
    static std::shared_ptr<const void> LoadErased(std::type_index type,
                                                  const std::string& assetPath,
                                                  std::string& error);
    static std::string KindName(std::type_index type);
};

}  // namespace engine
