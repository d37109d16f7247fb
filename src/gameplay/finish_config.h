#pragma once

#include "engine/scene/behaviour.h"

namespace engine {
class SceneObject;
}

// Settings of a finish slot, held by a small asset that finishes point at.
class FinishConfig : public engine::Behaviour {
public:
    // The particle effect spawned under a finish when its shape completes it.
    engine::SceneObject* particleSystemTemplate = nullptr;
};
