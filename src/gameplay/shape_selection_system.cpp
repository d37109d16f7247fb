/*
 * Turns a press into a selection by comparing the instance ID of the object hit with the hash code
 * stored on each shape.
 */
#include "src/gameplay/shape_selection_system.h"

#include "engine/input/input.h"
#include "engine/ui/ui_pointer.h"
#include "generated/contexts.h"
#include "src/gameplay/game_started.h"
#include "src/gameplay/pointer_raycast.h"

ShapeSelectionSystem::ShapeSelectionSystem(Contexts& contexts)
    : _context(&contexts), shapeEntities(&contexts.game.GetGroup(GameMatcher::Shape())) {}

void ShapeSelectionSystem::Execute() {
    // A press on the UI, or behind a menu, is not the level's.
    if (!Gameplay::IsGameStarted(*_context) || !engine::Input::GetMouseButtonDown(0) ||
        !engine::UiPointer::SceneHearsPointer()) {
        return;
    }
    engine::RaycastHit hit;
    if (!Gameplay::CastPointer(hit) || hit.sceneObject() == nullptr) {
        // Leaving before the loop is what keeps the selection on a press into empty space.
        return;
    }
    const int hash = hit.sceneObject()->GetInstanceID();
    for (ecs::Entity* e : *shapeEntities) {
        auto* shape = static_cast<GameEntity*>(e);
        // Written for every shape, so one pass both sets the new selection and clears the old.
        shape->isSelectedShape(shape->hasHashCode() && shape->hashCode()->value == hash);
    }
}
