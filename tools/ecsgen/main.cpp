// ecsgen: writes the typed entity layer from the component catalogue.
//
//   ecsgen --out DIR --types TYPES.json [--clang-format PROGRAM --style FILE] CONTEXT.json...
//
// The context files are given in the order of the Contexts holder's fields. Exit code 0 when the
// layer is up to date, 1 for a catalogue fault or a write failure, 2 for a usage error.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "catalogue.h"
#include "code_writer.h"
#include "output_files.h"

namespace {

constexpr const char* kUsage =
    "usage: ecsgen --out DIR --types TYPES.json [--clang-format PROGRAM --style FILE] "
    "CONTEXT.json...";

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out;
    std::filesystem::path types;
    ecsgen::Formatter formatter;
    std::vector<std::filesystem::path> contexts;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "ecsgen: " << arg << " needs a value\n" << kUsage << "\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--out") {
            out = value();
        } else if (arg == "--types") {
            types = value();
        } else if (arg == "--clang-format") {
            formatter.clangFormat = value();
        } else if (arg == "--style") {
            formatter.styleFile = value();
        } else if (arg.starts_with("--")) {
            std::cerr << "ecsgen: unknown option " << arg << "\n" << kUsage << "\n";
            return 2;
        } else {
            contexts.emplace_back(arg);
        }
    }
    if (out.empty() || types.empty() || contexts.empty() ||
        formatter.clangFormat.empty() != formatter.styleFile.empty()) {
        std::cerr << kUsage << "\n";
        return 2;
    }
    try {
        const ecsgen::Catalogue catalogue = ecsgen::LoadCatalogue(types, contexts);
        const auto report = ecsgen::WriteFiles(ecsgen::WriteLayer(catalogue), out, formatter);
        std::cout << "ecsgen: " << report.written << " files written, " << report.unchanged
                  << " unchanged\n";
    } catch (const ecsgen::CatalogueError& e) {
        std::cerr << "ecsgen: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "ecsgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
