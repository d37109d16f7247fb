#pragma once

#include <algorithm>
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
public:
    class Range {
    public:
        using Base = typename std::vector<LiveList*>::const_iterator;
        class Iterator {
        public:
            explicit Iterator(Base at) : at_(at) {}
            T* operator*() const { return static_cast<T*>(*at_); }
            Iterator& operator++() {
                ++at_;
                return *this;
            }
            friend bool operator==(const Iterator&, const Iterator&) = default;

        private:
            Base at_;
        };

        explicit Range(const std::vector<LiveList*>& items) : items_(&items) {}
        Iterator begin() const { return Iterator(items_->begin()); }
        Iterator end() const { return Iterator(items_->end()); }
        std::size_t size() const { return items_->size(); }
        bool empty() const { return items_->empty(); }
        T* operator[](std::size_t index) const { return static_cast<T*>((*items_)[index]); }

    private:
        const std::vector<LiveList*>* items_;
    };

    static Range all() { return Range(items()); }

protected:
    LiveList() { items().push_back(this); }
    ~LiveList() {
        auto& list = items();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    LiveList(const LiveList&) = delete;
    LiveList& operator=(const LiveList&) = delete;

private:
    static std::vector<LiveList*>& items() {
        static std::vector<LiveList*> list;
        return list;
    }
};

}  // namespace engine
