#include <iostream>

#include "app/options.h"
#include "app/run.h"

int main(int argc, char** argv) {
    // Whatever escapes the run is a fault of the program, but it still ends in one clear line and
    // exit code 1 rather than an abort.
    try {
        app::Options options;
        const int parsed = app::ParseOptions(argc, argv, options, std::cout, std::cerr);
        if (parsed >= 0) {
            return parsed;
        }
        return app::Run(options);
    } catch (...) {
        app::SayUnexpectedFailure();
    }
    return app::kExitFailure;
}
