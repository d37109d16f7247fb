/*
 * Owns the scene's objects and drives their lives: creation, copying, Awake and Start, the
 * per-frame callbacks and destruction. objects_ holds the ownership, while roots_, colliders_ and
 * the queues hold plain pointers that must be dropped before an object is freed. Destroy only
 * marks and queues; DestroyPending later runs OnDestroy and deletes. UpdateBehaviours and GuiPass
 * reach only behaviours that StartBehaviours has already started. A dormant scene skips the frame
 * passes and the waking of added behaviours, and carries out each Destroy at once.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <typeinfo>

#include "engine/runtime/engine_state.h"
#include "engine/runtime/log.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/collider.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

struct SceneState {
    // Not owned. Null sends Scene::current() to the fallback scene.
    Scene* current = nullptr;
    int callbackExceptions = 0;
    // Where objects go while no scene is current; made on first use.
    std::unique_ptr<Scene> fallback;

    // Before the rest of the engine goes: the objects' OnDestroy still sees the log and the
    // registries.
    void TearDown() {
        // Clearing the fallback instead of deleting it keeps the Scene itself alive, so an
        // OnDestroy that asks for the current scene still gets one.
        current = nullptr;
        if (fallback != nullptr) {
            fallback->Clear();
        }
    }
};

SceneState& State() {
    return EngineState::Slot<SceneState>();
}

Scene& DefaultScene() {
    SceneState& state = State();
    if (state.fallback == nullptr) {
        state.fallback = std::make_unique<Scene>();
    }
    return *state.fallback;
}

// Indexed by the numeric value of Callback, so the order here has to follow the enumerators; a new
// callback needs its name at the matching place.
const char* CallbackName(int callback) {
    static const char* const names[] = {"Awake",
                                        "Start",
                                        "Update",
                                        "OnGUI",
                                        "OnDestroy",
                                        "OnApplicationFocus",
                                        "OnApplicationPause"};
    return names[callback];
}

}  // namespace

Scene::Scene() = default;
Scene::Scene(bool dormant) : dormant_(dormant) {}

// Clear comes first, so while this scene is current, OnDestroy callbacks that use Scene::current()
// still reach it.
Scene::~Scene() {
    Clear();
    if (State().current == this) {
        State().current = nullptr;
    }
}

Scene& Scene::current() {
    Scene* current = State().current;
    return current != nullptr ? *current : DefaultScene();
}

void Scene::SetCurrent(Scene* scene) {
    State().current = scene;
}

int Scene::callbackExceptionCount() {
    return State().callbackExceptions;
}
void Scene::ResetCallbackExceptionCount() {
    State().callbackExceptions = 0;
}

// Runs one callback and stops any exception here, so one failing behaviour does not end the pass
// for the rest. Failures are counted and logged with a label such as `Camera.Start on "Player"`.
// `flag` matters only to Focus and Pause.
void Scene::Invoke(Behaviour& b, Callback callback, bool flag) {
    try {
        switch (callback) {
            case Callback::Awake:
                b.Awake();
                break;
            case Callback::Start:
                b.Start();
                break;
            case Callback::Update:
                b.Update();
                break;
            case Callback::GUI:
                b.OnGUI();
                break;
            case Callback::Destroy:
                b.OnDestroy();
                break;
            case Callback::Focus:
                b.OnApplicationFocus(flag);
                break;
            case Callback::Pause:
                b.OnApplicationPause(flag);
                break;
        }
        return;
    } catch (const std::exception& e) {
        // The behaviour is still read after its callback threw, so it must not have been deleted
        // by then; Destroy in a scene that is not dormant only queues it.
        ++State().callbackExceptions;
        Log::Exception(e, b.typeName() + "." + CallbackName(static_cast<int>(callback)) + " on \"" +
                              b.name() + "\"");
    } catch (...) {
        ++State().callbackExceptions;
        Log::Exception(std::runtime_error("an exception of unknown type"),
                       b.typeName() + "." + CallbackName(static_cast<int>(callback)) + " on \"" +
                           b.name() + "\"");
    }
}

// --- Objects ---

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    // The object lives on the heap, so this reference stays valid when objects_ grows and moves
    // its pointers.
    SceneObject& object = *objects_.back();
    // A new object starts as a root; OnParentChanged takes it out of roots_ once it has a parent.
    roots_.push_back(&object);
    if (parent != nullptr) {
        object.transform().SetParent(parent, false);
    }
    return object;
}

// Keeps roots_ equal to the objects without a parent. A move from one parent to another changes
// nothing here.
void Scene::OnParentChanged(SceneObject& object, Transform* oldParent) {
    const bool isRoot = object.transform().parent() == nullptr;
    if (oldParent == nullptr && !isRoot) {
        // Searched from the end: an object is mostly parented right after it was made.
        const auto it = std::find(roots_.rbegin(), roots_.rend(), &object);
        if (it != roots_.rend()) {
            // A reverse iterator's base() is one element past the one it refers to. With roots {A,
            // B, C} and B found, it.base() is C and std::next(it).base() is B.
            roots_.erase(std::next(it).base());
        }
    } else if (oldParent != nullptr && isRoot) {
        roots_.push_back(&object);
    }
}

// Colliders and rectangles are recorded even when the scene is dormant or building; only the Awake
// at the end is held back.
void Scene::OnBehaviourAdded(Behaviour& behaviour) {
    if (auto* collider = dynamic_cast<Collider*>(&behaviour)) {
        colliders_.push_back(collider);
    }
    // The first rectangle of an object takes over its transform's position.
    if (auto* rect = dynamic_cast<RectTransform*>(&behaviour)) {
        Transform& t = behaviour.sceneObject().transform();
        if (t.rect_ == nullptr) {
            t.rect_ = rect;
        }
    }
    // During a build the fields are not filled in yet. EndBuild wakes the behaviours later.
    if (dormant_ || building_ > 0) {
        return;
    }
    if (behaviour.sceneObject().activeInHierarchy()) {
        Wake(behaviour);
    }
}

// Gives a behaviour its Awake at most once, and none if its destruction was already requested.
void Scene::Wake(Behaviour& behaviour) {
    if (behaviour.awoken_ || behaviour.destroyPending_) {
        return;
    }
    // Set before the call, so an Awake that leads back here for the same behaviour does not run it
    // twice.
    behaviour.awoken_ = true;
    Invoke(behaviour, Callback::Awake);
}

// Wakes an object and then its children, stopping at inactive ones. Behaviours that are already
// awake pass through without effect.
void Scene::WakeTree(SceneObject& object) {
    if (!object.activeInHierarchy()) {
        return;
    }
    // An Awake may add behaviours and reallocate the list, so the loop uses an index and reads the
    // size again each time.
    for (std::size_t i = 0; i < object.behaviours_.size(); ++i) {
        Wake(*object.behaviours_[i]);
    }
    for (int i = 0; i < object.transform().childCount(); ++i) {
        WakeTree(object.transform().GetChild(i)->sceneObject());
    }
}

// Queues the built objects and wakes them when the outermost build ends. With two nested builds,
// the inner end takes building_ from 2 to 1 and returns with its objects queued; the outer end
// reaches 0 and wakes both sets.
void Scene::EndBuild(const std::vector<SceneObject*>& objects) {
    wakeQueue_.insert(wakeQueue_.end(), objects.begin(), objects.end());
    if (building_ > 0) {
        --building_;
    }
    if (building_ > 0 || dormant_) {
        if (dormant_ && building_ == 0) {
            // Nothing will be woken here, so the pointers are dropped before they can outlive
            // their objects.
            wakeQueue_.clear();
        }
        return;
    }
    // Awake may build again (spawn); that build wakes its own objects.
    std::vector<SceneObject*> queue;
    queue.swap(wakeQueue_);
    for (SceneObject* object : queue) {
        // An earlier Awake in this queue may have destroyed or deactivated the object. An inactive
        // one is not lost: StartBehaviours wakes it once it is active.
        if (object->destroyPending_ || !object->activeInHierarchy()) {
            continue;
        }
        for (std::size_t i = 0; i < object->behaviours_.size(); ++i) {
            Wake(*object->behaviours_[i]);
        }
    }
}

// Removes objects without calling OnDestroy. The list must include every descendant, since a child
// left out would keep a pointer to its deleted parent. building_ is not changed here.
void Scene::DiscardBuilt(const std::vector<SceneObject*>& objects) {
    for (SceneObject* object : objects) {
        object->removeNow_ = true;
    }
    std::erase_if(wakeQueue_, [](SceneObject* o) { return o->removeNow_; });
    RemoveMarked();
}

// A linear search in creation order: the first active object wins when several share the name, and
// inactive ones are passed over.
SceneObject* Scene::Find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->name() == name && object->activeInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

// --- Spawning ---

SceneObject& Scene::Instantiate(const SceneObject& original, Transform* parent) {
    return InstantiateImpl(original, parent, nullptr, nullptr);
}

SceneObject& Scene::Instantiate(const SceneObject& original, const glm::vec3& position,
                                const glm::quat& rotation, Transform* parent) {
    return InstantiateImpl(original, parent, &position, &rotation);
}

// Copies in two passes. CopyTree first makes all objects and behaviours and records each original
// with its copy; only then are the fields copied, so a reference to a child made late in the tree
// can already be mapped to its copy.
SceneObject& Scene::InstantiateImpl(const SceneObject& original, Transform* parent,
                                    const glm::vec3* position, const glm::quat* rotation) {
    if (parent != nullptr && &parent->sceneObject().scene() != this) {
        Log::Error("Instantiate: the parent \"" + parent->sceneObject().name() +
                   "\" is in another scene; the copy of \"" + original.name() +
                   "\" is made without a parent");
        parent = nullptr;
    }
    // Holds back every Awake until EndBuild, so that Awake sees the copied field values instead of
    // the defaults.
    BeginBuild();
    std::vector<SceneObject*> made;
    std::vector<CopiedBehaviour> copied;
    ReferenceRemap remap;
    // Built apart and hung under `parent` afterwards: when `parent` lies inside `original`, the
    // copy would otherwise become part of the tree being copied and be copied again, endlessly.
    SceneObject& root = CopyTree(original, nullptr, made, copied, remap);
    if (parent != nullptr) {
        root.transform().SetParent(parent, false);
    }
    root.name(original.name() + "(Clone)");
    // Applied after parenting, so the parent is already in place. A null pointer keeps the
    // placement copied from the original.
    if (position != nullptr) {
        root.transform().position(*position);
    }
    if (rotation != nullptr) {
        root.transform().rotation(*rotation);
    }
    for (const CopiedBehaviour& c : copied) {
        // typeInfo() cannot be null here, because CopyTree records only behaviours that have a
        // registered type.
        for (const FieldInfo& field : c.from->typeInfo()->fields) {
            // Caught per field: one that fails keeps its default and the remaining fields are
            // still copied.
            try {
                field.copy(*c.from, *c.to, remap);
            } catch (const std::exception& e) {
                Log::Error("Instantiate: field \"" + field.name + "\" of " + c.from->typeName() +
                           " on \"" + c.from->name() + "\" could not be copied: " + e.what());
            }
        }
    }
    EndBuild(made);
    return root;
}

// Copies one object and then its children, depth first. On return the behaviours exist but their
// registered fields are not yet copied; `made`, `copied` and `remap` carry what the caller needs
// to finish.
SceneObject& Scene::CopyTree(const SceneObject& original, Transform* parent,
                             std::vector<SceneObject*>& made, std::vector<CopiedBehaviour>& copied,
                             ReferenceRemap& remap) {
    SceneObject& copy = CreateObject(original.name(), parent);
    made.push_back(&copy);
    remap.objects[&original] = &copy;
    copy.tag(original.tag());
    copy.layer(original.layer());
    copy.activeSelf_ = original.activeSelf_;
    // Local values are copied, so each child keeps its placement relative to its copied parent.
    copy.transform().localPosition(original.transform().localPosition());
    copy.transform().localRotation(original.transform().localRotation());
    copy.transform().localScale(original.transform().localScale());
    for (const auto& b : original.behaviours_) {
        const BehaviourTypeInfo* type = b->typeInfo();
        if (type == nullptr || !type->create) {
            Log::Warning("Instantiate: " + b->typeName() + " on \"" + original.name() +
                         "\" is not a registered behaviour type and is left out of the copy");
            continue;
        }
        std::unique_ptr<Behaviour> made_behaviour;
        try {
            made_behaviour = type->create();
        } catch (const std::exception& e) {
            Log::Error("Instantiate: making " + type->name + " for \"" + original.name() +
                       "\" failed: " + e.what());
            continue;
        }
        if (!made_behaviour) {
            continue;
        }
        // The copy takes ownership of the behaviour, and the reference returned is what gets
        // mapped and recorded for the field pass.
        Behaviour& to = copy.AddBehaviour(std::move(made_behaviour), type);
        to.enabled_ = b->enabled_;
        remap.behaviours[b.get()] = &to;
        copied.push_back({b.get(), &to});
    }
    for (int i = 0; i < original.transform().childCount(); ++i) {
        CopyTree(original.transform().GetChild(i)->sceneObject(), &copy.transform(), made, copied,
                 remap);
    }
    return copy;
}

// --- Destruction ---

void Scene::MarkTree(SceneObject& object) {
    // The mark takes effect at once: the frame passes skip the whole subtree although its memory
    // stays until DestroyPending.
    object.destroyPending_ = true;
    for (int i = 0; i < object.transform().childCount(); ++i) {
        MarkTree(object.transform().GetChild(i)->sceneObject());
    }
}

// An object of another scene is handed to its own scene. Only the top object is queued; the marks
// cover everything below it.
void Scene::Destroy(SceneObject& object) {
    if (&object.scene() != this) {
        object.scene().Destroy(object);
        return;
    }
    // Also covers a child whose ancestor was destroyed earlier, so it is not queued separately.
    if (object.destroyPending_) {
        return;
    }
    MarkTree(object);
    pendingObjects_.push_back(&object);
    // The object is deleted before this returns, so callers must not use their reference
    // afterwards.
    if (dormant_) {
        DestroyPending();
    }
}

// Same scheme for a single behaviour: forwarded to the owning scene, queued once, and removed at
// once if that scene is dormant.
void Scene::Destroy(Behaviour& behaviour) {
    Scene& owner = behaviour.sceneObject().scene();
    if (&owner != this) {
        owner.Destroy(behaviour);
        return;
    }
    if (behaviour.destroyPending_) {
        return;
    }
    behaviour.destroyPending_ = true;
    pendingBehaviours_.push_back(&behaviour);
    if (dormant_) {
        DestroyPending();
    }
}

// Empties both queues in rounds, single behaviours before whole objects. It must not run while
// another loop holds references to objects or behaviours that are marked.
void Scene::DestroyPending() {
    // OnDestroy may destroy more; each round takes what the previous one asked for.
    while (!pendingObjects_.empty() || !pendingBehaviours_.empty()) {
        pendingBehaviourWork_.clear();
        // The swap lets an OnDestroy queue more behaviours without disturbing the loop over this
        // round's list.
        pendingBehaviourWork_.swap(pendingBehaviours_);
        for (Behaviour* b : pendingBehaviourWork_) {
            if (b->sceneObject().destroyPending_) {
                continue;  // goes with its object below
            }
            // A behaviour that never had its Awake gets no OnDestroy either.
            if (b->awoken_) {
                Invoke(*b, Callback::Destroy);
            }
            RemoveBehaviour(b);
        }

        pendingWork_.clear();
        pendingWork_.swap(pendingObjects_);
        if (pendingWork_.empty()) {
            continue;
        }
        // Everything below a marked object goes with it: children added after Destroy, and those
        // added below a marked object that was moved out of the destroyed tree since.
        for (const auto& object : objects_) {
            // Only the topmost marked objects are walked again; a marked object below a marked
            // parent is reached through that parent.
            const Transform* parent = object->transform().parent();
            if (object->destroyPending_ &&
                (parent == nullptr || !parent->sceneObject().destroyPending_)) {
                MarkTree(*object);
            }
        }
        dying_.clear();
        CollectDying();
        std::size_t done = 0;
        // `done` is kept across rounds, so only newcomers are handled: with 3 dying objects and 1
        // that joins, the loop resumes at index 3.
        while (done < dying_.size()) {
            for (; done < dying_.size(); ++done) {
                SceneObject* object = dying_[done];
                // An OnDestroy may add behaviours to the dying object, so the size is read again
                // on each step.
                for (std::size_t i = 0; i < object->behaviours_.size(); ++i) {
                    Behaviour& b = *object->behaviours_[i];
                    if (b.awoken_) {
                        b.awoken_ = false;  // OnDestroy runs once even if the object is met again
                        Invoke(b, Callback::Destroy);
                    }
                }
            }
            // An OnDestroy may have hung objects below a dying one (made or moved there); left
            // behind, they would keep a pointer to a deleted parent, so they go too.
            bool joined = false;
            for (const auto& object : objects_) {
                const Transform* parent = object->transform().parent();
                if (!object->removeNow_ && parent != nullptr && parent->sceneObject().removeNow_) {
                    MarkTree(*object);
                    joined = true;
                }
            }
            if (joined) {
                CollectDying();
            }
        }
        // Deletion waits until all OnDestroy calls of the round are over, so they can still reach
        // other dying objects.
        RemoveMarked();
    }
}

// removeNow_ also tells that an object is already in dying_, so a repeated call appends just the
// newly marked ones.
void Scene::CollectDying() {
    for (const auto& object : objects_) {
        if (object->destroyPending_ && !object->removeNow_) {
            object->removeNow_ = true;
            dying_.push_back(object.get());
        }
    }
}

// Takes the behaviour out of the collider list and off its transform before the last step deletes
// it. The pointer is invalid after that.
void Scene::RemoveBehaviour(Behaviour* behaviour) {
    if (auto* collider = dynamic_cast<Collider*>(behaviour)) {
        std::erase(colliders_, collider);
    }
    Transform& t = behaviour->sceneObject().transform();
    if (t.rect_ == behaviour) {
        t.rect_ = nullptr;
    }
    auto& list = behaviour->sceneObject().behaviours_;
    std::erase_if(
        list, [behaviour](const std::unique_ptr<Behaviour>& b) { return b.get() == behaviour; });
}

void Scene::RemoveMarked() {
    // Unhook everything first, so no object is touched after its parent is gone.
    for (const auto& object : objects_) {
        if (!object->removeNow_) {
            continue;
        }
        Transform& t = object->transform();
        // A link to a parent that is going too can stay; only a surviving parent must forget the
        // child.
        if (t.parent() != nullptr && !t.parent()->sceneObject().removeNow_) {
            t.DetachFromParent();
        }
    }
    // These filters read the objects through plain pointers, so they have to run before objects_
    // is erased, which frees them.
    std::erase_if(roots_, [](SceneObject* o) { return o->removeNow_; });
    std::erase_if(colliders_, [](Collider* c) { return c->sceneObject().removeNow_; });
    std::erase_if(pendingBehaviours_, [](Behaviour* b) { return b->sceneObject().removeNow_; });
    std::erase_if(pendingObjects_, [](SceneObject* o) { return o->removeNow_; });
    std::erase_if(wakeQueue_, [](SceneObject* o) { return o->removeNow_; });
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->removeNow_; });
}

// Sends every root through the normal destruction, so OnDestroy runs for awoken behaviours before
// the lists are emptied.
void Scene::Clear() {
    for (SceneObject* root : roots_) {
        // A root that is already marked went through Destroy earlier and must not be queued a
        // second time.
        if (!root->destroyPending_) {
            MarkTree(*root);
            pendingObjects_.push_back(root);
        }
    }
    DestroyPending();
    // Drops what is left, such as new roots made by an OnDestroy during the clearing; their own
    // OnDestroy is not called.
    objects_.clear();
    roots_.clear();
    colliders_.clear();
}

// --- Frame steps ---

void Scene::StartBehaviours() {
    if (dormant_) {
        return;
    }
    // Objects made by a Start start in this same pass, before any Update of the frame.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        // Start may create objects and reallocate objects_, but the object itself does not move,
        // so the plain pointer stays good.
        SceneObject* object = objects_[i].get();
        if (object->destroyPending_ || !object->activeInHierarchy()) {
            continue;
        }
        for (std::size_t j = 0; j < object->behaviours_.size(); ++j) {
            Behaviour& b = *object->behaviours_[j];
            // A disabled behaviour keeps started_ false and gets its Start in a later pass, once
            // it is enabled.
            if (b.started_ || !b.enabled_ || b.destroyPending_) {
                continue;
            }
            // Catches behaviours added while their object was inactive, so Awake still comes
            // before Start.
            if (!b.awoken_) {
                Wake(b);
            }
            // Set before the call, so a Start that throws is not repeated every frame.
            b.started_ = true;
            Invoke(b, Callback::Start);
        }
    }
}

void Scene::UpdateBehaviours() {
    InvokeStarted(Callback::Update);
}

void Scene::GuiPass() {
    InvokeStarted(Callback::GUI);
}

// Shared pass for Update and OnGUI, limited to behaviours that are started, enabled and not marked
// for destruction.
void Scene::InvokeStarted(Callback callback) {
    if (dormant_) {
        return;
    }
    // Objects made during the pass wait for the next frame.
    const std::size_t count = objects_.size();
    // The second test guards against objects_ shrinking below the size taken at the beginning.
    for (std::size_t i = 0; i < count && i < objects_.size(); ++i) {
        SceneObject* object = objects_[i].get();
        if (object->destroyPending_ || !object->activeInHierarchy()) {
            continue;
        }
        for (std::size_t j = 0; j < object->behaviours_.size(); ++j) {
            Behaviour& b = *object->behaviours_[j];
            // A behaviour added during this pass is not started yet, so it also waits.
            if (!b.started_ || !b.enabled_ || b.destroyPending_) {
                continue;
            }
            Invoke(b, callback);
        }
    }
}

void Scene::SendApplicationFocus(bool hasFocus) {
    InvokeAwoken(Callback::Focus, hasFocus);
}

void Scene::SendApplicationPause(bool pauseStatus) {
    InvokeAwoken(Callback::Pause, pauseStatus);
}

// Focus and pause need only Awake, not Start, so they also reach behaviours that are awake but not
// started. The size is read afresh, so objects made during the pass are included, unlike in
// InvokeStarted.
void Scene::InvokeAwoken(Callback callback, bool flag) {
    if (dormant_) {
        return;
    }
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        SceneObject* object = objects_[i].get();
        if (object->destroyPending_ || !object->activeInHierarchy()) {
            continue;
        }
        for (std::size_t j = 0; j < object->behaviours_.size(); ++j) {
            Behaviour& b = *object->behaviours_[j];
            if (b.awoken_ && b.enabled_ && !b.destroyPending_) {
                Invoke(b, callback, flag);
            }
        }
    }
}

// --- Free functions on the current scene ---

SceneObject& CreateObject(std::string name, Transform* parent) {
    // Creating and instantiating through the free functions uses whichever scene is current at the
    // call.
    return Scene::current().CreateObject(std::move(name), parent);
}
SceneObject& Instantiate(const SceneObject& original, Transform* parent) {
    return Scene::current().Instantiate(original, parent);
}
SceneObject& Instantiate(const SceneObject& original, const glm::vec3& position,
                         const glm::quat& rotation, Transform* parent) {
    return Scene::current().Instantiate(original, position, rotation, parent);
}
void Destroy(SceneObject& object) {
    // Goes to the object's own scene, so the result does not depend on which scene is current.
    object.scene().Destroy(object);
}
void Destroy(Behaviour& behaviour) {
    behaviour.sceneObject().scene().Destroy(behaviour);
}

}  // namespace engine
