#pragma once

#include <vector>

#include "ecs/component.h"
#include "ecs/detail/entity_set.h"
#include "ecs/detail/listener_list.h"
#include "ecs/entity.h"
#include "ecs/matcher.h"

namespace ecs {

class Context;
class Group;

enum class GroupEvent { Added, Removed, AddedOrRemoved };

// Told synchronously when an entity enters or leaves a group. index and component name the
// change that caused it; on removal the component is the old instance, still alive during the
// call.
//
// A replace of a member's component is heard as Removed (old instance) then Added (new one). A
// group with a single listener tells it in one call, OnEntityReplaced, whose default does exactly
// that; a listener may answer it more cheaply. With several listeners every one hears Removed
// before any hears Added.
struct IGroupListener {
    virtual void OnEntityAdded(Group& group, Entity& e, int index, IComponent* component) = 0;
    virtual void OnEntityRemoved(Group& group, Entity& e, int index, IComponent* component) = 0;
    virtual void OnEntityReplaced(Group& group, Entity& e, int index, IComponent* previous,
                                  IComponent* next);

protected:
    ~IGroupListener() = default;
};

// The live set of a context's entities that satisfy a matcher. The context keeps exactly one
// group per matcher and keeps it current inside every add, replace, remove and destroy.
//
// Replacing a component of a member does not change membership, but listeners hear it as the
// entity being removed (with the old instance) and added again (with the new one), so that
// collectors on Added collect the entity again.
//
// Membership tests, insertion and removal are O(1) and allocation-free once warm. The order of
// members is unspecified; copy them into a buffer before changing components in a loop.
class Group {
public:
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    const Matcher& matcher() const { return matcher_; }
    int count() const { return static_cast<int>(entities_.size()); }
    bool ContainsEntity(const Entity* e) const { return entities_.contains(e); }

    std::vector<Entity*> GetEntities() const { return entities_.members(); }
    // Clears the buffer and copies the members into it; no allocation once it is big enough.
    void GetEntities(std::vector<Entity*>& buffer) const {
        buffer.assign(entities_.members().begin(), entities_.members().end());
    }
    template <class E>
    void GetEntities(std::vector<E*>& buffer) const {
        buffer.clear();
        for (Entity* e : entities_.members()) {
            buffer.push_back(static_cast<E*>(e));
        }
    }

    // Null when empty; an Exception when more than one entity matches.
    Entity* GetSingleEntity() const;

    // The live members; membership must not change while iterating.
    auto begin() const { return entities_.members().begin(); }
    auto end() const { return entities_.members().end(); }

    void AddListener(IGroupListener* listener) { listeners_.add(listener); }
    void RemoveListener(IGroupListener* listener) { listeners_.remove(listener); }

    std::string ToString() const;  // "Group(AllOf(Position))"

private:
    friend class Context;

    explicit Group(const Matcher& matcher);

    // Called by the context for every add and remove at one of the matcher's indices. An entity
    // being destroyed only leaves groups: losing a none-of component must not bring it in.
    void handleEntity(Entity& e, int index, IComponent* component, bool canJoin);
    // Called by the context for a replace at one of the matcher's indices.
    void updateEntity(Entity& e, int index, IComponent* previous, IComponent* next) {
        if (!entities_.contains(&e)) {
            return;
        }
        if (IGroupListener* only = listeners_.single()) {
            only->OnEntityReplaced(*this, e, index, previous, next);
            return;
        }
        notifyReplaced(e, index, previous, next);
    }
    void notifyReplaced(Entity& e, int index, IComponent* previous, IComponent* next);
    // Fills the group at creation, before anyone listens.
    void addSilently(Entity& e) { entities_.insert(&e); }

    Matcher matcher_;
    detail::EntitySet entities_;
    detail::ListenerList<IGroupListener> listeners_;
};

}  // namespace ecs
