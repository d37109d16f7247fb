#pragma once

#include <charconv>
#include <string>

namespace engine {

// Floating-point numbers to and from text alike on every standard library: std::to_chars and
// std::from_chars where the library has them for floating point, and the C library's
// conversions held to the same rules where it has them for integers only (the browser build's).
struct FloatText {
    // The shortest decimal that reads back as the same float (std::to_chars' text).
    static std::string Shortest(float value);
    // std::from_chars in the general format: no leading space or '+', no hexadecimal; on an
    // out-of-range number `value` is left as it was and ec is result_out_of_range.
    static std::from_chars_result Read(const char* first, const char* last, float& value);
    static std::from_chars_result Read(const char* first, const char* last, double& value);
};

}  // namespace engine
