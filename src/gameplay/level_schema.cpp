/*
 * Turns an authored level into Game entities at run time. Init gathers the scene's free finishes,
 * resets the completion state held by WinConditionSystem, gives each gathered finish an entity and
 * then works through the joint entries, spawning a shape where an entry names a template. Shapes
 * leave here with the joint and speed components that ShapeMovementSystem reads, and joints with
 * the connections that RailDrawer draws. The finishes have to be gathered before the joints,
 * because a spawned shape looks through them for its rotation.
 */
#include "src/gameplay/level_schema.h"

#include <string>

#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "generated/contexts.h"
#include "src/core/extension/entity_link.h"
#include "src/gameplay/finish.h"
#include "src/gameplay/rail_joint.h"
#include "src/gameplay/shape.h"
#include "src/gameplay/shape_config.h"
#include "src/gameplay/win_condition_system.h"

namespace Core::GameLevels {

const std::string& LevelSchema::SceneObjectName() const {
    return sceneObject().name();
}

void LevelSchema::SceneObjectName(const std::string& value) {
    sceneObject().name(value);
}

void LevelSchema::Init(ecs::Entity* iEntity) {
    // Every active finish of the scene. One that belongs to a level on its way out (destroyed
    // this frame) or is linked already (another live level) would be linked twice: left out.
    for (Finish* finish : sceneObject().scene().FindObjectsOfType<Finish>()) {
        if (!finish->isActiveAndEnabled() || finish->sceneObject().isDestroyPending() ||
            Core::Extension::EntityLink::GetEntity(finish->sceneObject()) != nullptr) {
            continue;
        }
        finishObjs.push_back(finish);
    }

    BehAdvGameLevelCleanup::Init(iEntity);
    ::GameEntity* levelEntity = entity();
    levelEntity->isLevel(true);
    // The cast is to a reference, so an entity from a context other than Game throws std::bad_cast
    // here instead of yielding null.
    auto& context = dynamic_cast<::GameContext&>(levelEntity->context());

    // A fresh level: no victory pending, and no completions carried over from the level before
    // (a restart with completed shapes would otherwise start with a stale count).
    WinConditionSystem::finished = false;
    // LoseConditionSystem subtracts from this same static counter, so it has to start at 0 for
    // each level.
    WinConditionSystem::completeCount = 0;

    for (Finish* finish : finishObjs) {
        finish->Init(context.CreateEntity());
    }
    // A rejected entry adds nothing to railsEntity, so positions there can differ from those in
    // railJointParams: if entry 1 of three is left out, entry 2 ends up at index 1.
    for (std::size_t i = 0; i < railJointParams.size(); ++i) {
        AssembleJoint(railJointParams[i], i, context);
    }
    if (_AllPaticleSystemParent != nullptr) {
        for (int i = 0; i < _AllPaticleSystemParent->childCount(); ++i) {
            _partSystem.push_back(&_AllPaticleSystemParent->GetChild(i)->sceneObject());
        }
    }
    // Reached without a particle parent too; the component then gets whatever _partSystem already
    // holds, normally an empty list.
    levelEntity->ReplacePuffGo(_partSystem);
}

// A missing config gives 10, a speed of -3 gives 10 with a warning, and 0 is kept, which leaves a
// shape standing. It runs once per spawned shape, so the warning can repeat within a level.
float LevelSchema::ShapeSpeed() const {
    if (shapeConfig == nullptr) {
        return ShapeConfig::DefaultSpeed;
    }
    if (shapeConfig->speed < 0.0f) {
        // Backwards, a shape would run away from its target for ever.
        engine::Log::Warning("Level \"" + name() + "\": shape speed " +
                             std::to_string(shapeConfig->speed) + " is below 0; shapes travel at " +
                             std::to_string(ShapeConfig::DefaultSpeed) + " instead");
        return ShapeConfig::DefaultSpeed;
    }
    return shapeConfig->speed;
}

void LevelSchema::AssembleJoint(const RailJointParams& params, std::size_t index,
                                ::GameContext& context) {
    RailJoint* joint = params.railJointOriginal;
    if (joint == nullptr) {
        engine::Log::Error("Level \"" + name() + "\": joint entry " + std::to_string(index) +
                           " names no rail joint; it is left out");
        return;
    }
    // An entity link marks a joint as used, so the first entry that names a joint wins and later
    // ones are dropped whole, including their shape.
    if (Core::Extension::EntityLink::GetEntity(joint->sceneObject()) != nullptr) {
        engine::Log::Error("Level \"" + name() + "\": joint entry " + std::to_string(index) +
                           " names \"" + joint->name() +
                           "\" again (or a joint already in play); the entry is left out");
        return;
    }
    ::GameEntity* jointEntity = context.CreateEntity();
    // Must come before the finish reference is added below: RailJoint::Init is what looks up
    // finishRef from the joint's parents.
    joint->Init(jointEntity);
    jointEntity->AddRailJoint(joint);
    jointEntity->AddConnectedJoints(params.connectedJoints);
    if (params.isFinish) {
        jointEntity->isFinish(true);
        jointEntity->AddRailJointShapeReference(params.shapeRef);
        jointEntity->AddFinishReference(joint->finishRef);
    }
    if (params.shapeToSpawn != nullptr) {
        Shape* shapeTemplate = params.shapeToSpawn;
        // The copy stands at the joint's world position with the identity rotation (w comes first
        // in glm::quat) and becomes a child of the level.
        engine::SceneObject& copy = sceneObject().scene().Instantiate(
            shapeTemplate->sceneObject(), joint->transform().position(),
            glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &transform());
        Shape* shape = copy.GetBehaviour<Shape>();
        if (shape == nullptr) {
            engine::Log::Error("Level \"" + name() + "\": the shape template \"" +
                               shapeTemplate->name() + "\" spawned on joint \"" + joint->name() +
                               "\" lost its Shape when copied; no shape there");
            engine::Destroy(copy);
        } else {
            ::GameEntity* shapeEntity = context.CreateEntity();
            shape->Init(shapeEntity);
            shapeEntity->isShape(true);
            // All three joint components start at the spawn joint. ShapeMovementSystem reads the
            // previous joint without checking for it when it turns a shape back, so it must be
            // present from the start.
            shapeEntity->AddTargetLocation(joint);
            shapeEntity->AddPreviousRailJoint(joint);
            shapeEntity->AddCurrentRailJoint(joint);
            shapeEntity->AddShapeSpeed(ShapeSpeed());
            // The template, not the copy: a finish joint's shapeRef names a template as well, and
            // arrival compares the two pointers.
            shapeEntity->AddShapeReference(shapeTemplate);
            shapeEntity->AddFinishReference(shapeTemplate->finishRef);
            shapeEntity->AddShapeColor(shape->shapeColor);
            // Turned like its own slot, matched by name; the last match wins.
            if (Finish* own = shapeTemplate->finishRef) {
                for (Finish* finish : finishObjs) {
                    if (finish->name() == own->name()) {
                        copy.transform().rotation(finish->transform().rotation());
                    }
                }
            }
        }
    }
    if (params.shapeToSpawn != nullptr) {
        jointEntity->isTaken(true);
    }
    railsEntity.push_back(jointEntity);
}

}  // namespace Core::GameLevels
