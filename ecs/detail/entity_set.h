#pragma once

#include <cstddef>
#include <vector>

#include "ecs/entity.h"

namespace ecs::detail {

// A set of entity objects with O(1) insert, erase and membership, indexed by the objects'
// per-context slot numbers. Allocation-free once it has seen the highest slot and its largest
// size. Erase moves the last member into the hole, so the order is not kept across erases;
// without erases members stay in insertion order.
class EntitySet {
public:
    bool contains(const Entity* e) const {
        if (e == nullptr) {
            return false;
        }
        const std::size_t s = static_cast<std::size_t>(e->slot());
        // Compare the pointer too: an entity of another context may have the same slot number.
        return s < positions_.size() && positions_[s] >= 0 &&
               members_[static_cast<std::size_t>(positions_[s])] == e;
    }

    bool insert(Entity* e) {
        if (contains(e)) {
            return false;
        }
        const std::size_t s = static_cast<std::size_t>(e->slot());
        if (s >= positions_.size()) {
            positions_.resize(s + 1, -1);
        }
        positions_[s] = static_cast<int>(members_.size());
        members_.push_back(e);
        return true;
    }

    bool erase(Entity* e) {
        if (!contains(e)) {
            return false;
        }
        const std::size_t s = static_cast<std::size_t>(e->slot());
        const int position = positions_[s];
        Entity* last = members_.back();
        members_[static_cast<std::size_t>(position)] = last;
        positions_[static_cast<std::size_t>(last->slot())] = position;
        members_.pop_back();
        positions_[s] = -1;
        return true;
    }

    void clear() {
        for (Entity* e : members_) {
            positions_[static_cast<std::size_t>(e->slot())] = -1;
        }
        members_.clear();
    }

    // Empties the set, handing each member to `each` on the way: one pass, one touch of each
    // member. `each` must not change the set.
    template <class F>
    void clear(F&& each) {
        for (Entity* e : members_) {
            positions_[static_cast<std::size_t>(e->slot())] = -1;
            each(*e);
        }
        members_.clear();
    }

    const std::vector<Entity*>& members() const { return members_; }
    std::size_t size() const { return members_.size(); }
    bool empty() const { return members_.empty(); }

private:
    std::vector<Entity*> members_;
    std::vector<int> positions_;  // by slot; -1 when absent
};

}  // namespace ecs::detail
