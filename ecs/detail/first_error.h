#pragma once

#include <cstddef>
#include <exception>

namespace ecs::detail {

// Runs steps that must all happen even when one of them throws (every listener hears of a
// change, every component of a destroyed entity goes); the first error is rethrown at the end.
class FirstError {
public:
    template <class F>
    void run(F&& step) {
        try {
            step();
        } catch (...) {
            if (!error_) {
                error_ = std::current_exception();
            }
        }
    }

    void rethrow() {
        if (error_) {
            std::exception_ptr error = error_;
            error_ = nullptr;
            std::rethrow_exception(error);
        }
    }

private:
    std::exception_ptr error_;
};

// After step(i) threw: runs the remaining steps and rethrows the first error.
template <class Count, class Step>
[[noreturn, gnu::cold, gnu::noinline]] void finishAfterError(Count& count, Step& step,
                                                              std::size_t i) {
    const std::exception_ptr first = std::current_exception();
    for (++i; i < count(); ++i) {
        try {
            step(i);
        } catch (...) {
        }
    }
    std::rethrow_exception(first);
}

// Calls step(i) for every i below count(), which is read again after each step (a step may grow
// the list). When a step throws, the rest still run and the first error is rethrown at the end.
// While nothing throws this costs no more than the plain loop.
template <class Count, class Step>
inline void runEach(Count&& count, Step&& step) {
    for (std::size_t i = 0; i < count(); ++i) {
        try {
            step(i);
        } catch (...) {
            finishAfterError(count, step, i);
        }
    }
}

}  // namespace ecs::detail
