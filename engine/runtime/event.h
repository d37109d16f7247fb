#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// A small list of listeners keyed by their owner. Raising calls the stored callbacks in
// subscription order without copying them; a listener may subscribe or unsubscribe (itself or
// others) while the event is being raised: removed ones are skipped and dropped afterwards,
// added ones first hear the next raise.
namespace engine {

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    void Subscribe(const void* owner, Callback callback) {
        // While raising, the running callback must not move: newcomers wait in `pending_`.
        (raising_ > 0 ? pending_ : listeners_)
            .push_back(Listener{owner, std::move(callback), true});
    }

    // Only marks the listener while raising: its callback may be the one running, and it must
    // not be destroyed under its own feet. It goes once the raise is over.
    void Unsubscribe(const void* owner) {
        for (auto* list : {&listeners_, &pending_}) {
            for (auto& listener : *list) {
                if (listener.owner == owner && listener.active) {
                    listener.active = false;
                    hasRemoved_ = true;
                }
            }
        }
        Compact();
    }

    // A listener that throws ends the raise; the exception goes on to the raiser.
    void Raise(Args... args) {
        const RaiseScope scope(*this);
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (listeners_[i].active && listeners_[i].callback) {
                listeners_[i].callback(args...);
            }
        }
    }

    bool empty() const {
        for (const auto* list : {&listeners_, &pending_}) {
            for (const auto& listener : *list) {
                if (listener.active && listener.callback) {
                    return false;
                }
            }
        }
        return true;
    }

private:
    struct Listener {
        const void* owner;
        Callback callback;
        bool active;
    };

    struct RaiseScope {
        explicit RaiseScope(Event& event) : event(event) { ++event.raising_; }
        ~RaiseScope() {
            --event.raising_;
            event.Compact();
        }
        Event& event;
    };

    void Compact() {
        if (raising_ > 0) {
            return;
        }
        for (auto& listener : pending_) {
            listeners_.push_back(std::move(listener));
        }
        pending_.clear();
        if (hasRemoved_) {
            std::erase_if(listeners_, [](const Listener& listener) { return !listener.active; });
            hasRemoved_ = false;
        }
    }

    std::vector<Listener> listeners_;
    std::vector<Listener> pending_;
    int raising_ = 0;
    bool hasRemoved_ = false;
};

}  // namespace engine
