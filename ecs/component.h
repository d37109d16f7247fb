#pragma once

#include <memory>

namespace ecs {

// A component is a plain record; the framework only needs to own and delete it.
struct IComponent {
    virtual ~IComponent() = default;
};

// What the framework knows about the record kept at one component index.
struct ComponentType {
    const char* fullName;                     // "Core.PlayerData.PlayerMoneyComponent"
    std::unique_ptr<IComponent> (*create)();  // a fresh instance of the record
};

}  // namespace ecs
