#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Every live object of type T, in construction order. Renderers and effects join on
// construction and leave on destruction, so a drawing backend can walk them without searching
// the scenes. The list also holds templates of the dormant template scene: a drawer checks
// `sceneObject().scene().dormant()` and `isActiveAndEnabled()`.
//
// The list keeps base pointers: while the base is being built or torn down the T around it is
// not alive yet (or any more), and turning `this` into a T* there is undefined. Walking the list
// turns each entry into its T, which is whole by then.
template <class T>
class LiveList {
    // A leaving entry leaves a hole (constant time); the holes are closed up, in order, once
    // they are more than half the list, so leaving stays constant time on average and a walk
    // costs at most twice the live entries.
    struct Items {
        std::vector<LiveList*> slots;
        std::size_t live = 0;
    };

public:
    class Range {
    public:
        using Base = typename std::vector<LiveList*>::const_iterator;
        class Iterator {
        public:
            Iterator(Base at, Base end) : at_(at), end_(end) { SkipHoles(); }
            T* operator*() const { return static_cast<T*>(*at_); }
            Iterator& operator++() {
                ++at_;
                SkipHoles();
                return *this;
            }
            friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }

        private:
            void SkipHoles() {
                while (at_ != end_ && *at_ == nullptr) {
                    ++at_;
                }
            }
            Base at_;
            Base end_;
        };

        explicit Range(const Items& items) : items_(&items) {}
        Iterator begin() const { return Iterator(items_->slots.begin(), items_->slots.end()); }
        Iterator end() const { return Iterator(items_->slots.end(), items_->slots.end()); }
        std::size_t size() const { return items_->live; }
        bool empty() const { return items_->live == 0; }

    private:
        const Items* items_;
    };

    static Range all() { return Range(items()); }

protected:
    LiveList() {
        Items& list = items();
        slot_ = list.slots.size();
        list.slots.push_back(this);
        ++list.live;
    }
    ~LiveList() {
        Items& list = items();
        list.slots[slot_] = nullptr;
        --list.live;
        if (list.live == 0) {
            list.slots.clear();
        } else if (list.slots.size() >= 64 && list.live * 2 < list.slots.size()) {
            std::size_t kept = 0;
            for (LiveList* entry : list.slots) {
                if (entry != nullptr) {
                    entry->slot_ = kept;
                    list.slots[kept++] = entry;
                }
            }
            list.slots.resize(kept);
        }
    }
    LiveList(const LiveList&) = delete;
    LiveList& operator=(const LiveList&) = delete;

private:
    static Items& items() {
        static Items list;
        return list;
    }

    std::size_t slot_ = 0;
};

}  // namespace engine
