#pragma once

#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace app {

// The version both programs print for --version.
const char* Version();

// Parses the arguments with `cli` the way every program of the game does: --help goes to `out`
// (exit 0), --version too, and a usage error becomes one plain sentence on `err`, named after
// `program`, with a hint to --help (exit 2). Returns -1 when the program should run.
int ParseCommandLine(CLI::App& cli, const std::string& program, int argc, const char* const* argv,
                     std::ostream& out, std::ostream& err);

// The argument library's message for a usage error as a plain sentence ("--levels needs a
// value: N", "--levels is given 2 times; it is taken once", "there is no option --bogus").
std::string PlainUsageMessage(const CLI::App& cli, const std::string& libraryMessage);

}  // namespace app
