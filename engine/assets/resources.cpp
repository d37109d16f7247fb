/*
 * Turns asset names into files under one root folder and loads them as text, JSON or typed
 * objects. Names go through IsValidAssetPath before the disk is touched, except in FullPath, which
 * only joins. Typed loads look up a loader by C++ type, then a cache, and run the loader only on a
 * miss. The root, the cache and the chain of loads in progress live in the engine state, while the
 * loader table is a process-wide static. Untyped loads log their failures; typed ones hand the
 * reason back to the caller.
 */
#include "engine/assets/resources.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/assets/asset_file.h"
#include "engine/assets/asset_kinds.h"
#include "engine/assets/json_limits.h"
#include "engine/runtime/engine_state.h"
#include "engine/runtime/log.h"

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

// Checks the name alone, without looking at the disk, and stops at the first rule broken. Callers
// that want only the verdict pass no `why`.
bool Resources::IsValidAssetPath(const std::string& assetPath, std::string* why) {
    auto fail = [why](const char* text) {
        if (why != nullptr) {
            *why = text;
        }
        return false;
    };
    if (assetPath.empty()) {
        return fail("the asset path is empty");
    }
    if (assetPath.find('\0') != std::string::npos) {
        return fail("the asset path has a NUL byte");
    }
    const fs::path p(assetPath);
    // The leading slash is tested separately because on Windows a path such as "/x" has no drive
    // and does not count as absolute.
    if (p.is_absolute() || assetPath.front() == '/') {
        return fail("an asset path must be relative to the assets folder");
    }
    // Compares whole path parts, so "a/../b.json" is refused while "a..b.json" passes.
    for (const auto& part : p) {
        if (part == "..") {
            return fail("an asset path must not contain \"..\"");
        }
    }
    return true;
}

fs::path Resources::FullPath(const std::string& assetPath) {
    return Root() / assetPath;
}

bool Resources::Exists(const std::string& assetPath) {
    if (!IsValidAssetPath(assetPath)) {
        return false;
    }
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
    std::string text;
    std::string error;
    if (!ReadRegularFile(full, text, error)) {
        // Relies on the exact wording ReadRegularFile gives for a missing file; if that text
        // changes, the message falls to the general branch below.
        if (error == "does not exist") {
            Log::Error("Resources: asset \"" + assetPath + "\" not found (" + full.string() + ")");
        } else {
            Log::Error("Resources: asset \"" + assetPath + "\" " + error + " (" + full.string() +
                       ")");
        }
        return std::nullopt;
    }
    return text;
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& assetPath) {
    std::optional<std::string> text = LoadText(assetPath);
    // LoadText has already logged the reason, so a second message here would report one failure
    // twice.
    if (!text) {
        return std::nullopt;
    }
    std::string error;
    std::optional<nlohmann::json> parsed = ParseJsonWithinLimits(*text, error);
    if (!parsed) {
        Log::Error("Resources: asset \"" + assetPath + "\" is not valid JSON: " + error);
    }
    return parsed;
}

