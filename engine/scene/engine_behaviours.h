#pragma once

#include "engine/scene/behaviour_registry.h"

namespace engine {

// Registers the engine's own behaviours: Camera, SphereCollider, BoxCollider, RectTransform,
// MeshRenderer, LineRenderer, SpriteRenderer, ParticleSystem, Animator.
void RegisterEngineBehaviours(BehaviourRegistry& registry);

}  // namespace engine
