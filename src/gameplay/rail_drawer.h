#pragma once

#include "engine/scene/behaviour.h"

namespace engine {
class LineRenderer;
}
class RailJoint;

// Draws the rails that leave one joint, once, when its object starts: one copy of
// `lineTemplate` per outgoing connection, from the joint to the connected joint. The segments
// do not follow later movement.
class RailDrawer : public engine::Behaviour {
public:
    engine::LineRenderer* lineTemplate = nullptr;
    // Found at start: the nearest RailJoint on this object or an ancestor.
    RailJoint* joint = nullptr;

    // The lines drawn so far.
    int lineCount() const { return lineCount_; }

protected:
    void Start() override;

private:
    int lineCount_ = 0;
};
