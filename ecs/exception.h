#pragma once

#include <stdexcept>
#include <string>

namespace ecs {

// Every error the entity framework raises. The message says what went wrong and on what (which
// entity, which component, which group); the optional hint says what the caller should do instead.
class Exception : public std::runtime_error {
public:
    Exception(std::string message, std::string hint = {});

    const std::string& message() const { return message_; }
    const std::string& hint() const { return hint_; }

private:
    std::string message_;
    std::string hint_;
};

}  // namespace ecs
