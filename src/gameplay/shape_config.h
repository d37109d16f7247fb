#pragma once

#include "engine/scene/behaviour.h"

// Shape settings of a level, held by a small asset that level schemas point at
// ({"asset": "configs/shape_config.json"} naming the object that carries it).
class ShapeConfig : public engine::Behaviour {
public:
    static constexpr float DefaultSpeed = 10.0f;

    // Travel speed in world units per second, copied into each shape's ShapeSpeed.
    float speed = DefaultSpeed;
};
