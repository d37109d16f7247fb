/*
 * Keeps point access inside the list: a bad write is logged and dropped, a bad read gives the
 * origin.
 */
#include "engine/render/line_renderer.h"

#include <string>

#include "engine/runtime/log.h"

namespace engine {

void LineRenderer::positionCount(int count) {
    // Negative counts are caught before the cast, which would turn -1 into a huge size.
    positions.resize(count < 0 ? 0u : static_cast<std::size_t>(count), glm::vec3(0.0f));
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    // Tested while still signed, for the same reason.
    if (index < 0 || index >= positionCount()) {
        Log::Warning("LineRenderer on \"" + name() + "\": point " + std::to_string(index) +
                     " is outside its " + std::to_string(positionCount()) +
                     " points; the line is left as it was");
        return;
    }
    positions[static_cast<std::size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        return glm::vec3(0.0f);
    }
    return positions[static_cast<std::size_t>(index)];
}

}  // namespace engine
