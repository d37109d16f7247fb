/*
 * Carries travelling shapes along the rails while the game is started. Each frame, Execute takes a
 * snapshot of the shapes with TargetSet and Move advances each one; a shape that reaches its
 * target goes to Arrive, which settles it or sends it back. Completed is cleared on every
 * travelling frame and set again on arrival at the right finish, where ColourSprites also lights
 * up the matching showcase sprites. LoseConditionSystem reacts to the clearing.
 */
#include "src/gameplay/shape_movement_system.h"

#include <glm/geometric.hpp>

#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "generated/contexts.h"
#include "src/core/configs/audio_config.h"
#include "src/gameplay/audio_config_lookup.h"
#include "src/gameplay/finish.h"
#include "src/gameplay/game_started.h"
#include "src/gameplay/rail_joint.h"
#include "src/gameplay/shape.h"
#include "src/gameplay/sound_request.h"

ShapeMovementSystem::ShapeMovementSystem(Contexts& contexts)
    : _context(&contexts),
      shapeEntities(&contexts.game.GetGroup(GameMatcher::TargetSet())),
      shapeSprites(&contexts.game.GetGroup(GameMatcher::ShapeSpriteName())),
      _audioConfig(Gameplay::LookUpAudioConfig("ShapeMovementSystem")) {}

void ShapeMovementSystem::Execute() {
    if (!Gameplay::IsGameStarted(*_context)) {
        return;
    }
    const float deltaTime = engine::Time::deltaTime();
    // A snapshot: settling takes shapes out of the group while it is walked.
    shapeEntities->GetEntities(travelling_);
    for (GameEntity* shape : travelling_) {
        // The snapshot doesn't follow changes made while earlier shapes move, so both conditions
        // are checked again.
        if (shape->isEnabled() && shape->isTargetSet()) {
            Move(*shape, deltaTime);
        }
    }
    travelling_.clear();
}

namespace {

// The entity of a Finish behaviour, or null.
GameEntity* FinishEntity(const GameEntity& joint) {
    if (!joint.hasFinishReference() || joint.finishReference()->finishRef == nullptr) {
        return nullptr;
    }
    return joint.finishReference()->finishRef->GameEntity();
}

}  // namespace

void ShapeMovementSystem::Move(GameEntity& shape, float deltaTime) {
    if (!shape.hasTransform() || !shape.hasTargetLocation() || !shape.hasCurrentRailJoint()) {
        return;
    }
    // Leaving (or about to leave) a finish withdraws the completion, from the first frame on.
    RailJoint* current = shape.currentRailJoint()->currentRailJoint;
    // CurrentRailJoint changes only on settling, so it still names the joint the shape left
    // throughout the trip. The finish has an entity of its own, apart from the joint's, and both
    // it and the shape lose Completed.
    if (GameEntity* joint = current != nullptr ? current->entity() : nullptr) {
        if (joint->isFinish()) {
            if (GameEntity* finish = FinishEntity(*joint)) {
                finish->isCompleted(false);
            }
        }
    }
    shape.isCompleted(false);

    RailJoint* target = shape.targetLocation()->target;
    if (target == nullptr) {
        return;
    }
    engine::Transform& transform = *shape.transform()->value;
    const glm::vec3 to = target->transform().position();
    const glm::vec3 from = transform.position();
    const float step = (shape.hasShapeSpeed() ? shape.shapeSpeed()->speed : 0.0f) * deltaTime;
    const glm::vec3 offset = to - from;
    const float distance = glm::length(offset);
    // At speed 10 and a frame of 0.02 s the step is 0.2: from 5 units away the shape covers 0.04
    // of the offset, from 0.1 away it lands exactly on the target. The comparison also keeps a
    // distance of 0 out of the division.
    const glm::vec3 next = distance <= step ? to : from + offset * (step / distance);
    transform.position(next);

    const glm::vec3 left = next - to;
    // An exact test is enough, because the last step assigns the target position itself.
    if (glm::dot(left, left) != 0.0f) {
        return;
    }
    GameEntity* targetEntity = target->entity();
    if (targetEntity == nullptr) {
        // A rail to a joint the level does not list: nothing to stand on, so back it goes.
        engine::Log::Warning("Shape \"" + transform.sceneObject().name() + "\" reached joint \"" +
                             target->name() + "\", which its level does not list; it turns back");
        // TargetSet stays on, so the shape starts back on the next frame.
        shape.ReplaceTargetLocation(shape.previousRailJoint()->previousRailJoint);
        return;
    }
    Arrive(shape, *targetEntity);
}

void ShapeMovementSystem::Arrive(GameEntity& shape, GameEntity& target) {
    // Tested before the finish, so an occupied finish turns a shape back without the bad-finish
    // sound.
    if (target.isTaken()) {
        shape.ReplaceTargetLocation(shape.previousRailJoint()->previousRailJoint);
        return;
    }
    const Shape* own = shape.hasShapeReference() ? shape.shapeReference()->shapeRef : nullptr;
    const Shape* belongs = target.hasRailJointShapeReference()
                               ? target.railJointShapeReference()->railShapeRef
                               : nullptr;
    // Templates are compared by pointer. A finish with no shape of its own turns away every shape
    // that carries a template reference.
    if (target.isFinish() && belongs != own) {
        shape.ReplaceTargetLocation(shape.previousRailJoint()->previousRailJoint);
        Gameplay::RequestSound(*_context, 0.5f, 0.5f,
                               _audioConfig != nullptr ? _audioConfig->FinishBad() : nullptr);
        return;
    }
    shape.ReplaceCurrentRailJoint(target.railJoint()->selfRailRef);
    target.isTaken(true);
    // Takes the shape out of the travelling group, so later frames leave its position and its
    // Completed flag alone.
    shape.isTargetSet(false);
    if (!target.isFinish()) {
        return;
    }
    if (GameEntity* finish = FinishEntity(target)) {
        finish->isCompleted(true);
    }
    shape.isCompleted(true);
    ColourSprites(shape);
}

void ShapeMovementSystem::ColourSprites(GameEntity& shape) {
    const Shape* own = shape.hasShapeReference() ? shape.shapeReference()->shapeRef : nullptr;
    if (own == nullptr || !shape.hasShapeColor()) {
        return;
    }
    // Must equal the showcase sprite's object name, which ShapeSprite::Init stores:
    // "sprites/star.png" pairs with an object called "star".
    const std::string visual = own->shapeVisualName();
    const engine::Color color = shape.shapeColor()->colorValue;
    for (ecs::Entity* e : *shapeSprites) {
        auto* sprite = static_cast<GameEntity*>(e);
        // Every uncoloured sprite of that name is coloured, and the flag keeps later arrivals from
        // doing it again. The group depends on ShapeSpriteName, which isn't touched, so it can be
        // walked directly.
        if (!sprite->isColoredSprite() && sprite->shapeSpriteName()->shapeName == visual) {
            sprite->ReplaceShapeColor(color);
            sprite->isColoredSprite(true);
        }
    }
}
