/*
 * Gives scene objects their identity numbers, active state and behaviours, and tells the scene
 * when a part of its tree should wake. An active change works as a before-and-after pair: the
 * caller reads activeInHierarchy, makes the change, then passes the old result to
 * OnHierarchyActiveChanged, which compares it with the new one. SetActive and Transform::SetParent
 * both follow that order.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <string>

#include "engine/runtime/engine_state.h"
#include "engine/runtime/log.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

// Ids count from 1 again after a reset, so a run (or a test) sees the same ids every time.
struct InstanceIdState {
    int last = 0;
};

}  // namespace

// Objects and behaviours draw on this one counter; the increment comes first, so 0 is never handed
// out.
int NextInstanceId() {
    return ++EngineState::Slot<InstanceIdState>().last;
}

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this), instanceId_(NextInstanceId()) {}

void SceneObject::layer(int value) {
    if (!Layers::IsValid(value)) {
        Log::Warning("layer " + std::to_string(value) + " refused for \"" + name_ +
                     "\": a layer is 0 to 31; kept " + std::to_string(layer_));
        return;
    }
    layer_ = value;
}

SceneObject::~SceneObject() {
    // Behaviours go first, while the object is whole: a behaviour's destructor may still ask
    // for its object's name, identity or transform.
    behaviours_.clear();
}

bool SceneObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
        if (!t->sceneObject().activeSelf_) {
            return false;
        }
    }
    return true;
}

void SceneObject::SetActive(bool value) {
    if (value == activeSelf_) {
        return;
    }
    // Read before the flag changes, or the old state is lost. Under an inactive parent both
    // readings are false and nothing wakes.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = value;
    OnHierarchyActiveChanged(wasActive);
}

void SceneObject::OnHierarchyActiveChanged(bool wasActiveInHierarchy) {
    if (wasActiveInHierarchy || !activeInHierarchy()) {
        return;
    }
    if (scene_->dormant() || scene_->building()) {
        return;
    }
    scene_->WakeTree(*this);
}

Behaviour& SceneObject::AddBehaviour(std::unique_ptr<Behaviour> behaviour,
                                     const BehaviourTypeInfo* type) {
    Behaviour& b = *behaviour;
    // Owner, type and id are filled in before the scene is told, so OnBehaviourAdded gets a
    // complete behaviour.
    b.owner_ = this;
    b.typeInfo_ = type;
    b.instanceId_ = NextInstanceId();
    behaviours_.push_back(std::move(behaviour));
    scene_->OnBehaviourAdded(b);
    return b;
}

const BehaviourTypeInfo* SceneObject::LookUpType(const std::type_info& type) const {
    return BehaviourRegistry::instance().Find(type);
}

// Gives -1 for an object that is not a root.
int SceneObject::rootIndex() const {
    const auto& roots = scene_->roots_;
    auto it = std::find(roots.begin(), roots.end(), this);
    return it == roots.end() ? -1 : static_cast<int>(it - roots.begin());
}

}  // namespace engine
