#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace Core {

// A multicast notification: handlers are added and removed by the token Subscribe returns, and
// Invoke calls them in subscription order. An empty list is fine; invoking it does nothing.
template <class... Args>
class Notification {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::size_t;

    Token Subscribe(Handler handler) {
        handlers_.push_back({++lastToken_, std::move(handler)});
        return lastToken_;
    }

    void Unsubscribe(Token token) {
        handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                       [token](const Entry& e) { return e.token == token; }),
                        handlers_.end());
    }

    bool empty() const { return handlers_.empty(); }
    std::size_t count() const { return handlers_.size(); }

    // A handler may subscribe or unsubscribe others while being called; the change is seen by the
    // next Invoke, because this one walks a copy taken first.
    void Invoke(Args... args) const {
        if (handlers_.empty())
            return;
        const std::vector<Entry> current = handlers_;
        for (const Entry& e : current)
            e.handler(args...);
    }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    Token lastToken_ = 0;
};

}  // namespace Core
