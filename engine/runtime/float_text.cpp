/*
 * Writes a float as its shortest text and reads floats and doubles back, in one of two builds
 * picked by __cpp_lib_to_chars. With the macro defined, the calls go straight to the standard
 * library. Without it, Shortest lets snprintf propose texts and keeps those that strtof reads
 * back, and both Read overloads share a template that refuses what strtof would accept but
 * from_chars does not.
 */
#include "engine/runtime/float_text.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace engine {

#if defined(__cpp_lib_to_chars)

std::string FloatText::Shortest(float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::from_chars_result FloatText::Read(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value, std::chars_format::general);
}

std::from_chars_result FloatText::Read(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value, std::chars_format::general);
}

#else

namespace {

template <class Float>
std::from_chars_result ReadWithC(const char* first, const char* last, Float& value) {
    // Used for the checks alone: the conversion below starts from `first`, so it sees the minus
    // itself.
    const char* p = first;
    if (p != last && *p == '-') {
        ++p;
    }
    // from_chars takes neither space, nor '+', nor "0x" (it reads the "0" and stops).
    if (p == last || *p == ' ' || *p == '\t' || *p == '\n' || *p == '+') {
        return {first, std::errc::invalid_argument};
    }
    // strtof needs a terminating null, which [first, last) need not have; the copy also stops it
    // reading past `last`.
    std::string text(first, last);
    // "-0x1F" is cut to "-0", so the stop lands on the 'x'.
    if (p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        text.resize(static_cast<std::size_t>(p - first) + 1);
    }
    // strtof sets errno on a range error but does not clear it on success, so an old ERANGE would
    // be taken for this number's.
    errno = 0;
    char* end = nullptr;
    const Float read = sizeof(Float) == sizeof(float) ? std::strtof(text.c_str(), &end)
                                                      : std::strtod(text.c_str(), &end);
    if (end == text.c_str()) {
        return {first, std::errc::invalid_argument};
    }
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) {
        return {stop, std::errc::result_out_of_range};
    }
    value = read;
    return {stop, std::errc()};
}

bool ReadsBack(const char* text, float value) {
    return std::strtof(text, nullptr) == value;
}

}  // namespace

std::string FloatText::Shortest(float value) {
    std::array<char, 48> buffer{};
    std::string best;
    // The fewest significant digits that read back, then the fewest decimals in plain
    // notation; the plain form wins a tie, as with to_chars.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer.data(), buffer.size(), "%.*g", digits, static_cast<double>(value));
        if (ReadsBack(buffer.data(), value)) {
            best = buffer.data();
            break;
        }
    }
    for (int decimals = 0; decimals <= 9; ++decimals) {
        const int n = std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals,
                                    static_cast<double>(value));
        if (n > 0 && n < static_cast<int>(buffer.size()) && ReadsBack(buffer.data(), value)) {
            // 10000 gives "1e+04" and "10000", five characters each, and the plain form wins; for
            // 100000 the plain form is one longer, so "1e+05" stays.
            if (best.empty() || static_cast<std::size_t>(n) <= best.size()) {
                best = buffer.data();
            }
            break;
        }
    }
    // %g writes exponents as e+05; to_chars as e+05 too, so the forms agree.
    return best;
}

std::from_chars_result FloatText::Read(const char* first, const char* last, float& value) {
    return ReadWithC(first, last, value);
}

std::from_chars_result FloatText::Read(const char* first, const char* last, double& value) {
    return ReadWithC(first, last, value);
}

#endif

}  // namespace engine
