/*
 * Detects pointer releases that leave a selected shape without a useful move, and answers them
 * with a sound and a fading sideways shake. Execute first advances running shakes, then judges the
 * release against the shapes that were travelling at the end of the previous frame, and finally
 * records the current travellers. It has to run after the targeting, whose target flags it reads.
 */
#include "src/play/blocked_move_system.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_pointer.h"
#include "generated/contexts.h"
#include "src/core/configs/configs_catalogs_manager.h"
#include "src/core/configs/play_help_config.h"
#include "src/gameplay/game_started.h"
#include "src/gameplay/pointer_raycast.h"
#include "src/gameplay/rail_joint.h"
#include "src/gameplay/sound_request.h"
#include "src/gameplay/win_condition_system.h"

namespace Core::Play {
namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

BlockedMoveSystem::BlockedMoveSystem(Contexts& contexts)
    : contexts_(contexts),
      selected_(contexts.game.GetGroup(GameMatcher::SelectedShape())),
      travelling_(contexts.game.GetGroup(GameMatcher::TargetSet())) {
    // If the config cannot be read, `blocked_` stays null and the shake still works.
    try {
        blocked_ = Core::Configs::ConfigsCatalogsManager::GetConfig<PlayHelpConfig>()->blocked;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("BlockedMoveSystem: ") + e.what() +
                             "; a blocked move plays no sound");
    }
}

// Compares addresses only; the remembered pointers are not dereferenced, as their entities may
// have gone since the last frame.
bool BlockedMoveSystem::WasTravelling(const GameEntity* shape) const {
    return std::find(travellingBefore_.begin(), travellingBefore_.end(), shape) !=
           travellingBefore_.end();
}

void BlockedMoveSystem::Execute() {
    Animate();
    engine::RaycastHit hit;
    // The release the targeting heard: a gesture that began on the UI is the UI's.
    if (Gameplay::IsGameStarted(contexts_) && engine::Input::GetMouseButtonUp(0) &&
        engine::UiPointer::SceneHearsPointer() && !WinConditionSystem::finished &&
        Gameplay::CastPointer(hit)) {
        selected_.GetEntities(buffer_);
        for (GameEntity* shape : buffer_) {
            if (WasTravelling(shape)) {
                continue;  // re-targeted on its way, or not: it is moving either way
            }
            // Having no target means that no rail was chosen. A shape with a target still counts
            // as blocked when the joint it was sent to is taken.
            bool blocked = !shape->isTargetSet();
            if (!blocked && shape->hasTargetLocation()) {
                const RailJoint* target = shape->targetLocation()->target;
                const GameEntity* joint = target != nullptr ? target->entity() : nullptr;
                blocked = joint != nullptr && joint->isTaken();
            }
            if (blocked) {
                Answer(*shape);
            }
        }
        buffer_.clear();
    }
    // Taken every frame, with or without a release, because the next release needs to know who was
    // already moving before it.
    travelling_.GetEntities(travellingBefore_);
}

void BlockedMoveSystem::Answer(GameEntity& shape) {
    ++answered_;
    Gameplay::RequestSound(contexts_, Volume, Pitch, blocked_);
    // A second blocked release restarts the running shake, since two entries for one shape would
    // overwrite each other's offset. Animate has already dropped ended shakes this frame.
    for (Shake& shake : shakes_) {
        if (shake.shape == &shape) {
            shake.start = engine::Time::time();
            return;
        }
    }
    shakes_.push_back({&shape, shape.creationIndex(), engine::Time::time()});
}

void BlockedMoveSystem::Animate() {
    const float now = engine::Time::time();
    for (std::size_t i = 0; i < shakes_.size();) {
        Shake& shake = shakes_[i];
        // The creation index tells the shaken entity apart from a later one that occupies the same
        // object.
        const bool alive = shake.shape->isEnabled() &&
                           shake.shape->creationIndex() == shake.creation &&
                           shake.shape->hasTransform();
        const float t = now - shake.start;
        if (!alive || t >= ShakeSeconds) {
            if (alive) {
                Offset(*shake.shape, glm::vec3(0.0f));
            }
            // The next entry moves into position `i`, so the index is not advanced here.
            shakes_.erase(shakes_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Side to side across the screen (the camera looks along the level's z), dying away.
        const float side =
            ShakeAmplitude * (1.0f - t / ShakeSeconds) * std::sin(2.0f * kPi * ShakeHertz * t);
        Offset(*shake.shape, glm::vec3(side, 0.0f, 0.0f));
        ++i;
    }
}

// The offset is set, not added, so frames do not accumulate and a zero vector ends the shake.
void BlockedMoveSystem::Offset(GameEntity& shape, const glm::vec3& offset) {
    meshes_.clear();
    shape.transform()->value->sceneObject().GetBehavioursInChildren(meshes_);
    for (engine::MeshRenderer* mesh : meshes_) {
        mesh->drawOffset = offset;
    }
}

}  // namespace Core::Play
