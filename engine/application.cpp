/*
 * Keeps the quit request and the target frame rate as process-wide values; Quit() only raises a
 * flag that callers read through isQuitting().
 */
#include "engine/application.h"

namespace engine {
namespace {

bool g_quitting = false;
int g_targetFrameRate = -1;

}  // namespace

void Application::Quit() {
    g_quitting = true;
}
bool Application::isQuitting() {
    return g_quitting;
}
int Application::targetFrameRate() {
    return g_targetFrameRate;
}
void Application::targetFrameRate(int fps) {
    g_targetFrameRate = fps;
}

void Application::Reset() {
    g_quitting = false;
    g_targetFrameRate = -1;
}

}  // namespace engine
