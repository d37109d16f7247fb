#include "src/diagnostics/game_tools.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace {

// Below this length a direction counts as none (the engine's normalisation treats it as zero).
constexpr float kMinDirectionLength = 1e-5f;

}  // namespace

bool GameTools::IsInRange(const glm::vec3& source, const glm::vec3& target, float range) {
    float sqrDistance = 0.0f;
    return IsInRange(source, target, range, sqrDistance);
}

bool GameTools::IsInRange(const glm::vec3& source, const glm::vec3& target, float range,
                          float& sqrDistance) {
    const glm::vec3 delta = target - source;
    sqrDistance = glm::dot(delta, delta);
    return sqrDistance <= range * range;
}

glm::vec3 GameTools::GetOffsetPosition(const glm::vec3& sourcePosition,
                                       const glm::vec3& targetPosition, float offset) {
    const glm::vec3 delta = targetPosition - sourcePosition;
    const float distance = glm::length(delta);
    if (!(distance > kMinDirectionLength)) {
        return sourcePosition;
    }
    return sourcePosition + delta / distance * (distance - offset);
}

glm::quat GameTools::LookAtTarget(const glm::vec3& sourcePosition,
                                  const glm::vec3& targetPosition) {
    glm::vec3 forward = sourcePosition - targetPosition;
    forward.y = 0.0f;
    const float length = glm::length(forward);
    if (!(length > kMinDirectionLength)) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    // Left-handed look rotation: +Z maps to forward and +Y to world up.
    const glm::vec3 z = forward / length;
    const glm::vec3 x = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), z));
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

int GameTools::GetLayerIndexFromLayerMask(std::int32_t layerMask) {
    if (layerMask <= 0) {
        return 0;
    }
    // The mask goes through a float first and the logarithm ends as a float: a mask just below a
    // large power of two therefore rounds up to that power's index.
    const float mask = static_cast<float>(layerMask);
    const float index = static_cast<float>(std::log(static_cast<double>(mask)) / std::log(2.0));
    return static_cast<int>(std::floor(index));
}

glm::vec3 GameTools::QuadraticBezierCurvePoint(const glm::vec3& p0, const glm::vec3& p1,
                                               const glm::vec3& p2, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    return u * u * p0 + 2.0f * t * u * p1 + t * t * p2;
}

void GameTools::QuadraticBezierCurve(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                     int numPoints, std::vector<glm::vec3>& points) {
    const int segments = std::max(4, numPoints);
    points.resize(static_cast<std::size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        points[static_cast<std::size_t>(i)] =
            QuadraticBezierCurvePoint(p0, p1, p2, static_cast<float>(i) / segments);
    }
}
