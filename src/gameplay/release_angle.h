#pragma once

#include <optional>

#include <glm/vec3.hpp>

namespace Gameplay {

// The unsigned angle in degrees (0 to 180) at `shape` between the direction to `joint` and the
// direction to `release`, as full 3D vectors. None when either direction has no length (the
// joint or the release point at the shape itself): such a joint has no direction to choose.
//
// Computed as atan2(|u x v|, u . v) in double precision: exact multiples of one direction give
// the very same angle (so ties stay ties), and a right-angled 45-degree case is exactly 45.
std::optional<float> ReleaseAngle(const glm::vec3& shape, const glm::vec3& joint,
                                  const glm::vec3& release);

}  // namespace Gameplay
