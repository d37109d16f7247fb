/*
 * Changes an entity's components, destroys it and keeps track of its owners. A component change
 * first updates the entity's own slot and bookkeeping, then notifies the groups through the
 * context, and only then gives a displaced instance to the pool. Destroy() takes state_ from Live
 * through Removing to Notifying, and the context then sets Retained or Reusable. The first owner
 * is stored in the entity and further ones in extras_; when the last owner of a retained entity
 * lets go, the context gets the object back for reuse.
 */
#include "ecs/entity.h"

#include <algorithm>

#include "ecs/context.h"
#include "ecs/detail/first_error.h"
#include "ecs/exception.h"

namespace ecs {

Entity::Entity() = default;
Entity::~Entity() = default;

const ContextInfo& Entity::contextInfo() const {
    return context_->contextInfo();
}

// Falls back to the number for an index out of range, so an error message can be built for any
// index.
std::string Entity::componentName(int index) const {
    const auto& names = context_->contextInfo().componentNames;
    if (index >= 0 && index < static_cast<int>(names.size())) {
        return names[static_cast<std::size_t>(index)];
    }
    return std::to_string(index);
}

void Entity::refuseIndex(int index, const char* operation, const char* preposition) const {
    throw Exception(std::string("Cannot ") + operation + " component index " +
                        std::to_string(index) + " " + preposition + " " + ToString() +
                        ": context " + context_->ToString() + " has " +
                        std::to_string(totalComponents()) + " component kinds.",
                    "Use an index from the context's components lookup.");
}

void Entity::refuseChange(int index, const char* operation, const char* preposition) const {
    // A bad index is reported before a bad state, so the message below can use a real component
    // name.
    checkIndex(index, operation, preposition);
    const std::string what = std::string("Cannot ") + operation + " component " +
                             componentName(index) + " " + preposition + " " + ToString();
    if (state_ == State::Removing) {
        throw Exception(what + ": the entity is being destroyed.",
                        "A destroyed entity keeps no components.");
    }
    throw Exception(what + ": the entity is destroyed.",
                    "Check isEnabled() before changing an entity that may be destroyed.");
}

void Entity::AddComponent(int index, std::unique_ptr<IComponent> component) {
    checkCanChange(index, "add", "to");
    const auto i = static_cast<std::size_t>(index);
    if (components_[i]) {
        throw Exception("Cannot add component " + componentName(index) + " to " + ToString() +
                            ": the entity already has one.",
                        "Use ReplaceComponent() to change it, or check HasComponent() first.");
    }
    if (!component) {
        throw Exception("Cannot add a null component " + componentName(index) + " to " +
                        ToString() + ".");
    }
    // Until here a refusal deletes the component through its unique_ptr; from here on the slot
    // owns it. If a listener throws later, the component stays added.
    IComponent* added = component.release();
    components_[i] = added;
    markPresent(index);
    ++componentCount_;
    context_->componentAdded(*this, index, added);
}

// With an empty slot, null does nothing and an instance is added. With a filled slot, null removes
// the component and an instance takes the old one's place.
void Entity::ReplaceComponent(int index, std::unique_ptr<IComponent> component) {
    checkCanChange(index, "replace", "on");
    const auto i = static_cast<std::size_t>(index);
    if (!components_[i]) {
        if (component) {
            AddComponent(index, std::move(component));
        }
        return;
    }
    if (!component) {
        removeAt(index);
        return;
    }
    // The old instance stays alive for the listeners and only then goes to the pool, also when
    // one of them throws.
    IComponent* previous = components_[i];
    IComponent* next = component.release();
    // The index stays occupied, so the presence bit and componentCount_ do not change.
    components_[i] = next;
    try {
        context_->componentReplaced(*this, index, previous, next);
    } catch (...) {
        context_->pushComponent(index, previous);
        throw;
    }
    context_->pushComponent(index, previous);
}

void Entity::RemoveComponent(int index) {
    checkIndex(index, "remove", "from");
    // Removing is accepted too, so a listener may take off further components while the entity is
    // being destroyed.
    if (state_ != State::Live && state_ != State::Removing) {
        throw Exception("Cannot remove component " + componentName(index) + " from " + ToString() +
                            ": the entity is destroyed.",
                        "Check isEnabled() before changing an entity that may be destroyed.");
    }
    if (!components_[static_cast<std::size_t>(index)]) {
        throw Exception("Cannot remove component " + componentName(index) + " from " + ToString() +
                            ": the entity does not have it.",
                        "Check HasComponent() first.");
    }
    removeAt(index);
}

// The slot must be filled; callers check that, as a null here would still lower the count.
void Entity::removeAt(int index) {
    // The slot is empty before anyone hears of it, but the old instance stays alive for the
    // listeners and only then goes to the pool.
    IComponent* previous = components_[static_cast<std::size_t>(index)];
    components_[static_cast<std::size_t>(index)] = nullptr;
    markAbsent(index);
    --componentCount_;
    try {
        context_->componentRemoved(*this, index, previous);
    } catch (...) {
        context_->pushComponent(index, previous);
        throw;
    }
    context_->pushComponent(index, previous);
}

// True for an empty list, while HasAnyComponent() is false for one.
bool Entity::HasComponents(std::span<const int> indices) const {
    return std::all_of(indices.begin(), indices.end(),
                       [this](int index) { return HasComponent(index); });
}

bool Entity::HasAnyComponent(std::span<const int> indices) const {
    return std::any_of(indices.begin(), indices.end(),
                       [this](int index) { return HasComponent(index); });
}

void Entity::RemoveAllComponents() {
    if (componentCount_ == 0) {
        return;
    }
    // One ascending pass over the present indices, as a walk over every slot would make it: a
    // component that a listener adds behind the pass stays.
    detail::FirstError error;
    const std::uint64_t* present = this->present();
    for (int word = 0; word < presentWords(); ++word) {
        std::uint64_t ahead = ~std::uint64_t{0};
        // The word is read again on every turn, so a component that a listener has removed
        // meanwhile is not removed twice.
        while (const std::uint64_t bits = present[word] & ahead) {
            const int bit = std::countr_zero(bits);
            // Masks off this bit and all below it: after bit 3 only bits 4 to 63 remain. Bit 63 is
            // a case of its own because shifting a 64-bit value by 64 is undefined.
            ahead = bit == 63 ? 0 : ~std::uint64_t{0} << (bit + 1);
            // Bit 6 of word 1 is component index 70.
            const int index = word * 64 + bit;
            error.run([&] { removeAt(index); });
        }
    }
    error.rethrow();
}

// The index must be checked here, because popComponent() uses it unchecked.
std::unique_ptr<IComponent> Entity::createComponentSlow(int index) {
    checkIndex(index, "create", "for");
    return context_->popComponent(index);
}

void Entity::Destroy() {
    if (state_ != State::Live) {
        const bool inProgress = state_ == State::Removing || state_ == State::Notifying;
        throw Exception(
            "Cannot destroy " + ToString() +
                (inProgress ? ": it is already being destroyed." : ": it is already destroyed."),
            "Check isEnabled() before destroying an entity that may be gone.");
    }
    detail::FirstError error;
    // Set before the components go: componentRemoved() reads the state, and outside Live it tells
    // groups that the entity cannot join. Losing a component could otherwise bring it into a group
    // that excludes that component.
    state_ = State::Removing;
    error.run([&] { RemoveAllComponents(); });
    state_ = State::Notifying;
    // Destroy listeners therefore see a context whose count() and HasEntity() no longer include
    // this entity.
    context_->entityDisabled(*this);
    extras_->destroyListeners.forEach([&](IEntityDestroyListener& listener) {
        error.run([&] { listener.OnEntityDestroyed(*this); });
    });
    // The object may be reused, and its next life must not notify the listeners of this one.
    extras_->destroyListeners.clear();
    // This waits for the listeners, so an entity that one of them creates cannot take this object
    // while others are still being told.
    context_->entityFinished(*this);
    error.rethrow();
}

void Entity::AddDestroyListener(IEntityDestroyListener* listener) {
    // extras_ is set when the context attaches the row, so it is null for an entity built on its
    // own.
    if (extras_ == nullptr) {
        throw Exception("Cannot add a destroy listener to an entity that no context made.",
                        "Create entities with Context::CreateEntity().");
    }
    extras_->destroyListeners.add(listener);
}

void Entity::RemoveDestroyListener(IEntityDestroyListener* listener) {
    if (extras_ != nullptr) {
        extras_->destroyListeners.remove(listener);
    }
}

// The new owner takes over the old one's position and the count stays the same, so a retained
// entity does not drop to zero owners and get recycled in between. Passing the same owner twice is
// refused, since it already holds the entity.
void Entity::transferRetainSlow(const void* from, const void* to) {
    const int at = ownerPosition(from);
    if (at < 0) {
        refuseRelease();
    }
    if (IsRetainedBy(to)) {
        refuseRetain(to);
    }
    setOwnerAt(at, to);
}

void Entity::retainSlow(const void* owner) {
    // A destroyed entity can still gain owners while it is Notifying or Retained, but not once it
    // is Reusable.
    if (state_ == State::Reusable || IsRetainedBy(owner)) {
        refuseRetain(owner);
    }
    if (ownerCount_ == 0) {
        firstOwner_ = owner;
    } else {
        if (ownerCount_ >= kMaxOwners) {
            throw Exception(ToString() + " already has " + std::to_string(kMaxOwners) +
                                " holders.",
                            "Release entities that are no longer needed.");
        }
        extras_->moreOwners.push_back(owner);
    }
    // Counted last, so a failed push_back leaves the number of owners correct.
    ++ownerCount_;
}

// Releasing A from owners A, B, C pops C, lowers the count to 2 and writes C into A's place,
// leaving C, B.
void Entity::releaseSlow(const void* owner) {
    const int at = ownerPosition(owner);
    if (at < 0) {
        refuseRelease();
    }
    // The last owner fills the hole; the order of owners means nothing.
    const void* last = ownerAt(ownerCount_ - 1);
    // moreOwners holds all owners but the first, so it is empty when only one is left.
    if (ownerCount_ > 1) {
        extras_->moreOwners.pop_back();
    }
    // The new count from the register, not read back: a wide load of the count and the state
    // just after the narrow store of the count would wait for the store.
    const auto remaining = static_cast<std::uint16_t>(ownerCount_ - 1);
    ownerCount_ = remaining;
    // When the released owner was the last one, its position equals the new count and there is no
    // hole to fill.
    if (at < remaining) {
        setOwnerAt(at, last);
    }
    // In other states the entity is not handed back here; if it is being destroyed,
    // entityFinished() will see the zero count.
    if (remaining == 0 && state_ == State::Retained) {
        released();
    }
}

void Entity::refuseRetain(const void* owner) const {
    if (state_ == State::Reusable) {
        throw Exception("Cannot retain " + ToString() +
                            ": the entity is destroyed and no one holds it any more.",
                        "Retain an entity while it is alive or still held.");
    }
    (void)owner;
    throw Exception(ToString() + " is already retained by this owner.",
                    "Each owner retains an entity at most once.");
}

void Entity::refuseRelease() const {
    throw Exception("Cannot release " + ToString() + ": this owner does not retain it.",
                    "Release only what the owner retained.");
}

void Entity::released() {
    context_->entityReleased(*this);
}

// Lists the components present now, in index order, as in Entity_3(Position, Health). After
// destruction the brackets are empty, but the number remains until the object is reused.
std::string Entity::ToString() const {
    std::string text = "Entity_" + std::to_string(creationIndex_) + "(";
    bool first = true;
    for (int index = 0; index < totalComponents(); ++index) {
        if (components_[static_cast<std::size_t>(index)]) {
            if (!first) {
                text += ", ";
            }
            text += componentName(index);
            first = false;
        }
    }
    return text + ")";
}

}  // namespace ecs

namespace ecs {
// One cache line per entity object on 64-bit targets; see the members' comment.
static_assert(sizeof(void*) != 8 || sizeof(Entity) == 64);
}  // namespace ecs
