/*
 * Turns a pointer release into a destination for the selected shapes. Execute decides whether the
 * release belongs to the game and casts it into the scene, Target compares the release's direction
 * with that of each neighbour of the shape's current joint, and SendTo records the move on the
 * shape entity. The two angle lists are working storage shared by successive shapes, so they have
 * to be emptied between them.
 */
#include "src/gameplay/shape_target_system.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/runtime/log.h"
#include "engine/ui/ui_pointer.h"
#include "generated/contexts.h"
#include "src/core/configs/audio_config.h"
#include "src/gameplay/audio_config_lookup.h"
#include "src/gameplay/game_started.h"
#include "src/gameplay/pointer_raycast.h"
#include "src/gameplay/rail_joint.h"
#include "src/gameplay/release_angle.h"
#include "src/gameplay/shape.h"
#include "src/gameplay/sound_request.h"
#include "src/gameplay/win_condition_system.h"

ShapeTargetSystem::ShapeTargetSystem(Contexts& contexts)
    : _context(&contexts),
      selectedShapeEntities(&contexts.game.GetGroup(GameMatcher::SelectedShape())),
      shapeSprites(&contexts.game.GetGroup(GameMatcher::ShapeSpriteName())),
      _audioConfig(Gameplay::LookUpAudioConfig("ShapeTargetSystem")) {}

void ShapeTargetSystem::Execute() {
    // The release of a gesture that began on the UI is the UI's, as its press was.
    if (!Gameplay::IsGameStarted(*_context) || !engine::Input::GetMouseButtonUp(0) ||
        !engine::UiPointer::SceneHearsPointer() || WinConditionSystem::finished) {
        return;
    }
    engine::RaycastHit hit;
    if (!Gameplay::CastPointer(hit)) {
        return;
    }
    selectedShapeEntities->GetEntities(selected_);
    for (GameEntity* shape : selected_) {
        Target(*shape, hit.point);
        // Each shape chooses among its own neighbours only.
        ClearLists();
    }
    selected_.clear();
}

void ShapeTargetSystem::Target(GameEntity& shape, const glm::vec3& releasePoint) {
    if (!shape.hasCurrentRailJoint() || !shape.hasTransform()) {
        return;
    }
    RailJoint* current = shape.currentRailJoint()->currentRailJoint;
    GameEntity* joint = current != nullptr ? current->entity() : nullptr;
    if (joint == nullptr || !joint->hasConnectedJoints()) {
        return;
    }
    const glm::vec3 at = shape.transform()->value->position();
    for (RailJoint* neighbour : joint->connectedJoints()->connectedJoints) {
        if (neighbour == nullptr) {
            continue;
        }
        // The angle is measured at the shape's own position, not at its joint's, between the way
        // to the neighbour and the way to the release point.
        const auto angle =
            Gameplay::ReleaseAngle(at, neighbour->transform().position(), releasePoint);
        if (!angle) {
            continue;  // no direction to compare
        }
        angleToJoints.push_back(*angle);
        angleRefsList.push_back({*angle, neighbour});
    }
    if (angleToJoints.empty()) {
        return;
    }
    const float smallest = *std::min_element(angleToJoints.begin(), angleToJoints.end());
    // The limit itself is refused: a smallest angle of 44.9 passes, 45 does not, and neither would
    // a NaN.
    if (!(smallest < MaxAngle)) {
        return;
    }
    // Every neighbour at exactly the smallest angle is applied in list order; the last stays.
    for (const angleRefs& record : angleRefsList) {
        // Exact float equality works here because smallest was copied from these same values. With
        // angles 30, 12 and 12, the second and third neighbours both reach SendTo and the target
        // ends as the third.
        if (record.angle == smallest) {
            SendTo(shape, *record.railRef);
        }
    }
}

// Relies on Target having checked the current joint, which is dereferenced here without a test.
// CurrentRailJoint is not changed, so a second call for a tied neighbour records the same previous
// joint again.
void ShapeTargetSystem::SendTo(GameEntity& shape, RailJoint& joint) {
    RailJoint* leaving = shape.currentRailJoint()->currentRailJoint;
    shape.ReplacePreviousRailJoint(leaving);
    if (GameEntity* left = leaving->entity()) {
        left->isTaken(false);
    }
    shape.ReplaceTargetLocation(&joint);
    shape.isTargetSet(true);

    const Shape* shapeTemplate =
        shape.hasShapeReference() ? shape.shapeReference()->shapeRef : nullptr;
    if (shapeTemplate != nullptr) {
        const std::string visual = shapeTemplate->shapeVisualName();
        // The group can be walked directly because the loop changes only the colour and the
        // coloured flag, not the ShapeSpriteName that decides membership.
        for (ecs::Entity* e : *shapeSprites) {
            auto* sprite = static_cast<GameEntity*>(e);
            if (sprite->isColoredSprite() && sprite->shapeSpriteName()->shapeName == visual) {
                engine::Log::Message("Clearing color");
                sprite->ReplaceShapeColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
                sprite->isColoredSprite(false);
            }
        }
    }
    Gameplay::RequestSound(*_context, 0.85f, 0.9f,
                           _audioConfig != nullptr ? _audioConfig->Go() : nullptr);
}
