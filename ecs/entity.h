#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ecs/component.h"
#include "ecs/context_info.h"
#include "ecs/detail/listener_list.h"

namespace ecs {

class Context;
class Entity;

// Told after an entity has lost all its components and been disabled.
struct IEntityDestroyListener {
    virtual void OnEntityDestroyed(Entity& e) = 0;

protected:
    ~IEntityDestroyListener() = default;
};

// An identity inside one context with one component slot per component index.
//
// Invariants:
// - An entity object belongs to one context for its whole life and is never freed before it;
//   after Destroy() the context reuses the object for a later CreateEntity(), but only once every
//   holder that called Retain() has called Release(). Until then the object stays valid, disabled
//   and empty.
// - Every change of a slot is reported to the context's groups synchronously, inside the call.
// - A removed or replaced component instance goes to the context's pool for its index and is
//   handed out again by CreateComponent(); callers overwrite every field of what they get.
class Entity {
public:
    Entity();
    virtual ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // Numbered from 0 per context; a reused object gets a new number.
    int creationIndex() const { return creationIndex_; }
    bool isEnabled() const { return state_ == State::Live || state_ == State::Removing; }
    int totalComponents() const { return static_cast<int>(components_.size()); }
    const ContextInfo& contextInfo() const;
    Context& context() const { return *context_; }

    // The object's stable number inside its context (its place among the context's entity
    // objects). It survives reuse, so it identifies the object, not the entity.
    int slot() const { return slot_; }

    void AddComponent(int index, std::unique_ptr<IComponent> component);
    // Adds when absent; otherwise puts the new instance in place and notifies even when the
    // values are equal. A null component removes the slot's component if there is one.
    void ReplaceComponent(int index, std::unique_ptr<IComponent> component);
    void RemoveComponent(int index);
    IComponent* GetComponent(int index) const;
    bool HasComponent(int index) const;
    bool HasComponents(std::span<const int> indices) const;
    bool HasAnyComponent(std::span<const int> indices) const;
    void RemoveAllComponents();
    int componentCount() const { return componentCount_; }

    // A pooled instance for the index: one released by an earlier Remove/Replace, or a new one.
    std::unique_ptr<IComponent> CreateComponent(int index);
    template <class T>
    std::unique_ptr<T> CreateComponent(int index) {
        return std::unique_ptr<T>(static_cast<T*>(CreateComponent(index).release()));
    }

    // Removes every component (each seen like a Remove), disables the entity, then tells the
    // destroy listeners. If a listener throws, the others are still told, the destroy completes,
    // and the first error is rethrown at the end.
    void Destroy();

    // Listeners are told in subscription order; one may unsubscribe itself while being told.
    // A destroyed entity forgets its listeners.
    void AddDestroyListener(IEntityDestroyListener* listener);
    void RemoveDestroyListener(IEntityDestroyListener* listener);

    // Reference counting of holders (collectors, reactive systems, scene links). Each owner
    // retains an entity at most once.
    void Retain(const void* owner);
    void Release(const void* owner);
    int retainCount() const { return static_cast<int>(owners_.size()); }
    bool IsRetainedBy(const void* owner) const;

    std::string ToString() const;  // "Entity_12(PlayerMoney, Taken)"

private:
    friend class Context;

    enum class State {
        Live,       // enabled
        Removing,   // Destroy() is taking the components away; still enabled
        Notifying,  // disabled, Destroy() is telling the listeners
        Retained,   // destroyed, kept by holders
        Reusable,   // destroyed, waiting in the context for reuse
    };

    void checkIndex(int index, const char* operation, const char* preposition) const;
    void checkCanChange(int index, const char* operation, const char* preposition) const;
    std::string componentName(int index) const;
    void removeAt(int index);

    Context* context_ = nullptr;
    int creationIndex_ = -1;
    int slot_ = -1;
    int livePosition_ = -1;  // place in the context's list of live entities
    State state_ = State::Reusable;
    int componentCount_ = 0;
    std::vector<std::unique_ptr<IComponent>> components_;
    detail::ListenerList<IEntityDestroyListener> destroyListeners_;
    std::vector<const void*> owners_;
};

}  // namespace ecs
