#include <iostream>

#include "app/options.h"
#include "app/run.h"

int main(int argc, char** argv) {
    app::Options options;
    const int parsed = app::ParseOptions(argc, argv, options, std::cout, std::cerr);
    if (parsed >= 0)
        return parsed;
    return app::Run(options);
}
