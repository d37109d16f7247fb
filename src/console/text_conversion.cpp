/*
 * Converts words typed by a user into numbers and booleans, throwing ConversionError when the text
 * does not fit. The number parsers share one path: trim, drop a plus sign, parse, check that the
 * whole text was used, and only then check the range. ParseBool does not accept 0 or 1 itself; a
 * caller that wants them passes the word through BoolAlias first.
 */
#include "src/console/text_conversion.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/runtime/float_text.h"

namespace console {

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
constexpr const char* kBadFormat = "Input string was not in a correct format.";

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(kWhiteSpace);
    return text.substr(first, last - first + 1);
}

// from_chars takes no leading '+'; a sign is allowed only in front of a digit or a dot.
std::string_view DropPlusSign(std::string_view text) {
    // "+5" becomes "5", but "+-5" keeps its plus and is refused; without the sign test it would be
    // read as -5. A lone "+" is kept and refused too.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') {
        return text.substr(1);
    }
    return text;
}

template <class Float>
Float ParseFloating(std::string_view text, const char* overflowMessage) {
    const std::string_view digits = DropPlusSign(Trim(text));
    Float value{};
    const auto [end, error] =
        engine::FloatText::Read(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || end != digits.data() + digits.size() ||
        error == std::errc::invalid_argument) {
        throw ConversionError(kBadFormat);
    }
    // The range error covers both ends, and strtod tells them apart: as a float, "1e-50" comes
    // back far below 1 and yields 0, while "1e50" comes back huge and throws. The string copy
    // supplies the terminator strtod needs.
    if (error == std::errc::result_out_of_range) {
        // Underflow reads as zero; only a value too large to hold is an error.
        if (std::fabs(std::strtod(std::string(digits).c_str(), nullptr)) < 1.0) {
            return Float{0};
        }
        throw ConversionError(overflowMessage);
    }
    return value;
}

}  // namespace

int ParseInt(std::string_view text) {
    const std::string_view digits = DropPlusSign(Trim(text));
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character it cannot use, so "3.5" ends at the dot and is
    // refused instead of becoming 3. Testing this before the range makes "99999999999x" a format
    // error, not an overflow.
    if (digits.empty() || end != digits.data() + digits.size() ||
        error == std::errc::invalid_argument) {
        throw ConversionError(kBadFormat);
    }
    if (error == std::errc::result_out_of_range) {
        throw ConversionError("Value was either too large or too small for an Int32.");
    }
    return value;
}

float ParseFloat(std::string_view text) {
    return ParseFloating<float>(text, "Value was either too large or too small for a Single.");
}

double ParseDouble(std::string_view text) {
    return ParseFloating<double>(text, "Value was either too large or too small for a Double.");
}

bool ParseBool(std::string_view text) {
    const std::string_view word = Trim(text);
    // Only the word is lowered, and only A to Z, so the expected text must be given in lower case.
    auto equalsIgnoringCase = [word](std::string_view expected) {
        if (word.size() != expected.size()) {
            return false;
        }
        for (std::size_t i = 0; i < word.size(); ++i) {
            const char c = word[i];
            const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            if (lower != expected[i]) {
                return false;
            }
        }
        return true;
    };
    if (equalsIgnoringCase("true")) {
        return true;
    }
    if (equalsIgnoringCase("false")) {
        return false;
    }
    throw ConversionError("String '" + std::string(text) +
                          "' was not recognized as a valid Boolean.");
}

std::string_view BoolAlias(std::string_view text) {
    // Compares the text untrimmed, so " 1" passes through unchanged.
    if (text == "0") {
        return "false";
    }
    if (text == "1") {
        return "true";
    }
    return text;
}

}  // namespace console
