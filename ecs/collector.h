#pragma once

#include <vector>

#include "ecs/detail/entity_set.h"
#include "ecs/group.h"

namespace ecs {

// Gathers the entities on which a trigger event happened in one or more groups: Added (entered
// the group, or a member's matching component was replaced), Removed (left it, or such a
// replace), or both.
//
// Invariants: each entity is held once however often the event happened, in the order first
// collected, and is retained by the collector until cleared. A collector starts active; while
// inactive it hears nothing and holds nothing. The groups must outlive the collector.
class Collector final : IGroupListener {
public:
    Collector(Group& group, GroupEvent event);
    Collector(std::vector<Group*> groups, std::vector<GroupEvent> events);  // sizes must match
    ~Collector();
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;

    void Activate();
    void Deactivate();  // also clears
    bool isActive() const { return active_; }
    void ClearCollectedEntities();  // releases every held entity
    // Empties the collection, releasing only the entities it still holds: a caller may have
    // taken some holds over with Entity::TransferRetain while walking the collection.
    void ClearAfterTransfer();
    // The same when the caller knows how many holds it took over: when that is every one, the
    // entities are not visited again.
    void ClearAfterTransfer(std::size_t transferred);
    // Empties the collection after the caller took over every hold, handing the entities over
    // to `into` in collected order (its contents are dropped) without visiting them.
    void ClearAfterTransferInto(std::vector<Entity*>& into) { collected_.takeMembers(into); }
    int count() const { return static_cast<int>(collected_.size()); }
    const std::vector<Entity*>& collectedEntities() const { return collected_.members(); }

    std::string ToString() const;  // "Collector(Group(AllOf(Position)) Added)"

private:
    void OnEntityAdded(Group& group, Entity& e, int index, IComponent* component) override;
    void OnEntityRemoved(Group& group, Entity& e, int index, IComponent* component) override;
    void OnEntityReplaced(Group& group, Entity& e, int index, IComponent* previous,
                          IComponent* next) override;
    bool wants(const Group& group, bool added) const;
    // Inline: it is all a collector does for each change it hears of.
    [[gnu::always_inline]] void collect(Entity& e) {
        if (collected_.insert(&e)) {
            e.Retain(this);
        }
    }

    std::vector<Group*> groups_;
    std::vector<GroupEvent> events_;
    detail::CollectedSet collected_;
    bool active_ = false;
};

}  // namespace ecs
