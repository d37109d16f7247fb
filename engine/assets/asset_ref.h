#pragma once

#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"

namespace engine {

// A typed reference to an asset, named by its path under the assets folder: a behaviour field
// or a config member that names a prefab, an audio clip, a sprite, an animator controller or a
// material. In files it is null or "" (no asset), "path", or {"asset": "path"}. Reading it loads
// the asset (Resources::Load<T>), so a missing asset fails the load that named it.
template <class T>
class AssetRef {
public:
    AssetRef() = default;

    const std::string& path() const { return path_; }
    bool empty() const { return path_.empty(); }
    const T* get() const { return asset_.get(); }
    const T* operator->() const { return asset_.get(); }
    const T& operator*() const { return *asset_; }
    explicit operator bool() const { return asset_ != nullptr; }

    // Names and loads the asset; an empty path clears the reference. False, with `error` =
    // 'the KIND "PATH" cannot be loaded: why', and the reference unchanged, when it fails.
    bool Set(std::string assetPath, std::string& error) {
        if (assetPath.empty()) {
            path_.clear();
            asset_.reset();
            return true;
        }
        std::string why;
        std::shared_ptr<const T> asset = Resources::Load<T>(assetPath, why);
        if (asset == nullptr) {
            error = "the " + Resources::KindOf<T>() + " \"" + assetPath +
                    "\" cannot be loaded: " + why;
            return false;
        }
        path_ = std::move(assetPath);
        asset_ = std::move(asset);
        return true;
    }

    // From a file's value; empty when it went well, else what is wrong.
    std::string Read(const nlohmann::json& value) {
        std::string assetPath;
        if (value.is_string()) {
            assetPath = value.get<std::string>();
        } else if (value.is_object() && value.size() == 1 && value.contains("asset") &&
                   value["asset"].is_string()) {
            assetPath = value["asset"].get<std::string>();
        } else if (!value.is_null()) {
            return "expected the path of a " + Resources::KindOf<T>() +
                   " (\"path\" or {\"asset\": \"path\"}) or null";
        }
        std::string error;
        if (!Set(std::move(assetPath), error)) {
            return error;
        }
        return {};
    }

private:
    std::string path_;
    std::shared_ptr<const T> asset_;
};

template <class T>
struct IsAssetRef : std::false_type {};
template <class T>
struct IsAssetRef<AssetRef<T>> : std::true_type {};

}  // namespace engine
