/*
 * Turns script text into a list of commands and stops at the first line it cannot accept. Load
 * reads a file or pipe into memory and hands it to Parse, which cuts it into lines and passes each
 * to ParseLine. ParseLine answers with an empty string for a good line or with a message, to which
 * Parse adds the file name and line number. Trim, StripComment and Split return views into the
 * caller's text, so that text has to outlive them, while a finished command owns its copy.
 */
#include "engine/input/input_script.h"

#include "engine/runtime/float_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

constexpr std::string_view kSpace = " \t\r\n";
// Both limits are inclusive: touch takes finger 1000 and refuses 1001.
constexpr int kMaxWait = 100000000;
constexpr int kMaxFinger = 1000;
// Read from a pipe or a device, a script could be endless: beyond this it is refused.
constexpr std::size_t kMaxScriptBytes = 16u * 1024u * 1024u;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) {
    const auto begin = s.find_first_not_of(kSpace);
    // For an all-blank view begin is npos, and substr would throw on it.
    if (begin == std::string_view::npos) {
        return {};
    }
    const auto end = s.find_last_not_of(kSpace);
    return s.substr(begin, end - begin + 1);
}

// Cuts at the first '#' even inside a word, so "press-on Door#2" looks for "Door".
std::string_view StripComment(std::string_view s) {
    const auto hash = s.find('#');
    return hash == std::string_view::npos ? s : s.substr(0, hash);
}

// A run of blanks counts as one separator, so no part is ever empty: " 360  640 " gives "360" and
// "640".
std::vector<std::string_view> Split(std::string_view s) {
    std::vector<std::string_view> parts;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto begin = s.find_first_not_of(kSpace, i);
        if (begin == std::string_view::npos) {
            break;
        }
        auto end = s.find_first_of(kSpace, begin);
        if (end == std::string_view::npos) {
            end = s.size();
        }
        parts.push_back(s.substr(begin, end - begin));
        i = end;
    }
    return parts;
}

bool ParseFloat(std::string_view s, float& out) {
    const auto result = FloatText::Read(s.data(), s.data() + s.size(), out);
    // The whole word must be used up, so "12px" is refused, and so is a word that reads as
    // infinity or NaN.
    return result.ec == std::errc() && result.ptr == s.data() + s.size() && std::isfinite(out);
}

// from_chars takes a minus but no plus, and reports overflow as an error. "3.5" stops at the dot
// and fails the end test. Callers check the range themselves.
bool ParseInt(std::string_view s, int& out) {
    const auto result = std::from_chars(s.data(), s.data() + s.size(), out);
    return result.ec == std::errc() && result.ptr == s.data() + s.size();
}

bool ParsePhase(std::string_view s, TouchPhase& out) {
    std::string lower(s);
    for (char& c : lower) {
        // tolower is undefined for negative values, which bytes beyond ASCII are where char is
        // signed.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (lower == "began") {
        out = TouchPhase::Began;
    } else if (lower == "moved") {
        out = TouchPhase::Moved;
    } else if (lower == "stationary") {
        out = TouchPhase::Stationary;
    } else if (lower == "ended") {
        out = TouchPhase::Ended;
    } else if (lower == "canceled" || lower == "cancelled") {
        out = TouchPhase::Canceled;
    } else {
        return false;
    }
    return true;
}

// A word of the script as it appears in a message: a few dozen characters at most, so a huge
// unknown word does not fill the terminal.
std::string Echo(std::string_view word) {
    constexpr std::size_t kMost = 40;
    if (word.size() <= kMost) {
        return std::string(word);
    }
    return std::string(word.substr(0, kMost)) + "... (" + std::to_string(word.size()) +
           " characters)";
}

