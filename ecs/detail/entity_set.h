#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ecs/entity.h"

namespace ecs::detail {

// A set of entity objects with O(1) insert, erase, membership and clear, indexed by the objects'
// per-context slot numbers. Allocation-free once it has seen the highest slot and its largest
// size. Erase moves the last member into the hole, so the order is not kept across erases;
// without erases members stay in insertion order.
//
// A slot's position is only believed when the member at that position is the entity itself, so
// clearing forgets the members without visiting the positions, and moving the last member into
// a hole reads its slot from the set's own list instead of from the entity object. A set that
// never erases (kErasable false: a collector's) keeps no such list.
template <bool kErasable>
class BasicEntitySet {
public:
    bool contains(const Entity* e) const {
        if (e == nullptr) {
            return false;
        }
        const auto s = static_cast<std::size_t>(e->slot());
        // The pointer comparison also tells apart an entity of another context with the same
        // slot number.
        if (s >= positions_.size()) {
            return false;
        }
        const std::size_t position = positions_[s];
        return position < members_.size() && members_[position] == e;
    }

    // Inline: it is most of what a collector does for each change it hears of.
    [[gnu::always_inline]] bool insert(Entity* e) {
        const auto s = static_cast<std::size_t>(e->slot());
        const auto size = static_cast<std::uint32_t>(members_.size());
        if (s < positions_.size()) {
            const std::uint32_t position = positions_[s];
            if (position < size && members_[position] == e) {
                return false;
            }
        } else {
            growPositions(s);
        }
        positions_[s] = size;
        members_.push_back(e);
        if constexpr (kErasable) {
            slots_.push_back(static_cast<std::uint32_t>(s));
        }
        return true;
    }

    bool erase(Entity* e)
        requires kErasable
    {
        if (!contains(e)) {
            return false;
        }
        const std::uint32_t position = positions_[static_cast<std::size_t>(e->slot())];
        const std::uint32_t lastSlot = slots_.back();
        members_[position] = members_.back();
        slots_[position] = lastSlot;
        positions_[lastSlot] = position;
        members_.pop_back();
        slots_.pop_back();
        return true;
    }

    void clear() {
        members_.clear();
        slots_.clear();
    }

    // Empties the set by handing its members over to `into` (whose contents are dropped; its
    // capacity becomes the set's), without visiting them.
    void takeMembers(std::vector<Entity*>& into) {
        into.clear();
        into.swap(members_);
        slots_.clear();
    }

    // Empties the set, handing each member to `each` on the way. `each` must not change the set.
    template <class F>
    void clear(F&& each) {
        for (Entity* e : members_) {
            each(*e);
        }
        clear();
    }

    const std::vector<Entity*>& members() const { return members_; }
    std::size_t size() const { return members_.size(); }
    bool empty() const { return members_.empty(); }

private:
    [[gnu::noinline]] void growPositions(std::size_t slot) { positions_.resize(slot + 1, 0); }

    std::vector<Entity*> members_;
    std::vector<std::uint32_t> slots_;      // the members' slots, in the same order, if erasable
    std::vector<std::uint32_t> positions_;  // by slot; valid only where it points back
};

using EntitySet = BasicEntitySet<true>;
using CollectedSet = BasicEntitySet<false>;

}  // namespace ecs::detail
