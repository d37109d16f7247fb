#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

// The standard text conversions of the console's value types. A failure throws ConversionError
// with the message the player sees after "param(i) -" or "command/variable | name : ".
namespace console {

class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

int ParseInt(std::string_view text);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);
// "true" or "false" in any letter case, white space around allowed.
bool ParseBool(std::string_view text);

// The console's own reading of a boolean: "0" and "1" stand for "false" and "true".
std::string_view BoolAlias(std::string_view text);

// The standard conversion to one of the console's value types: int, float, double, bool or
// std::string.
template <class T>
T ParseStandard(std::string_view text) {
    if constexpr (std::is_same_v<T, bool>) {
        return ParseBool(text);
    } else if constexpr (std::is_same_v<T, int>) {
        return ParseInt(text);
    } else if constexpr (std::is_same_v<T, float>) {
        return ParseFloat(text);
    } else if constexpr (std::is_same_v<T, double>) {
        return ParseDouble(text);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return std::string(text);
    } else {
        static_assert(sizeof(T) == 0,
                      "the console converts text to int, float, double, bool "
                      "and std::string only");
    }
}

// The console's conversion of a typed value: booleans also take "0" and "1".
template <class T>
T ParseText(std::string_view text) {
    if constexpr (std::is_same_v<T, bool>) {
        return ParseBool(BoolAlias(text));
    } else {
        return ParseStandard<T>(text);
    }
}

}  // namespace console
