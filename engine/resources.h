#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Data assets: JSON files under the assets folder, named by their path relative to it with '/'
// between folders ("configs/game.catalog.json"). A path that is absolute or has a ".." part is
// refused, so an asset name can never reach outside the folder.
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
};

}  // namespace engine
