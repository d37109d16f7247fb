#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace ecs::detail {

// An ordered list of listener pointers that tolerates changes while it is being notified.
//
// A listener may remove itself (or another) during a notification: the entry is nulled and the
// list compacted once the outermost notification returns, so the loop never skips or repeats an
// entry. Listeners added during a notification are first called by the next one. A listener is
// held at most once; adding it again does nothing. No allocation once the list has grown.
template <class T>
class ListenerList {
public:
    void add(T* listener) {
        if (listener == nullptr || contains(listener)) {
            return;
        }
        items_.push_back(listener);
        ++count_;
    }

    void remove(T* listener) {
        if (listener == nullptr) {
            return;
        }
        auto it = std::find(items_.begin(), items_.end(), listener);
        if (it == items_.end()) {
            return;
        }
        if (depth_ > 0) {
            *it = nullptr;
            holes_ = true;
        } else {
            items_.erase(it);
        }
        --count_;
    }

    void clear() {
        if (depth_ > 0) {
            std::fill(items_.begin(), items_.end(), nullptr);
            holes_ = !items_.empty();
        } else {
            items_.clear();
        }
        count_ = 0;
    }

    bool contains(const T* listener) const {
        return listener != nullptr &&
               std::find(items_.begin(), items_.end(), listener) != items_.end();
    }

    bool empty() const { return size() == 0; }

    std::size_t size() const { return count_; }

    // The listener when there is exactly one and no hole beside it, else null: it may be told
    // directly, without the guard that notifying the whole list needs.
    T* single() const { return count_ == 1 && items_.size() == 1 ? items_[0] : nullptr; }

    // Calls f(listener) for every listener present when the call starts, in order.
    template <class F>
    void forEach(F&& f) {
        Depth depth(*this);
        const std::size_t n = items_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (T* listener = items_[i]) {
                f(*listener);
            }
        }
    }

private:
    struct Depth {
        explicit Depth(ListenerList& list) : list(list) { ++list.depth_; }
        ~Depth() {
            if (--list.depth_ == 0 && list.holes_) {
                std::erase(list.items_, nullptr);
                list.holes_ = false;
            }
        }
        ListenerList& list;
    };

    std::vector<T*> items_;
    std::size_t count_ = 0;  // the entries that are not holes
    int depth_ = 0;
    bool holes_ = false;
};

}  // namespace ecs::detail
