#pragma once

namespace ecs {
class Entity;
}
namespace engine {
class SceneObject;
}

namespace Core::Extension {

// The link between a scene object and its entity. A linked entity is retained by the link, so
// the entity object stays valid (though perhaps destroyed) for as long as the link stands. A
// scene object has at most one link.
struct EntityLink {
    // Throws std::logic_error when the object is linked already.
    static void Link(engine::SceneObject& sceneObject, ecs::Entity& entity);
    // Releases the entity; nothing happens for an object without a link.
    static void Unlink(engine::SceneObject& sceneObject);
    // The linked entity, or null.
    static ecs::Entity* GetEntity(const engine::SceneObject& sceneObject);
};

}  // namespace Core::Extension
