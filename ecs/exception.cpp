/*
 * Joins message and hint into the text of what(), on two lines when there is a hint, and keeps
 * both apart too.
 */
#include "ecs/exception.h"

#include <utility>

namespace ecs {

namespace {

std::string joinWhat(const std::string& message, const std::string& hint) {
    return hint.empty() ? message : message + "\n" + hint;
}

}  // namespace

// The base is built first, so joinWhat reads both strings before they are moved from.
Exception::Exception(std::string message, std::string hint)
    : std::runtime_error(joinWhat(message, hint)),
      message_(std::move(message)),
      hint_(std::move(hint)) {}

}  // namespace ecs
