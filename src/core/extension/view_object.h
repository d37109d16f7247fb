#pragma once

namespace ecs {
class Entity;
}

namespace Core::Extension {

// A scene object's face toward the entity model: it is handed a freshly created entity and
// follows it from then on.
class IViewObject {
public:
    virtual void Init(ecs::Entity* iEntity) = 0;
    virtual void OnDestroyEntity(ecs::Entity* iEntity) = 0;

protected:
    ~IViewObject() = default;
};

}  // namespace Core::Extension
