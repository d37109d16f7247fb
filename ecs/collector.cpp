/*
 * Listens to groups and keeps the entities whose changes match the event chosen for each group. A
 * group calls one of the three On... handlers, `wants` checks the change against the events, and
 * `collect` stores the entity and retains it on first sight. The holds last until a clear: the
 * ordinary one releases each of them, while the transfer variants allow for holds a caller has
 * taken over. Activate and Deactivate add and remove the collector as a listener, and the
 * constructor ends by activating.
 */
#include "ecs/collector.h"

#include <utility>

#include "ecs/exception.h"

namespace ecs {

namespace {

const char* eventName(GroupEvent event) {
    switch (event) {
        case GroupEvent::Added:
            return "Added";
        case GroupEvent::Removed:
            return "Removed";
        case GroupEvent::AddedOrRemoved:
            return "AddedOrRemoved";
    }
    return "?";
}

}  // namespace

Collector::Collector(Group& group, GroupEvent event)
    : Collector(std::vector<Group*>{&group}, std::vector<GroupEvent>{event}) {}

Collector::Collector(std::vector<Group*> groups, std::vector<GroupEvent> events)
    : groups_(std::move(groups)), events_(std::move(events)) {
    // Both checks come before Activate, so a constructor that throws has not yet registered itself
    // with any group; its destructor would not run to undo that.
    if (groups_.size() != events_.size()) {
        throw Exception("A collector needs one trigger event per group, but got " +
                        std::to_string(groups_.size()) + " groups and " +
                        std::to_string(events_.size()) + " events.");
    }
    for (Group* g : groups_) {
        if (g == nullptr) {
            throw Exception("A collector cannot watch a null group.");
        }
    }
    Activate();
}

Collector::~Collector() {
    Deactivate();
}

void Collector::Activate() {
    if (active_) {
        return;
    }
    for (Group* g : groups_) {
        g->AddListener(this);
    }
    active_ = true;
}

void Collector::Deactivate() {
    if (active_) {
        for (Group* g : groups_) {
            g->RemoveListener(this);
        }
        active_ = false;
    }
    // Runs even when the collector was already inactive, so its holds are gone after every call,
    // including the destructor's.
    ClearCollectedEntities();
}

void Collector::ClearCollectedEntities() {
    collected_.clear([this](Entity& e) { e.Release(this); });
}

void Collector::ClearAfterTransfer() {
    collected_.clear([this](Entity& e) {
        // A hold that was transferred no longer belongs to this collector, and releasing it here
        // would give up a hold it does not have.
        if (e.IsRetainedBy(this)) {
            e.Release(this);
        }
    });
}

void Collector::ClearAfterTransfer(std::size_t transferred) {
    // With 5 held and 5 transferred nothing is left to release, so the set is simply emptied; with
    // 3 of 5, each entity has to be asked.
    if (transferred == collected_.size()) {
        collected_.clear();
    } else {
        ClearAfterTransfer();
    }
}

bool Collector::wants(const Group& group, bool added) const {
    if (groups_.size() == 1) {  // the common case: one group, which is `group`
        // The comparison covers both single events: for Added it is true when `added` is true, and
        // for Removed, where the left side is false, when `added` is false.
        return events_[0] == GroupEvent::AddedOrRemoved ||
               (events_[0] == GroupEvent::Added) == added;
    }
    // The same group may be given twice with different events; it listens once, for all of them.
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i] == &group && (events_[i] == GroupEvent::AddedOrRemoved ||
                                     (events_[i] == GroupEvent::Added) == added)) {
            return true;
        }
    }
    return false;
}

void Collector::OnEntityAdded(Group& group, Entity& e, int, IComponent*) {
    if (wants(group, true)) {
        collect(e);
    }
}

void Collector::OnEntityRemoved(Group& group, Entity& e, int, IComponent*) {
    if (wants(group, false)) {
        collect(e);
    }
}

// Removed then Added, each collecting at most once, collect the entity once. With one group
// whatever the event, one of the two is wanted.
void Collector::OnEntityReplaced(Group& group, Entity& e, int, IComponent*, IComponent*) {
    if (groups_.size() == 1 || wants(group, false) || wants(group, true)) {
        collect(e);
    }
}

std::string Collector::ToString() const {
    std::string text = "Collector(";
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        text += i > 0 ? ", " : "";
        text += groups_[i]->ToString() + " " + eventName(events_[i]);
    }
    return text + ")";
}

}  // namespace ecs
