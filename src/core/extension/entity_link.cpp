/*
 * Keeps one table from scene object identity numbers to entities. Link retains the entity with the
 * scene object as owner, and Unlink releases it with the same owner, so every retain has its
 * matching release.
 */
#include "src/core/extension/entity_link.h"

#include <stdexcept>
#include <string>
#include <unordered_map>

#include "ecs/entity.h"
#include "engine/scene/scene_object.h"

namespace Core::Extension {
namespace {

// Keyed by the object's identity number, which is never reused while the program runs.
std::unordered_map<int, ecs::Entity*>& links() {
    static std::unordered_map<int, ecs::Entity*> table;
    return table;
}

}  // namespace

void EntityLink::Link(engine::SceneObject& sceneObject, ecs::Entity& entity) {
    // try_emplace leaves an existing row as it was, so a refused Link neither replaces the entity
    // nor retains the new one.
    auto [it, inserted] = links().try_emplace(sceneObject.GetInstanceID(), &entity);
    if (!inserted) {
        throw std::logic_error("scene object \"" + sceneObject.name() +
                               "\" is linked to an entity already");
    }
    entity.Retain(&sceneObject);
}

void EntityLink::Unlink(engine::SceneObject& sceneObject) {
    auto it = links().find(sceneObject.GetInstanceID());
    if (it == links().end()) {
        return;
    }
    // Copied out first, since erase invalidates the iterator.
    ecs::Entity* entity = it->second;
    links().erase(it);
    entity->Release(&sceneObject);
}

ecs::Entity* EntityLink::GetEntity(const engine::SceneObject& sceneObject) {
    auto it = links().find(sceneObject.GetInstanceID());
    return it == links().end() ? nullptr : it->second;
}

}  // namespace Core::Extension
