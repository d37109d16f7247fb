#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

// An object of a scene: a name, an active flag, a transform and behaviours. Objects are made
// and destroyed by their scene (Scene::CreateObject, Instantiate, Destroy).
class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void name(std::string value) { name_ = std::move(value); }
    const std::string& tag() const { return tag_; }
    void tag(std::string value) { tag_ = std::move(value); }

    // 0 to 31 (engine/scene/layer.h); new objects are on "Default". An invalid layer is refused with a
    // warning and the object keeps its layer.
    int layer() const { return layer_; }
    void layer(int value);

    bool activeSelf() const { return activeSelf_; }
    // Active and every parent active too.
    bool activeInHierarchy() const;
    // Activating wakes (Awake) the behaviours below that never woke.
    void SetActive(bool value);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    // Unique among live objects and behaviours, never reused.
    int GetInstanceID() const { return instanceId_; }
    // Destroy was called; the object goes at the end of the frame.
    bool isDestroyPending() const { return destroyPending_; }

    // --- Behaviours ---
    template <class T>
    T* GetBehaviour() const;
    template <class T>
    void GetBehaviours(std::vector<T*>& out) const;
    // This object first, then its children depth first.
    template <class T>
    T* GetBehaviourInChildren(bool includeInactive = false) const;
    template <class T>
    void GetBehavioursInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // The nearest behaviour of type T on this object or one of its parents.
    template <class T>
    T* GetBehaviourInParent() const;
    // Constructs T with `args` and adds it; Awake runs at once when the object is active in the
    // hierarchy (and the scene is not building a tree).
    template <class T, class... Args>
    T& AddBehaviour(Args&&... args);
    // Adds an already made behaviour (the scene loader's way); `type` may be null.
    Behaviour& AddBehaviour(std::unique_ptr<Behaviour> behaviour, const BehaviourTypeInfo* type);

    int behaviourCount() const { return static_cast<int>(behaviours_.size()); }
    Behaviour& behaviour(int index) const { return *behaviours_[static_cast<std::size_t>(index)]; }

    // Index among the scene's root objects (roots only).
    int rootIndex() const;

private:
    friend class Transform;
    friend class Scene;

    // Called after the parent or an active flag changed; wakes what became active.
    void OnHierarchyActiveChanged(bool wasActiveInHierarchy);
    const BehaviourTypeInfo* LookUpType(const std::type_info& type) const;

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    int instanceId_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool removeNow_ = false;  // taken out by the scene's current removal
};

// Unique identity numbers for objects and behaviours; never reused while the program runs.
int NextInstanceId();

template <class T>
T* SceneObject::GetBehaviour() const {
    for (const auto& b : behaviours_) {
        if (auto* t = dynamic_cast<T*>(b.get())) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
void SceneObject::GetBehaviours(std::vector<T*>& out) const {
    for (const auto& b : behaviours_) {
        if (auto* t = dynamic_cast<T*>(b.get())) {
            out.push_back(t);
        }
    }
}

template <class T>
T* SceneObject::GetBehaviourInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) {
        return nullptr;
    }
    if (T* t = GetBehaviour<T>()) {
        return t;
    }
    for (int i = 0; i < transform_.childCount(); ++i) {
        if (T* t =
                transform_.GetChild(i)->sceneObject().GetBehaviourInChildren<T>(includeInactive)) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
void SceneObject::GetBehavioursInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) {
        return;
    }
    GetBehaviours<T>(out);
    for (int i = 0; i < transform_.childCount(); ++i) {
        transform_.GetChild(i)->sceneObject().GetBehavioursInChildren<T>(out, includeInactive);
    }
}

template <class T>
T* SceneObject::GetBehaviourInParent() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
        if (T* found = t->sceneObject().GetBehaviour<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T, class... Args>
T& SceneObject::AddBehaviour(Args&&... args) {
    auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *behaviour;
    AddBehaviour(std::move(behaviour), LookUpType(typeid(T)));
    return ref;
}

template <class T>
T* Behaviour::GetBehaviour() const {
    return owner_->GetBehaviour<T>();
}

}  // namespace engine
