#pragma once

#include "engine/scene/collider.h"

namespace Gameplay {

// How far the pointer's ray reaches into the level.
inline constexpr float PointerRayLength = 5000.0f;

// Casts the main camera's ray through the pointer against the level's colliders. False when
// there is no camera or nothing is hit.
bool CastPointer(engine::RaycastHit& hit);

}  // namespace Gameplay
