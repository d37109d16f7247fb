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
// here (one line says why). The one place that knows which backends exist.
std::unique_ptr<engine::Backend> MakeBackend(const Options& options, engine::Scene& scene,
                                             engine::InputScript script);

}  // namespace app