// Empty when the line is good; otherwise what is wrong with it.
std::string ParseLine(std::string_view line, ScriptCommand& command, bool& isCommand) {
    // Cleared first, so a blank or comment line returns as good without adding a command.
    isCommand = false;
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == '#') {
        return {};
    }
    isCommand = true;
    auto wordEnd = trimmed.find_first_of(kSpace);
    const std::string_view word = trimmed.substr(0, wordEnd);
    // When the word is the whole line wordEnd is npos, and npos + 1 wraps to 0: without the test a
    // lone word would become its own argument.
    const std::string_view rest =
        wordEnd == std::string_view::npos ? std::string_view{} : trimmed.substr(wordEnd + 1);
    const std::string name = Echo(word);
    using Op = ScriptCommand::Op;

    // Reads the untrimmed line, since trimmed has lost its trailing blanks. Only blanks precede
    // the word, so find lands on the command itself, and 5 skips its four letters and one
    // separator: "type  a" types " a".
    if (word == "type") {
        // The text is everything after the one separating blank, '#', tabs and blanks at the
        // end included: only the line break goes.
        const std::size_t start = line.find("type") + 5;
        // A lone "type" has 4 characters and start is 5, where substr would throw.
        const std::string_view text =
            start <= line.size() ? line.substr(start) : std::string_view{};
        if (text.empty()) {
            return "type needs the text to type";
        }
        command.op = Op::Type;
        command.text.assign(text);
        return {};
    }

    // Two readings of the same text: args for commands with a fixed number of words, joined for
    // names that may hold blanks, such as "button New Game".
    const std::vector<std::string_view> args = Split(StripComment(rest));
    const std::string_view joined = Trim(StripComment(rest));
    if (word == "wait") {
        command.op = Op::Wait;
        // The count comes first because args[0] exists only when it passes.
        if (args.size() != 1 || !ParseInt(args[0], command.frames) || command.frames < 0 ||
            command.frames > kMaxWait) {
            return "wait needs one whole number of frames, 0 or more, as in \"wait 30\"";
        }
        return {};
    }
    if (word == "press" || word == "release") {
        command.op = word == "press" ? Op::Press : Op::Release;
        // The point is not compared with any screen size, so negative pixels are accepted.
        if (args.size() != 2 || !ParseFloat(args[0], command.position.x) ||
            !ParseFloat(args[1], command.position.y)) {
            return name + " needs two numbers, the pixel X and Y, as in \"" + name + " 360 640\"";
        }
        return {};
    }
    if (word == "press-on" || word == "release-on" || word == "button") {
        command.op = word == "press-on"     ? Op::PressOn
                     : word == "release-on" ? Op::ReleaseOn
                                            : Op::Button;
        // Also reached by "press-on # door", where the comment takes the whole argument.
        if (joined.empty()) {
            return name + " needs a name";
        }
        command.text.assign(joined);
        return {};
    }
    if (word == "key") {
        command.op = Op::Key;
        if (args.size() != 1) {
            return "key needs one key name, as in \"key backquote\"";
        }
        // None doubles as the answer for an unknown name, so a Key command that gets past this
        // holds a real key.
        command.key = KeyCodeFromName(args[0]);
        if (command.key == KeyCode::None) {
            return "unknown key \"" + Echo(args[0]) +
                   "\" (use 1, 2, 3, backquote, return, tab, up, down or a letter)";
        }
        return {};
    }
    if (word == "touch") {
        command.op = Op::Touch;
        command.finger = 0;
        // The fourth word is read only when there is one; with three the finger stays 0.
        if ((args.size() != 3 && args.size() != 4) || !ParsePhase(args[0], command.phase) ||
            !ParseFloat(args[1], command.position.x) || !ParseFloat(args[2], command.position.y) ||
            (args.size() == 4 && (!ParseInt(args[3], command.finger) || command.finger < 0 ||
                                  command.finger > kMaxFinger))) {
            return "touch needs a phase (began, moved, stationary, ended, canceled), two "
                   "numbers and, for another finger than 0, its number (0 to " +
                   std::to_string(kMaxFinger) + "), as in \"touch began 360 640 1\"";
        }
        return {};
    }
    if (word == "screenshot") {
        command.op = Op::Screenshot;
        if (joined.empty()) {
            return "screenshot needs a file name";
        }
        command.text.assign(joined);
        return {};
    }
    return "unknown command \"" + name +
           "\" (known: wait, press, release, press-on, release-on, key, type, button, touch, "
           "screenshot)";
}

}  // namespace

// On failure out keeps the commands of the lines before the bad one, so the result counts only
// when this returns true. error is written only on failure.
bool InputScript::Parse(std::string_view text, std::string_view fileName, InputScript& out,
                        std::string& error) {
    out.fileName.assign(fileName);
    out.commands.clear();
    // Editors that write UTF-8 with a byte-order mark put it before the first command.
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    int lineNumber = 0;
    std::size_t i = 0;
    // With "<=" the empty piece after a final line break, or an empty text, is still visited as a
    // line; the break at the end of the text is what leaves the loop.
    while (i <= text.size()) {
        auto end = text.find('\n', i);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(i, end - i);
        // Needed for `type`, which keeps its line end as it is and would otherwise type the '\r'.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++lineNumber;
        // A new command for each line, so no field carries over from the one before.
        ScriptCommand command;
        bool isCommand = false;
        const std::string problem = ParseLine(line, command, isCommand);
        if (!problem.empty()) {
            error = std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + problem;
            return false;
        }
        if (isCommand) {
            command.line = lineNumber;
            out.commands.push_back(std::move(command));
        }
        if (end == text.size()) {
            break;
        }
        i = end + 1;
    }
    return true;
}

// out is touched only by Parse, so a script that cannot be read leaves it as it was.
bool InputScript::Load(const std::filesystem::path& file, InputScript& out, std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // A missing file may set ec as well; it is let through to get the plainer message below.
    if (ec && ec != std::errc::no_such_file_or_directory) {
        // A loop of symbolic links, a folder on the way that may not be entered: say which.
        error = file.string() + ": cannot open the script (" + ec.message() + ")";
        return false;
    }
    if (!std::filesystem::exists(status)) {
        error = file.string() + ": no such script file";
        return false;
    }
    // A file, a pipe (`--script <(...)`, /dev/stdin) or a terminal: anything that reads as text.
    if (std::filesystem::is_directory(status)) {
        error = file.string() + ": not a script file (a folder)";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot read the script";
        return false;
    }
    std::string text;
    char buffer[65536];
    // The last read usually comes up short and fails the stream while still delivering bytes,
    // hence the gcount test. A 70000-byte file arrives as 65536 and then 4464; the read after that
    // yields 0 and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Tested after each piece, so an endless pipe is given up at most one buffer past the
        // limit. Exactly 16 MiB still passes.
        if (text.size() > kMaxScriptBytes) {
            error = file.string() + ": the script is longer than " +
                    std::to_string(kMaxScriptBytes / (1024u * 1024u)) +
                    " MiB; nothing of it is run";
            return false;
        }
    }
    // Reaching the end sets the fail bit too, so only the bad bit tells a read error from a normal
    // end.
    if (in.bad()) {
        error = file.string() + ": cannot read the script";
        return false;
    }
    return Parse(text, file.string(), out, error);
}

}  // namespace engine
