/*
 * Runs the argument library's parser for a program and turns its exceptions into exit codes and
 * plain text. An error's message goes through PlainUsageMessage, which knows the library's
 * phrasings by their text and rewords them with the helpers above it. A phrasing it does not know
 * comes out unchanged.
 */
#include "app/command_line.h"

#include <ostream>
#include <sstream>
#include <vector>

#include <CLI/CLI.hpp>

#ifndef RS_VERSION
#define RS_VERSION "unknown"
#endif

namespace app {
namespace {

bool StartsWith(const std::string& text, const std::string& start) {
    // Searching backwards from position 0 can match only at the start, so the rest of the text is
    // not scanned.
    return text.rfind(start, 0) == 0;
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// "--levels: 1 required INT:N missing" -> "--levels needs a value: N".
std::string MissingValue(const CLI::App& cli, const std::string& name) {
    // Null for a name the parser does not know; the sentence then ends without saying which value
    // is meant.
    const CLI::Option* option = cli.get_option_no_throw(name);
    std::string what;
    if (option != nullptr) {
        what =
            option->get_option_text().empty() ? option->get_type_name() : option->get_option_text();
    }
    return what.empty() ? name + " needs a value" : name + " needs a value: " + what;
}

// The options and words the library did not expect, each said for what it is.
std::string Unexpected(const std::string& list) {
    std::string sentence;
    // The list is split at white space, so "--bogus extra" becomes: there is no option --bogus;
    // "extra" is not expected here. A lone "-" counts as a word, not an option.
    for (const std::string& word : Words(list)) {
        if (!sentence.empty()) {
            sentence += "; ";
        }
        sentence += word.size() > 1 && word[0] == '-' ? "there is no option " + word
                                                      : "\"" + word + "\" is not expected here";
    }
    return sentence;
}

}  // namespace

const char* Version() {
    return RS_VERSION;
}

std::string PlainUsageMessage(const CLI::App& cli, const std::string& libraryMessage) {
    const std::string& m = libraryMessage;
    // "NAME: At Most 1 required but received 2": the option was given more than once.
    const std::string atMost = ": At Most 1 required but received ";
    if (const auto at = m.find(atMost); at != std::string::npos) {
        const std::string count = m.substr(at + atMost.size());
        return m.substr(0, at) + " is given " + count + " times; it is taken once";
    }
    // "NAME: 1 required TYPE missing": an option at the end of the line without its value.
    if (const auto at = m.find(": 1 required ");
        at != std::string::npos && m.ends_with(" missing")) {
        return MissingValue(cli, m.substr(0, at));
    }
    for (const char* lead : {"The following argument was not expected: ",
                             "The following arguments were not expected: "}) {
        if (StartsWith(m, lead)) {
            return Unexpected(m.substr(std::string(lead).size()));
        }
    }
    // "Could not convert: NAME = TEXT".
    if (StartsWith(m, "Could not convert: ")) {
        // 19 is the length of the lead just tested. "Could not convert: --n = x" becomes: --n: "x"
        // is not a value it takes. Without " = " the message falls through unchanged.
        const std::string rest = m.substr(19);
        const auto eq = rest.find(" = ");
        if (eq != std::string::npos) {
            return rest.substr(0, eq) + ": \"" + rest.substr(eq + 3) + "\" is not a value it takes";
        }
    }
    return m;
}

int ParseCommandLine(CLI::App& cli, const std::string& program, int argc, const char* const* argv,
                     std::ostream& out, std::ostream& err) {
    // Must come before the parse, or --version would be refused as an unknown option.
    cli.set_version_flag("--version", program + " (Rail shapes) " + Version(),
                         "Print the version and exit");
    try {
        // Help and version also arrive as exceptions. Their types derive from ParseError, so they
        // are caught ahead of it; the other way round, --help would end as a usage error with code
        // 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return 0;
    } catch (const CLI::CallForVersion& e) {
        out << e.what() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        err << program << ": " << PlainUsageMessage(cli, e.what())
            << "\nRun with --help for more information.\n";
        return 2;
    }
    // Negative, so that it cannot be mistaken for an exit code; callers test for 0 or more.
    return -1;
}

}  // namespace app
