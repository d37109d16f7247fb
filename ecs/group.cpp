/*
 * Keeps a group's member set in step with its matcher and passes changes on to the listeners. An
 * add or remove comes in through handleEntity, which tests the entity again and tells listeners
 * only if membership changed; a replace leaves the set alone and is heard as removed, then added.
 * Errors thrown by listeners are held back until the round is over.
 */
#include "ecs/group.h"

#include "ecs/detail/first_error.h"
#include "ecs/exception.h"

namespace ecs {

void IGroupListener::OnEntityReplaced(Group& group, Entity& e, int index, IComponent* previous,
                                      IComponent* next) {
    // Each half runs on its own, so a throw from the removal handler does not cost the listener
    // the matching addition.
    detail::FirstError error;
    error.run([&] { OnEntityRemoved(group, e, index, previous); });
    error.run([&] { OnEntityAdded(group, e, index, next); });
    error.rethrow();
}

Group::Group(const Matcher& matcher) : matcher_(matcher) {}

Entity* Group::GetSingleEntity() const {
    switch (entities_.size()) {
        case 0:
            return nullptr;
        case 1:
            return entities_.members().front();
        default: {
            // The message lists the members so that the duplicates can be identified.
            std::string members;
            for (Entity* e : entities_.members()) {
                members += members.empty() ? "" : ", ";
                members += e->ToString();
            }
            throw Exception("Cannot get the single entity of " + ToString() + ": it has " +
                                std::to_string(entities_.size()) + " entities (" + members + ").",
                            "Use GetSingleEntity() only on groups of a unique component.");
        }
    }
}

std::string Group::ToString() const {
    return "Group(" + matcher_.ToString() + ")";
}

void Group::handleEntity(Entity& e, int index, IComponent* component, bool canJoin) {
    const bool matches = matcher_.Matches(e);
    detail::FirstError error;
    if (matches) {
        // canJoin is tested before the insert. With all-of 1 and none-of 2, destroying an entity
        // that holds both may take 2 away first; it then matches for a moment but stays out.
        if (canJoin && entities_.insert(&e)) {
            listeners_.forEach([&](IGroupListener& l) {
                error.run([&] { l.OnEntityAdded(*this, e, index, component); });
            });
        }
    } else if (entities_.erase(&e)) {
        listeners_.forEach([&](IGroupListener& l) {
            error.run([&] { l.OnEntityRemoved(*this, e, index, component); });
        });
    }
    // Rethrown last, when the set is updated and the remaining listeners have been told.
    error.rethrow();
}

void Group::notifyReplaced(Entity& e, int index, IComponent* previous, IComponent* next) {
    // A lone listener needs no error collecting, as nobody else is waiting to be told.
    if (listeners_.size() == 1) {
        listeners_.forEach(
            [&](IGroupListener& l) { l.OnEntityReplaced(*this, e, index, previous, next); });
        return;
    }
    detail::FirstError error;
    // Two full passes keep the order across listeners: removals everywhere first, additions after.
    // A listener that throws in the first pass still gets its addition in the second.
    listeners_.forEach([&](IGroupListener& l) {
        error.run([&] { l.OnEntityRemoved(*this, e, index, previous); });
    });
    listeners_.forEach(
        [&](IGroupListener& l) { error.run([&] { l.OnEntityAdded(*this, e, index, next); }); });
    error.rethrow();
}

}  // namespace ecs
