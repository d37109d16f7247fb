/*
 * Ties what was read from the loaded level to the shape entities now alive on it. Follow has to
 * run first in a frame: it fills the reading, the shapes and their templates, and the other
 * methods only look things up in them. Entry i means the same shape in every per-shape list, and a
 * joint is named by its place in the reading. The reading is kept between calls, so following an
 * unchanged level costs only the lookup.
 */
#include "src/play/live_level.h"

#include <algorithm>

#include "engine/runtime/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "generated/contexts.h"
#include "src/gameplay/level_schema.h"
#include "src/gameplay/rail_joint.h"
#include "src/gameplay/shape.h"

namespace Core::Play {

using Core::GameLevels::LevelGraph;
using Core::GameLevels::LevelSchema;

bool LiveLevel::Follow(Contexts& contexts) {
    rebuilt_ = false;
    LevelSchema* schema = nullptr;
    GameEntity* levelEntity = nullptr;
    for (ecs::Entity* e : contexts.game.GetGroup(GameMatcher::Level())) {
        auto* level = static_cast<GameEntity*>(e);
        if (level->hasTransform() && level->transform()->value != nullptr) {
            schema = level->transform()->value->sceneObject().GetBehaviour<LevelSchema>();
            levelEntity = level;
            break;
        }
    }
    // Forgetting the level here makes the next one found count as rebuilt, even if its schema has
    // the same address.
    if (schema == nullptr) {
        level_ = nullptr;
        creation_ = -1;
        shapes_.clear();
        return false;
    }
    const int creation = levelEntity->creationIndex();
    // The address alone is not enough, since a new schema can be placed where a destroyed one was;
    // the creation index tells them apart.
    if (schema == level_ && creation == creation_) {
        // A level that failed to read also ends here, with no shapes, so it stays unfollowed
        // without a second warning.
        return !shapes_.empty();
    }
    // Stored before the read, so that a failure is not tried and logged again every frame.
    level_ = schema;
    creation_ = creation;
    rebuilt_ = true;
    shapes_.clear();
    shapeTemplates_.clear();
    std::string fault;
    if (!Core::GameLevels::ReadLevel(*schema, reading_, fault)) {
        engine::Log::Warning("play: the level \"" + schema->name() + "\" cannot be followed (" +
                             fault + "); its moves are not counted");
        return false;
    }
    // The live shapes, each with its template: the solver tells shapes of one template apart
    // only by where they stand.
    for (ecs::Entity* e : contexts.game.GetGroup(GameMatcher::Shape())) {
        auto* shape = static_cast<GameEntity*>(e);
        const auto* reference = shape->shapeReference();
        if (reference == nullptr || !shape->hasCurrentRailJoint()) {
            continue;
        }
        const auto kind =
            std::find(reading_.templates.begin(), reading_.templates.end(), reference->shapeRef);
        // A shape whose template is not in the reading has no index the solver could use, so it is
        // left out of both lists.
        if (kind == reading_.templates.end()) {
            continue;
        }
        shapes_.push_back(shape);
        shapeTemplates_.push_back(static_cast<int>(kind - reading_.templates.begin()));
    }
    return !shapes_.empty();
}

int LiveLevel::JointIndex(const RailJoint* joint) const {
    const auto at = std::find(reading_.joints.begin(), reading_.joints.end(), joint);
    return at == reading_.joints.end() ? -1 : static_cast<int>(at - reading_.joints.begin());
}

GameEntity* LiveLevel::JointEntity(int joint) const {
    if (joint < 0 || joint >= static_cast<int>(reading_.joints.size())) {
        return nullptr;
    }
    return reading_.joints[static_cast<std::size_t>(joint)]->entity();
}

bool LiveLevel::Joints(std::vector<int>& joints) const {
    // On false the list is only partly written: with shapes on joint 4, on an unknown joint and on
    // joint 7, it holds 4, -1 and whatever the third entry was before.
    joints.resize(shapes_.size());
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
        const auto* current = shapes_[i]->currentRailJoint();
        joints[i] = current != nullptr ? JointIndex(current->currentRailJoint) : -1;
        if (joints[i] < 0) {
            return false;
        }
    }
    return true;
}

bool LiveLevel::Board(LevelGraph& graph) const {
    std::vector<int> joints;
    if (!Joints(joints)) {
        return false;
    }
    // Joints and rails stay as read and only the shapes are replaced. When Joints fails, the
    // caller's graph has not been touched.
    graph = reading_.graph;
    graph.shapes.clear();
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
        graph.shapes.push_back({shapeTemplates_[i], joints[i]});
    }
    return true;
}

}  // namespace Core::Play
