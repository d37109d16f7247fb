#pragma once

#include <string>
#include <string_view>

namespace engine {

class SceneObject;
class Transform;
class Scene;
struct BehaviourTypeInfo;

// Base of every scene behaviour; override the callbacks you need. The scene calls them:
//   Awake       once, when the behaviour exists on an object that is active in the hierarchy
//               (on scene load and spawn after the whole tree is built and wired)
//   Start       once, at the start of the first frame the behaviour is enabled and active
//   Update      every frame while enabled and active
//   OnGUI       in every immediate-mode GUI pass of the frame while enabled and active
//   OnDestroy   when its object (or the behaviour) is destroyed, if Awake ran
// An exception thrown by a callback is written to the log as an exception and the frame goes on.
class Behaviour {
public:
    Behaviour() = default;
    virtual ~Behaviour();
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void enabled(bool value) { enabled_ = value; }
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Unique among live objects and behaviours, never reused.
    int GetInstanceID() const { return instanceId_; }
    // The registered type name, or the C++ type's name when the type is not registered.
    std::string typeName() const;
    const BehaviourTypeInfo* typeInfo() const { return typeInfo_; }

    // The first behaviour of type T on the same object.
    template <class T>
    T* GetBehaviour() const;

protected:
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}
    virtual void OnGUI() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*pauseStatus*/) {}

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* owner_ = nullptr;
    const BehaviourTypeInfo* typeInfo_ = nullptr;
    int instanceId_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
};

}  // namespace engine

// Behaviour's templates need SceneObject; including either header gives both.
#include "engine/scene/scene_object.h"
