#pragma once

#include <string>

#include "engine/render/color.h"
#include "src/core/extension/beh_adv.h"

class Finish;

// A playable shape: the behaviour of a shape template and of every copy spawned from it.
class Shape : public Core::Extension::BehAdvGameLevelCleanup {
public:
    // The finish of this shape; only its object name is used, to turn the shape like its slot.
    Finish* finishRef = nullptr;
    // A sprite asset path; its name pairs the shape with the showcase sprites.
    std::string shapeVisual;
    // The colour the showcase sprite takes while this shape is completed.
    engine::Color shapeColor{1.0f, 1.0f, 1.0f, 1.0f};

    // The name of `shapeVisual` ("sprites/star.png" gives "star").
    std::string shapeVisualName() const;
};
