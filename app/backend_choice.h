#pragma once

#include <memory>

#include "app/options.h"
#include "engine/input/input_script.h"
#include "engine/runtime/backend.h"

namespace engine {
class Scene;
}

namespace app {

// The backend the options ask for: a window unless --headless, headless when no window opens
// here (one line says why). The one place that knows which backends exist: this file for the
// desktop build, browser_backend_choice.cpp for the web build.
std::unique_ptr<engine::Backend> MakeBackend(const Options& options, engine::Scene& scene,
                                             engine::InputScript script);

// Opens the process-wide preferences store where this platform keeps it: the --prefs file or
// the default one on a desktop (in memory, with a warning, when there is no folder for it).
void OpenPreferences(const Options& options);

}  // namespace app
