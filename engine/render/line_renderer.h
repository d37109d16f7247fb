#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/color.h"
#include "engine/render/live_list.h"
#include "engine/scene/behaviour.h"

namespace engine {

// A polyline of flat colour and constant width (world units). With `useWorldSpace` the points
// are world positions; otherwise they are local to the object and follow its transform.
// Plain data: the backend draws the segments between consecutive points.
//
// File fields: "positions" (list of [x, y, z], default two points at the origin), "width",
// "color", "useWorldSpace".
class LineRenderer : public Behaviour, public LiveList<LineRenderer> {
public:
    std::vector<glm::vec3> positions{glm::vec3(0.0f), glm::vec3(0.0f)};
    float width = 0.1f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows with points at the origin, or drops points from the end; a negative count is 0.
    void positionCount(int count);
    // An index outside [0, positionCount) changes nothing and writes a warning to the log.
    void SetPosition(int index, const glm::vec3& position);
    // The origin for an index outside [0, positionCount).
    glm::vec3 GetPosition(int index) const;
};

}  // namespace engine
