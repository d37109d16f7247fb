#pragma once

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

}  // namespace ecs::detail
