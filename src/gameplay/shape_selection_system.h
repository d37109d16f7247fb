#pragma once

#include "ecs/group.h"
#include "ecs/systems.h"

class Contexts;

// Press: the shape under the pointer becomes the selection; a press on any other collider
// clears it, a press on empty space keeps it.
class ShapeSelectionSystem final : public ecs::IExecuteSystem {
public:
    explicit ShapeSelectionSystem(Contexts& contexts);
    void Execute() override;

private:
    Contexts* _context;
    ecs::Group* shapeEntities;
};
