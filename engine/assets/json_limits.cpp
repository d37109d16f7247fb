#include "engine/assets/json_limits.h"

#include <cstring>

namespace engine {
namespace {

// "[json.exception.parse_error.101] parse error at line 3, column 5: ..." reads better without
// its bracketed id.
std::string WithoutId(const char* what) {
    std::string text = what;
    if (auto close = text.find("] ");
        text.starts_with("[json.exception.") && close != std::string::npos) {
        text = text.substr(close + 2);
    }
    return text;
}

// A first reading that builds nothing: it counts the nesting as it goes and stops at the first
// level past the limit, and it meets every error the library can find (syntax, numbers beyond
// the double range, text after the value), so the second reading that builds the value only
// runs on a text known to be good. Both readings are linear in the length of the text.
class Check final : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool key(string_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        error = WithoutId(e.what());
        return false;
    }

    std::string error;

private:
    bool Enter() {
        if (++depth_ > kMaxJsonDepth) {
            error = "it is nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            return false;
        }
        return true;
    }
    bool Leave() {
        --depth_;
        return true;
    }

    int depth_ = 0;
};

}  // namespace

std::optional<nlohmann::json> ParseJsonWithinLimits(std::string_view text, std::string& error) {
    // The reader would take a NUL byte for the end of the text and accept whatever came before
    // it, so a file cut short by one would load without a word and lose its tail on the next
    // save.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        error = "it holds a NUL byte at byte " + std::to_string(nul + 1);
        return std::nullopt;
    }
    Check check;
    bool good = false;
    try {
        good = nlohmann::json::sax_parse(text, &check);
    } catch (const nlohmann::json::exception& e) {
        check.error = WithoutId(e.what());
    }
    if (!good) {
        error = check.error.empty() ? "it is not valid JSON" : check.error;
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = WithoutId(e.what());
        return std::nullopt;
    }
}

}  // namespace engine
