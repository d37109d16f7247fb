#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ecs/component.h"
#include "ecs/context_info.h"
#include "ecs/detail/block_pool.h"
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

// What an entity keeps beside its object, read only when it is created or destroyed, when
// destroy listeners come and go, and when more than one holder retains it. The context keeps
// these records in a table by slot, so that the entity object itself stays one cache line.
struct EntityExtras {
    int livePosition = -1;  // place in the context's list of live entities
    detail::ListenerList<IEntityDestroyListener> destroyListeners;
    std::vector<const void*> moreOwners;  // every holder after the first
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
    // Entity objects live in the block pool, side by side in creation order.
    ECS_BLOCK_POOLED_ALLOCATION

    // Numbered from 0 per context; a reused object gets a new number.
    int creationIndex() const { return creationIndex_; }
    bool isEnabled() const { return state_ == State::Live || state_ == State::Removing; }
    int totalComponents() const { return totalComponents_; }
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
    IComponent* GetComponent(int index) const {
        if (index < 0 || index >= totalComponents()) {
            return nullptr;
        }
        return components_[static_cast<std::size_t>(index)];
    }
    bool HasComponent(int index) const { return GetComponent(index) != nullptr; }
    bool HasComponents(std::span<const int> indices) const;
    bool HasAnyComponent(std::span<const int> indices) const;
    void RemoveAllComponents();
    int componentCount() const { return componentCount_; }

    // A pooled instance for the index: one released by an earlier Remove/Replace, or a new one.
    std::unique_ptr<IComponent> CreateComponent(int index) {
        if (index >= 0 && index < totalComponents()) {
            auto& pool = pools_[index];
            if (!pool.empty()) {
                std::unique_ptr<IComponent> component = std::move(pool.back());
                pool.pop_back();
                return component;
            }
        }
        return createComponentSlow(index);
    }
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
    // Moves the hold of `from` to `to` (which must not hold the entity yet), as one step.
    // The common cases (the first holder comes, the only holder goes or hands over) are decided
    // inline from the object alone; the others go out of line.
    void TransferRetain(const void* from, const void* to) {
        if (ownerCount_ == 1 && firstOwner_ == from && to != from) {
            firstOwner_ = to;
            return;
        }
        transferRetainSlow(from, to);
    }
    void Retain(const void* owner) {
        if (ownerCount_ == 0 && state_ != State::Reusable) {
            firstOwner_ = owner;
            ownerCount_ = 1;
            return;
        }
        retainSlow(owner);
    }
    void Release(const void* owner) {
        if (ownerCount_ == 1 && firstOwner_ == owner) {
            // The state is read before the count is stored: a load that overlapped the narrow
            // store would wait for it.
            const bool retained = state_ == State::Retained;
            ownerCount_ = 0;
            if (retained) {
                released();
            }
            return;
        }
        releaseSlow(owner);
    }
    int retainCount() const { return ownerCount_; }
    bool IsRetainedBy(const void* owner) const { return ownerPosition(owner) >= 0; }

    std::string ToString() const;  // "Entity_12(PlayerMoney, Taken)"

private:
    friend class Context;

    enum class State : std::uint8_t {
        Live,       // enabled
        Removing,   // Destroy() is taking the components away; still enabled
        Notifying,  // disabled, Destroy() is telling the listeners
        Retained,   // destroyed, kept by holders
        Reusable,   // destroyed, waiting in the context for reuse
    };

    // The checks run on every change; their messages are built out of line, only on failure.
    void checkIndex(int index, const char* operation, const char* preposition) const {
        if (index < 0 || index >= totalComponents_) [[unlikely]] {
            refuseIndex(index, operation, preposition);
        }
    }
    void checkCanChange(int index, const char* operation, const char* preposition) const {
        if (index < 0 || index >= totalComponents_ || state_ != State::Live) [[unlikely]] {
            refuseChange(index, operation, preposition);
        }
    }
    [[noreturn, gnu::cold]] void refuseIndex(int index, const char* operation,
                                             const char* preposition) const;
    [[noreturn, gnu::cold]] void refuseChange(int index, const char* operation,
                                              const char* preposition) const;
    std::string componentName(int index) const;
    void removeAt(int index);
    std::unique_ptr<IComponent> createComponentSlow(int index);
    [[noreturn]] void refuseRetain(const void* owner) const;
    [[noreturn]] void refuseRelease() const;
    void released();  // the last holder of a retained entity let go
    void transferRetainSlow(const void* from, const void* to);
    void retainSlow(const void* owner);
    void releaseSlow(const void* owner);

    // Owners: the first in the object, so that retaining a collected entity touches only the
    // entity itself; the rest in the extras' vector, which keeps its capacity.
    const void* ownerAt(int i) const {
        return i == 0 ? firstOwner_ : extras_->moreOwners[static_cast<std::size_t>(i - 1)];
    }
    void setOwnerAt(int i, const void* owner) {
        if (i == 0) {
            firstOwner_ = owner;
        } else {
            extras_->moreOwners[static_cast<std::size_t>(i - 1)] = owner;
        }
    }
    int ownerPosition(const void* owner) const {
        if (ownerCount_ > 0 && firstOwner_ == owner) {
            return 0;
        }
        for (int i = 1; i < ownerCount_; ++i) {
            if (ownerAt(i) == owner) {
                return i;
            }
        }
        return -1;
    }

    // One bit per component index that holds a component, so that taking every component away
    // visits only those present, however many kinds the context has. The words lie just before
    // the slots of the row, so that a flag's add or remove touches one cache line.
    int presentWords() const { return (totalComponents_ + 63) / 64; }
    std::uint64_t* present() const {
        return reinterpret_cast<std::uint64_t*>(components_) - presentWords();
    }
    void markPresent(int index) { present()[index >> 6] |= std::uint64_t{1} << (index & 63); }
    void markAbsent(int index) { present()[index >> 6] &= ~(std::uint64_t{1} << (index & 63)); }

    // The whole object is one cache line (64 bytes with the vtable pointer): what every add,
    // replace, remove, retain and release reads.
    Context* context_ = nullptr;
    // The entity's row of the context's slot table (one slot per component index, owning the
    // instance it holds). Rows of objects made one after another lie side by side in memory.
    IComponent** components_ = nullptr;
    std::vector<std::unique_ptr<IComponent>>* pools_ = nullptr;  // the context's, by index
    EntityExtras* extras_ = nullptr;                             // in the context's table
    const void* firstOwner_ = nullptr;
    int slot_ = -1;
    int creationIndex_ = -1;
    // A context has at most kMaxComponentKinds kinds and an entity at most kMaxOwners holders.
    std::uint16_t totalComponents_ = 0;
    std::uint16_t componentCount_ = 0;
    std::uint16_t ownerCount_ = 0;
    State state_ = State::Reusable;

public:
    static constexpr int kMaxComponentKinds = 65535;
    static constexpr int kMaxOwners = 65535;
};

}  // namespace ecs
