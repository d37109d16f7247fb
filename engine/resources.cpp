/*
 * Finds and reads asset files below one root folder, which is held in an EngineState slot. Loading
 * runs in layers: LoadJson parses what LoadText returns, and LoadText checks the path with
 * IsValidAssetPath before it touches the disk. Failures are logged where they are found and come
 * back as an empty optional. FullPath only joins, so its callers do the checking.
 */
#include "engine/resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/engine_state.h"
#include "engine/json_limits.h"
#include "engine/log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

struct ResourcesState {
    fs::path root = "assets";
};

fs::path& Root() {
    return EngineState::Slot<ResourcesState>().root;
}

}  // namespace

const fs::path& Resources::root() {
    return Root();
}
void Resources::SetRoot(const fs::path& folder) {
    Root() = folder;
}

bool Resources::IsValidAssetPath(const std::string& assetPath, std::string* why) {
    auto fail = [why](const char* text) {
        // Callers such as Exists pass no `why` and want only the answer.
        if (why != nullptr)
            *why = text;
        return false;
    };
    if (assetPath.empty())
        return fail("the asset path is empty");
    if (assetPath.find('\0') != std::string::npos)
        return fail("the asset path has a NUL byte");
    const fs::path p(assetPath);
    // On Windows "/x" has no drive and so is not absolute; the second test catches it.
    if (p.is_absolute() || assetPath.front() == '/')
        return fail("an asset path must be relative to the assets folder");
    for (const auto& part : p) {
        // Whole parts are compared: "a/../b" is refused, "a..b" is accepted.
        if (part == "..")
            return fail("an asset path must not contain \"..\"");
    }
    return true;
}

fs::path Resources::FullPath(const std::string& assetPath) {
    return Root() / assetPath;
}

bool Resources::Exists(const std::string& assetPath) {
    if (!IsValidAssetPath(assetPath))
        return false;
    // With an error_code a file system failure reads as false and does not throw.
    std::error_code ec;
    return fs::is_regular_file(FullPath(assetPath), ec);
}

std::optional<std::string> Resources::LoadText(const std::string& assetPath) {
    std::string why;
    if (!IsValidAssetPath(assetPath, &why)) {
        Log::Error("Resources: asset \"" + assetPath + "\" is refused: " + why);
        return std::nullopt;
    }
    const fs::path full = FullPath(assetPath);
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) {
        Log::Error("Resources: asset \"" + assetPath + "\" not found (" + full.string() + ")");
        return std::nullopt;
    }
    std::ifstream in(full, std::ios::binary);
    std::stringstream text;
    if (in)
        text << in.rdbuf();
    // The stream tested is `in`, not `text`: an empty file sets the fail bit on `text` alone, so
    // it loads as an empty string.
    if (!in || in.bad()) {
        Log::Error("Resources: asset \"" + assetPath + "\" cannot be read (" + full.string() + ")");
        return std::nullopt;
    }
    return text.str();
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& assetPath) {
    std::optional<std::string> text = LoadText(assetPath);
    if (!text)
        return std::nullopt;
    std::string error;
    std::optional<nlohmann::json> parsed = ParseJsonWithinLimits(*text, error);
    if (!parsed)
        Log::Error("Resources: asset \"" + assetPath + "\" is not valid JSON: " + error);
    return parsed;
}

std::vector<std::string> Resources::ListAssets(const std::string& folder,
                                               const std::string& extension) {
    std::vector<std::string> out;
    std::string why;
    if (!folder.empty() && !IsValidAssetPath(folder, &why)) {
        Log::Error("Resources: folder \"" + folder + "\" is refused: " + why);
        return out;
    }
    // A refused folder is logged, but one that does not exist just gives an empty list.
    const fs::path start = folder.empty() ? Root() : FullPath(folder);
    std::error_code ec;
    if (!fs::is_directory(start, ec))
        return out;
    // An error while advancing ends the walk, and the names found so far are still returned.
    for (auto it = fs::recursive_directory_iterator(start, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        // Relative to the root, not to `folder`, and with '/' on every platform, so each name can
        // go straight to LoadJson.
        std::string name = it->path().lexically_relative(Root()).generic_string();
        // The size test keeps the subtraction from wrapping; an empty extension matches every
        // file.
        if (name.size() >= extension.size() &&
            name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
            out.push_back(std::move(name));
        }
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
