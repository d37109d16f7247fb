/*
 * Raises an engine::Event whose listeners change its subscriptions from inside their own
 * callbacks, and checks who still hears. Listeners are keyed by the address of an owner variable
 * and write into locals of the test, so both must still exist when the event is raised. The first
 * test watches the lifetime of a callback's captures through two file-level flags; the second
 * compares the calls heard over two raises with an exact list.
 */
#include "engine/runtime/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Event;

// Notes in `g_destroyedWhileRunning` when it is destroyed while its callback runs.
bool g_running = false;
bool g_destroyedWhileRunning = false;

struct RunGuard {
    RunGuard() = default;
    RunGuard(const RunGuard&) = default;
    // Passing the lambda to Subscribe may destroy temporary copies of the guard. g_running is
    // false at that time, so those do not count.
    ~RunGuard() {
        if (g_running) {
            g_destroyedWhileRunning = true;
        }
    }
};

TEST(Event, ListenerThatUnsubscribesItselfIsNotDestroyedWhileItRuns) {
    // Its captures must outlive its own call: the callback may still use them after
    // unsubscribing.
    Event<int> event;
    const int owner = 0;
    int calls = 0;
    g_destroyedWhileRunning = false;
    event.Subscribe(&owner, [&event, &owner, &calls, guard = RunGuard()](int) {
        g_running = true;
        // The flag is up just for this call, so a guard destroyed inside Unsubscribe is noted,
        // while one destroyed after the callback has returned is not.
        event.Unsubscribe(&owner);
        g_running = false;
        ++calls;
    });
    event.Raise(1);
    event.Raise(2);
    EXPECT_FALSE(g_destroyedWhileRunning);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(event.empty());
}

TEST(Event, ChangesDuringARaiseTakeEffectAsDescribed) {
    // Each case runs two raises; the listeners note their name and the raise number.
    std::vector<std::string> heard;
    // These are equal in value; their distinct addresses are what tells the listeners apart.
    const int a = 0, b = 0, c = 0;

    {
        SCOPED_TRACE("one listener unsubscribes a later one: it is skipped at once");
        Event<int> event;
        heard.clear();
        event.Subscribe(&a, [&](int n) {
            heard.push_back("a" + std::to_string(n));
            event.Unsubscribe(&b);
        });
        event.Subscribe(&b, [&](int n) { heard.push_back("b" + std::to_string(n)); });
        event.Raise(1);
        event.Raise(2);
        EXPECT_EQ(heard, (std::vector<std::string>{"a1", "a2"}));
    }
    {
        SCOPED_TRACE("a listener added during a raise hears from the next raise on");
        Event<int> event;
        heard.clear();
        bool added = false;
        event.Subscribe(&a, [&](int n) {
            heard.push_back("a" + std::to_string(n));
            // Without this flag the second raise would subscribe c once more.
            if (!added) {
                added = true;
                event.Subscribe(&c, [&](int m) { heard.push_back("c" + std::to_string(m)); });
            }
        });
        event.Raise(1);
        event.Raise(2);
        EXPECT_EQ(heard, (std::vector<std::string>{"a1", "a2", "c2"}));
    }
    {
        SCOPED_TRACE("a listener added and removed during one raise never hears");
        Event<int> event;
        heard.clear();
        event.Subscribe(&a, [&](int n) {
            heard.push_back("a" + std::to_string(n));
            event.Subscribe(&c, [&](int m) { heard.push_back("c" + std::to_string(m)); });
            event.Unsubscribe(&c);
        });
        event.Raise(1);
        event.Raise(2);
        EXPECT_EQ(heard, (std::vector<std::string>{"a1", "a2"}));
    }
}

}  // namespace
