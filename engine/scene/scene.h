#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

class Collider;
struct ReferenceRemap;

// A set of scene objects and the frame steps that drive their behaviours.
//
// Destruction is deferred: Destroy marks an object (with its children) and the frame's last step
// takes it away, so an object destroyed in a frame is still found by searches in that frame and
// gone in the next. Objects are kept in creation order; searches walk that order.
//
// A dormant scene (templates loaded from prefab files) never wakes or runs its behaviours.
class Scene {
public:
    Scene();
    explicit Scene(bool dormant);
    // Destroys every object now (OnDestroy for the behaviours that woke).
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene the free functions and searches work on. There is always one: a default scene
    // until SetCurrent names another; a scene that is destroyed stops being current.
    static Scene& current();
    static void SetCurrent(Scene* scene);

    bool dormant() const { return dormant_; }

    // --- Objects ---
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // A deep copy of `original` and its children with their behaviours (registered fields
    // copied, references into the copied tree pointing at the copies), parented to `parent` with
    // the original's local position, rotation and scale. The copy's root is named
    // "<name>(Clone)". `original` may live in another scene (a template).
    SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);
    SceneObject& Instantiate(const SceneObject& original, const glm::vec3& position,
                             const glm::quat& rotation, Transform* parent = nullptr);
    // At the end of the frame, with its children.
    void Destroy(SceneObject& object);
    // At the end of the frame.
    void Destroy(Behaviour& behaviour);
    // Everything, now.
    void Clear();

    int objectCount() const { return static_cast<int>(objects_.size()); }
    SceneObject& object(int index) const { return *objects_[static_cast<std::size_t>(index)]; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    SceneObject& root(int index) const { return *roots_[static_cast<std::size_t>(index)]; }
    // The first object of that name that is active in the hierarchy, or null.
    SceneObject* Find(std::string_view name) const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;

    // Colliders of the scene, in the order they were added (active or not).
    const std::vector<Collider*>& colliders() const { return colliders_; }

    // --- Frame steps, in this order (backends) ---
    // Start for every enabled, active behaviour that woke and has not started.
    void StartBehaviours();
    void UpdateBehaviours();
    // One immediate-mode GUI pass over every enabled, active behaviour.
    void GuiPass();
    // Carries out the frame's destructions (OnDestroy, then the objects go).
    void DestroyPending();
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool pauseStatus);

    // --- Building a tree (the loader, Instantiate) ---
    // While building, behaviours added do not wake; EndBuild wakes those of `objects` that are
    // active in the hierarchy, in order. Building nests.
    void BeginBuild() { ++building_; }
    void EndBuild(const std::vector<SceneObject*>& objects);
    bool building() const { return building_ > 0; }
    // Takes away objects made during a failed build at once, without callbacks.
    void DiscardBuilt(const std::vector<SceneObject*>& objects);

    // Exceptions thrown by behaviour callbacks, in every scene since start.
    static int callbackExceptionCount();
    static void ResetCallbackExceptionCount();

private:
    friend class SceneObject;
    friend class Transform;

    enum class Callback { Awake, Start, Update, GUI, Destroy, Focus, Pause };

    void Invoke(Behaviour& behaviour, Callback callback, bool flag = false);
    // `callback` for every started, enabled behaviour on an active object.
    void InvokeStarted(Callback callback);
    // `callback` with `flag` for every awoken, enabled behaviour on an active object.
    void InvokeAwoken(Callback callback, bool flag);
    void Wake(Behaviour& behaviour);
    void WakeTree(SceneObject& object);
    void OnBehaviourAdded(Behaviour& behaviour);
    void OnParentChanged(SceneObject& object, Transform* oldParent);
    void MarkTree(SceneObject& object);
    // Adds the marked objects not yet taken to dying_ (in creation order) and flags them for
    // removal.
    void CollectDying();
    // Takes the objects marked destroyPending_ out of the scene and deletes them.
    void RemoveMarked();
    void RemoveBehaviour(Behaviour* behaviour);
    SceneObject& InstantiateImpl(const SceneObject& original, Transform* parent,
                                 const glm::vec3* position, const glm::quat* rotation);
    struct CopiedBehaviour {
        const Behaviour* from;
        Behaviour* to;
    };
    SceneObject& CopyTree(const SceneObject& original, Transform* parent,
                          std::vector<SceneObject*>& made, std::vector<CopiedBehaviour>& copied,
                          ReferenceRemap& remap);

    bool dormant_ = false;
    int building_ = 0;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<Collider*> colliders_;
    std::vector<SceneObject*> pendingObjects_;
    std::vector<Behaviour*> pendingBehaviours_;
    std::vector<SceneObject*> pendingWork_;  // reused by DestroyPending
    std::vector<Behaviour*> pendingBehaviourWork_;
    std::vector<SceneObject*> dying_;
    std::vector<SceneObject*> wakeQueue_;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (const auto& object : objects_) {
        if (!includeInactive && !object->activeInHierarchy()) {
            continue;
        }
        if (T* t = object->GetBehaviour<T>()) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
void Scene::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    for (const auto& object : objects_) {
        if (!includeInactive && !object->activeInHierarchy()) {
            continue;
        }
        object->GetBehaviours<T>(out);
    }
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    FindObjectsOfType<T>(out, includeInactive);
    return out;
}

// --- On the current scene ---
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Scene::current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Scene::current().FindObjectsOfType<T>(includeInactive);
}
SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);
SceneObject& Instantiate(const SceneObject& original, const glm::vec3& position,
                         const glm::quat& rotation, Transform* parent = nullptr);
// Destroys in the object's own scene.
void Destroy(SceneObject& object);
void Destroy(Behaviour& behaviour);

}  // namespace engine
