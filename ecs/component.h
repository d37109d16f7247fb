#pragma once

#include <memory>

#include "ecs/detail/block_pool.h"

namespace ecs {

// A component is a plain record; the framework only needs to own and delete it. Instances live
// in the block pool, so that the instances of one kind lie side by side.
struct IComponent {
    virtual ~IComponent() = default;
    ECS_BLOCK_POOLED_ALLOCATION
};

// What the framework knows about the record kept at one component index.
struct ComponentType {
    const char* fullName;                     // "Core.PlayerData.PlayerMoneyComponent"
    std::unique_ptr<IComponent> (*create)();  // a fresh instance of the record
};

}  // namespace ecs
