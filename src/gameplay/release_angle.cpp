/*
 * Measures how far a release direction strays from the direction to a joint.
 */
#include "src/gameplay/release_angle.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace Gameplay {

std::optional<float> ReleaseAngle(const glm::vec3& shape, const glm::vec3& joint,
                                  const glm::vec3& release) {
    // Both vectors point toward the shape, which leaves the angle unchanged: (-1,0,0) and
    // (-1,-1,0) give atan2(1, 1), or 45 degrees.
    const glm::dvec3 u = glm::dvec3(shape) - glm::dvec3(joint);
    const glm::dvec3 v = glm::dvec3(shape) - glm::dvec3(release);
    if (glm::dot(u, u) == 0.0 || glm::dot(v, v) == 0.0) {
        return std::nullopt;
    }
    const double radians = std::atan2(glm::length(glm::cross(u, v)), glm::dot(u, v));
    return static_cast<float>(radians * (180.0 / 3.14159265358979323846));
}

}  // namespace Gameplay
