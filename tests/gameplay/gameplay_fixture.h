/*
 * Gives gameplay tests a level built by hand in place of a loaded one. Tests add joints, finishes
 * and templates, link them with Connect, Spawn and MakeFinish, which edit the schema's parameter
 * records, and call Assemble last to pass them all to Init. The resource root, behaviour registry,
 * current scene and win counters are global, so the constructor sets them for each test.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "engine/assets/resources.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/engine_behaviours.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "generated/contexts.h"
#include "src/gameplay/finish.h"
#include "src/gameplay/level_schema.h"
#include "src/gameplay/rail_joint.h"
#include "src/gameplay/register_behaviours.h"
#include "src/gameplay/shape.h"
#include "src/gameplay/win_condition_system.h"

// A scene, the contexts and a small level builder: joints at positions, shape templates, finish
// slots and their connections, assembled through the level schema as a loaded level would be.
class GameplayFixture : public ::testing::Test {
protected:
    GameplayFixture() {
        engine::Resources::SetRoot(RS_SOURCE_ASSETS_DIR);
        engine::RegisterEngineBehaviours(engine::BehaviourRegistry::instance());
        RegisterGameplayBehaviours(engine::BehaviourRegistry::instance());
        engine::Scene::SetCurrent(&scene);
        // These are static, so a win in an earlier test would otherwise carry over.
        WinConditionSystem::completeCount = 0;
        WinConditionSystem::finished = false;
        level = &scene.CreateObject("Level").AddBehaviour<Core::GameLevels::LevelSchema>();
        templates = &scene.CreateObject("Templates", &level->transform());
        // Switched off before any template is put under it, so the templates serve as sources for
        // spawning and not as active shapes.
        templates->SetActive(false);
    }
    ~GameplayFixture() override {
        // Entities go before the scene because their components can point at its behaviours, as
        // shapeRef does. The current scene is unset last, just before the scene member itself is
        // destroyed.
        contexts.Reset();
        scene.Clear();
        engine::Scene::SetCurrent(nullptr);
    }

    RailJoint& AddJoint(const std::string& name, glm::vec3 position, Finish* under = nullptr) {
        engine::Transform* parent = under != nullptr ? &under->transform() : &level->transform();
        engine::SceneObject& object = scene.CreateObject(name, parent);
        object.transform().position(position);
        RailJoint& joint = object.AddBehaviour<RailJoint>();
        Core::GameLevels::LevelSchema::RailJointParams params;
        params.railJointOriginal = &joint;
        // This record is what makes the joint part of the level; Params later finds it by the
        // joint's address.
        level->railJointParams.push_back(params);
        return joint;
    }

    // Adds no parameter record: a finish is tied in through joints placed under it and through a
    // template's finishRef.
    Finish& AddFinish(const std::string& name, glm::vec3 position) {
        engine::SceneObject& object = scene.CreateObject(name, &level->transform());
        object.transform().position(position);
        return object.AddBehaviour<Finish>();
    }

    Shape& AddShapeTemplate(const std::string& name, Finish* finish,
                            const std::string& visual = "sprites/cube.png") {
        Shape& shape = scene.CreateObject(name, &templates->transform()).AddBehaviour<Shape>();
        shape.finishRef = finish;
        shape.shapeVisual = visual;
        return shape;
    }

    // Throws for a joint that AddJoint did not list. The reference points into a vector, so do not
    // keep it across another AddJoint.
    Core::GameLevels::LevelSchema::RailJointParams& Params(const RailJoint& joint) {
        for (auto& p : level->railJointParams) {
            if (p.railJointOriginal == &joint) {
                return p;
            }
        }
        throw std::logic_error("joint not listed");
    }

    // Links one way only; a connection in both directions takes a second call with the joints
    // swapped.
    void Connect(RailJoint& from, RailJoint& to) { Params(from).connectedJoints.push_back(&to); }
    void Spawn(RailJoint& on, Shape& shapeTemplate) { Params(on).shapeToSpawn = &shapeTemplate; }
    // The joint refers to the template, not to a shape spawned from it.
    void MakeFinish(RailJoint& joint, Shape& belongs) {
        Params(joint).isFinish = true;
        Params(joint).shapeRef = &belongs;
    }

    GameEntity* Assemble() {
        GameEntity* e = contexts.game.CreateEntity();
        level->Init(e);
        return e;
    }

    // The entity of the shape spawned from `shapeTemplate` (the first one).
    GameEntity* ShapeEntity(const Shape& shapeTemplate) {
        for (auto* e : contexts.game.GetGroup(GameMatcher::Shape())) {
            auto* g = static_cast<GameEntity*>(e);
            if (g->shapeReference()->shapeRef == &shapeTemplate) {
                return g;
            }
        }
        return nullptr;
    }

    engine::Scene scene;
    Contexts contexts;
    // Both objects belong to the scene, so these pointers are not to be used once it has been
    // cleared.
    Core::GameLevels::LevelSchema* level = nullptr;
    engine::SceneObject* templates = nullptr;
};
