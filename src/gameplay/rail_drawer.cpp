/*
 * Draws a joint's outgoing rails from the connections stored on the joint's entity, not from the
 * authored list on the RailJoint. Each failed precondition logs a warning and leaves lineCount at
 * 0.
 */
#include "src/gameplay/rail_drawer.h"

#include <string>

#include "engine/render/line_renderer.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "generated/contexts.h"
#include "src/gameplay/rail_joint.h"

void RailDrawer::Start() {
    joint = sceneObject().GetBehaviourInParent<RailJoint>();
    if (joint == nullptr) {
        engine::Log::Warning("RailDrawer on \"" + name() +
                             "\" has no rail joint on its object or above; no rails drawn");
        return;
    }
    ::GameEntity* entity = joint->entity();
    // LevelSchema::AssembleJoint adds the connections, so the level's Init has to run before this
    // Start.
    if (entity == nullptr || !entity->hasConnectedJoints()) {
        engine::Log::Warning("RailDrawer on \"" + name() + "\": joint \"" + joint->name() +
                             "\" is not listed in its level; no rails drawn");
        return;
    }
    if (lineTemplate == nullptr) {
        engine::Log::Warning("RailDrawer on \"" + name() +
                             "\" has no line template; no rails drawn");
        return;
    }
    const glm::vec3 from = joint->transform().position();
    // The count is read again at every step: the list is the level's own and may be replaced.
    for (std::size_t i = 0; i < entity->connectedJoints()->connectedJoints.size(); ++i) {
        RailJoint* to = entity->connectedJoints()->connectedJoints[i];
        if (to == nullptr) {
            continue;
        }
        engine::SceneObject& copy =
            sceneObject().scene().Instantiate(lineTemplate->sceneObject(), &transform());
        auto* line = copy.GetBehaviour<engine::LineRenderer>();
        if (line == nullptr) {
            continue;
        }
        // Indexes 0 and 1 are written below, so a shorter template is grown to two points; a
        // longer one keeps its count.
        if (line->positionCount() < 2) {
            line->positionCount(2);
        }
        // Both ends are world positions; read as local ones, they would be shifted by the
        // transform of the copy.
        line->useWorldSpace = true;
        line->SetPosition(0, from);
        line->SetPosition(1, to->transform().position());
        ++lineCount_;
    }
}
