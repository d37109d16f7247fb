#pragma once

#include <string>
#include <vector>

#include "src/core/extension/beh_adv.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
class Finish;
class GameContext;
class RailJoint;
class Shape;
class ShapeConfig;
class SpriteStockpile;

namespace Core::GameLevels {

// The root of a level. Init turns the authored pieces into Game entities: one per finish, one
// per listed joint (in list order) and one per spawned shape.
class LevelSchema : public Core::Extension::BehAdvGameLevelCleanup {
public:
    // One joint of the level, as authored.
    struct RailJointParams {
        RailJoint* railJointOriginal = nullptr;
        Shape* shapeToSpawn = nullptr;  // a shape template spawned on this joint, or none
        bool isFinish = false;
        Shape* shapeRef = nullptr;  // on a finish joint: the template that belongs here
        std::vector<RailJoint*> connectedJoints;
    };

    ShapeConfig* shapeConfig = nullptr;
    std::vector<RailJointParams> railJointParams;
    std::vector<::GameEntity*> railsEntity;
    std::vector<Finish*> finishObjs;
    SpriteStockpile* spriteStockpile = nullptr;
    engine::Transform* _AllPaticleSystemParent = nullptr;
    std::vector<engine::SceneObject*> _partSystem;

    const std::string& SceneObjectName() const;
    void SceneObjectName(const std::string& value);

    // The level assembly.
    void Init(ecs::Entity* iEntity) override;

private:
    float ShapeSpeed() const;
    void AssembleJoint(const RailJointParams& params, std::size_t index, ::GameContext& context);
};

}  // namespace Core::GameLevels
