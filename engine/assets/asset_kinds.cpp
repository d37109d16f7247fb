/*
 * Registers one loader per asset kind with Resources, each turning a path into a shared_ptr to a
 * const asset, or null with a reason in error. Prefabs, audio clips and sprites come as plain
 * pointers that their owners keep, so Borrowed wraps them; animator controllers and materials pass
 * on the result of their own loading function. Prefabs::Load hands back no reason, so LastError
 * listens to the log while it runs.
 */
#include "engine/assets/asset_kinds.h"

#include <memory>
#include <string>

#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/animator_controller.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// The owner keeps the asset (templates, loaded clips, the sprite cache); the reference only
// points at it.
template <class T>
std::shared_ptr<const T> Borrowed(const T* asset) {
    // The empty deleter makes the last release do nothing, so the owner must keep the asset for as
    // long as a reference is in use.
    return std::shared_ptr<const T>(asset, [](const T*) {});
}

// Prefabs write their own reasons to the log; the last error written while loading is the
// reason given.
class LastError final : public ILogListener {
public:
    LastError() { Log::Subscribe(this); }
    ~LastError() { Log::Unsubscribe(this); }
    // The log is given this object's address; a copy would unsubscribe without ever having
    // subscribed.
    LastError(const LastError&) = delete;
    LastError& operator=(const LastError&) = delete;
    void OnLogMessage(const std::string& message, const std::string& /*stackTrace*/,
                      LogType type) override {
        if (type == LogType::Error || type == LogType::Exception) {
            text = message;
        }
    }
    std::string text;
};

}  // namespace

void RegisterEngineAssetKinds() {
    Resources::RegisterLoader<SceneObject>(
        "prefab", [](const std::string& path, std::string& error) -> std::shared_ptr<const SceneObject> {
            // Lives for this one load, so an error logged earlier cannot be taken for the reason
            // of this failure.
            LastError last;
            const SceneObject* root = Prefabs::Load(path);
            if (root == nullptr) {
                error = last.text.empty() ? "the prefab file has no object" : last.text;
                return nullptr;
            }
            return Borrowed(root);
        });
    Resources::RegisterLoader<AudioClip>(
        "audio clip", [](const std::string& path, std::string& error) -> std::shared_ptr<const AudioClip> {
            const AudioClip* clip = AudioClip::Load(path, error);
            return clip != nullptr ? Borrowed(clip) : nullptr;
        });
    Resources::RegisterLoader<Sprite>(
        "sprite", [](const std::string& path, std::string& error) -> std::shared_ptr<const Sprite> {
            const Sprite* sprite = Sprites::Load(path, error);
            return sprite != nullptr ? Borrowed(sprite) : nullptr;
        });
    Resources::RegisterLoader<AnimatorController>(
        "animator controller",
        [](const std::string& path, std::string& error) { return AnimatorController::Load(path, error); });
    Resources::RegisterLoader<Material>(
        "material", [](const std::string& path, std::string& error) -> std::shared_ptr<const Material> {
            const auto data = Resources::LoadJson(path);
            if (!data) {
                // LoadJson is not passed error here, so a fixed phrase gives the reason.
                error = "it is not readable JSON";
                return nullptr;
            }
            return Material::FromJson(*data, path, error);
        });
}

}  // namespace engine