std::vector<std::string> Resources::ListAssets(const std::string& folder,
                                               const std::string& extension) {
    std::vector<std::string> out;
    std::string why;
    // An empty folder means the whole root here, so it must skip the check, which refuses empty
    // names.
    if (!folder.empty() && !IsValidAssetPath(folder, &why)) {
        Log::Error("Resources: folder \"" + folder + "\" is refused: " + why);
        return out;
    }
    const fs::path start = folder.empty() ? Root() : FullPath(folder);
    std::error_code ec;
    if (!fs::is_directory(start, ec)) {
        return out;
    }
    // Uses the error-code forms so that a failure to advance ends the walk and returns what was
    // found so far instead of throwing.
    for (auto it = fs::recursive_directory_iterator(start, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) {
            continue;
        }
        // Relative to the root, not to `folder`, so each result can be passed straight back to a
        // load: with root "assets", "assets/configs/a.json" becomes "configs/a.json".
        std::string name = it->path().lexically_relative(Root()).generic_string();
        // The length test comes first because the subtraction is unsigned and would wrap for a
        // name shorter than the extension.
        if (name.size() >= extension.size() &&
            name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
            out.push_back(std::move(name));
        }
    }
    // Directory iteration order is unspecified, so sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// --- Typed assets ---

namespace {

struct Kind {
    std::string name;
    std::function<std::shared_ptr<const void>(const std::string&, std::string&)> load;
};

// Loaders are the program's make-up, not run state: they stay across engine resets.
std::map<std::type_index, Kind>& Kinds() {
    // Allocated once and not deleted, so the table remains usable while other static objects are
    // destroyed at exit.
    static auto* kinds = new std::map<std::type_index, Kind>();
    return *kinds;
}

struct AssetCache {
    // By type and full path: tests and tools may point the root elsewhere.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> loaded;
};

struct AssetChain {
    std::vector<std::string> loading;  // the typed assets being loaded, outermost first
};

const Kind* FindKind(std::type_index type) {
    // The static initialiser registers the engine's own kinds once, on the first lookup, so no
    // start-up call is needed. The returned pointer stays good when other kinds are added, since
    // map nodes do not move.
    static const bool engineKinds = [] {
        RegisterEngineAssetKinds();
        return true;
    }();
    (void)engineKinds;
    const auto it = Kinds().find(type);
    return it == Kinds().end() ? nullptr : &it->second;
}

}  // namespace

void Resources::RegisterErased(std::type_index type, std::string kind, ErasedLoader loader) {
    Kinds()[type] = Kind{std::move(kind), std::move(loader)};
}

std::string Resources::KindName(std::type_index type) {
    const Kind* kind = FindKind(type);
    return kind != nullptr ? kind->name : "asset";
}

// Checks run from cheap to costly: loader, name, file, cache, nesting, then the load itself. The
// file is checked before the cache, so an asset already loaded still fails once its file is gone.
std::shared_ptr<const void> Resources::LoadErased(std::type_index type,
                                                  const std::string& assetPath,
                                                  std::string& error) {
    const Kind* kind = FindKind(type);
    if (kind == nullptr) {
        error = "no loader is registered for this kind of asset";
        return nullptr;
    }
    std::string why;
    if (!IsValidAssetPath(assetPath, &why)) {
        error = why;
        return nullptr;
    }
    std::error_code ec;
    const fs::path file = FullPath(assetPath);
    if (!fs::exists(file, ec)) {
        error = "there is no such file in the assets folder";
        return nullptr;
    }
    if (!fs::is_regular_file(file, ec)) {
        // Said the way the reader says it ("it is a FIFO, not a file"), without opening it.
        std::string bytes;
        std::string what;
        ReadRegularFile(file, bytes, what, 0);
        error = "it " + what;
        return nullptr;
    }
    auto& loaded = EngineState::Slot<AssetCache>().loaded;
    // Normalising gives "a/./b.json" and "a/b.json" one entry. The type is part of the key because
    // one file may be loaded as different types.
    const auto key = std::make_pair(type, file.lexically_normal().string());
    // A cached asset returns before the nesting check, so it costs no depth.
    if (const auto it = loaded.find(key); it != loaded.end()) {
        return it->second;
    }
    // An asset may name others, loaded inside its own load: a chain too long is refused
    // rather than run the stack out.
    std::vector<std::string>& chain = EngineState::Slot<AssetChain>().loading;
    // An asset enters the cache only after its loader returns, so a reference cycle finds nothing
    // cached and keeps growing the chain until this stops it. With 64 loads in progress the 65th
    // is refused, and front() names the outermost asset.
    if (chain.size() >= kMaxAssetNesting) {
        error = "asset references nest more than " + std::to_string(kMaxAssetNesting) +
                " deep from \"" + chain.front() + "\"";
        return nullptr;
    }
    // Pops the chain on scope exit, also when a loader throws; a leftover entry would use up depth
    // for later loads.
    struct Link {
        std::vector<std::string>& chain;
        ~Link() { chain.pop_back(); }
    };
    chain.push_back(assetPath);
    std::string loaderError;
    std::shared_ptr<const void> asset;
    {
        const Link link{chain};
        asset = kind->load(assetPath, loaderError);
    }
    // Returns before the emplace, so a failure is not remembered and the next call runs the loader
    // again.
    if (asset == nullptr) {
        error = loaderError.empty() ? "it could not be loaded" : loaderError;
        return nullptr;
    }
    loaded.emplace(key, asset);
    return asset;
}

}  // namespace engine
