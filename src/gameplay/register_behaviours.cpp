/*
 * Binds type and field names in scene and prefab files to the gameplay behaviours. Plain members
 * go through Field, while a level's joint entries, being nested objects, have their own reader and
 * copier. The reader reports failure as text and success as an empty string, and each level of
 * reading puts its position in front of the message. The copier maps every pointer of an entry, so
 * that a copied level can refer to its own pieces.
 */
#include "src/gameplay/register_behaviours.h"

#include <string>

#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/behaviour_registry.h"
#include "src/gameplay/finish.h"
#include "src/gameplay/finish_config.h"
#include "src/gameplay/level_schema.h"
#include "src/gameplay/rail_drawer.h"
#include "src/gameplay/rail_joint.h"
#include "src/gameplay/shape.h"
#include "src/gameplay/shape_config.h"
#include "src/gameplay/shape_sprite.h"
#include "src/gameplay/sprite_stockpile.h"

namespace {

using Core::GameLevels::LevelSchema;
using Params = LevelSchema::RailJointParams;

// One entry of "railJointParams": {"railJointOriginal": {"ref": id}, "shapeToSpawn": ... or null,
// "isFinish": bool, "shapeRef": ... or null, "connectedJoints": [{"ref": id}, ...]}.
std::string ReadParams(Params& params, const nlohmann::json& value,
                       engine::FieldReadContext& context) {
    if (!value.is_object()) {
        return "expected an object, got " + engine::detail::Describe(value);
    }
    // Checked before anything is read, so a misspelt key such as "isFinsh" is an error instead of
    // a silent default. A new member of RailJointParams needs its key here, a read below and a
    // line in CopyParamsList.
    for (const auto& [key, member] : value.items()) {
        if (key != "railJointOriginal" && key != "shapeToSpawn" && key != "isFinish" &&
            key != "shapeRef" && key != "connectedJoints") {
            return "unknown field \"" + key + "\"";
        }
        (void)member;
    }
    const auto joint = value.find("railJointOriginal");
    // The one required key; null counts as missing. The other four may be absent and then keep the
    // defaults of the struct.
    if (joint == value.end() || joint->is_null()) {
        return "\"railJointOriginal\" is missing: every entry names its joint";
    }
    std::string error = engine::detail::ReadReference(params.railJointOriginal, *joint, context);
    if (!error.empty()) {
        return "railJointOriginal: " + error;
    }
    if (const auto it = value.find("shapeToSpawn"); it != value.end()) {
        error = engine::detail::ReadReference(params.shapeToSpawn, *it, context);
        if (!error.empty()) {
            return "shapeToSpawn: " + error;
        }
    }
    if (const auto it = value.find("isFinish"); it != value.end()) {
        error = engine::detail::ReadValue(params.isFinish, *it);
        if (!error.empty()) {
            return "isFinish: " + error;
        }
    }
    if (const auto it = value.find("shapeRef"); it != value.end()) {
        error = engine::detail::ReadReference(params.shapeRef, *it, context);
        if (!error.empty()) {
            return "shapeRef: " + error;
        }
    }
    // Takes the whole list in one call, through the same function name as the single references
    // above.
    if (const auto it = value.find("connectedJoints"); it != value.end()) {
        error = engine::detail::ReadReference(params.connectedJoints, *it, context);
        if (!error.empty()) {
            return "connectedJoints: " + error;
        }
    }
    return {};
}

// Errors are nested from the outside in: a bad flag in the third element reads "entry 2: isFinish:
// ..." with the index counted from 0. Reading stops at the first error, with earlier entries
// filled and later ones still at their defaults.
std::string ReadParamsList(LevelSchema& schema, const nlohmann::json& value,
                           engine::FieldReadContext& context) {
    if (!value.is_array()) {
        return "expected a list of joint entries, got " + engine::detail::Describe(value);
    }
    // Sized once: the references are filled in later through pointers into these elements.
    schema.railJointParams.clear();
    // After the clear, each element is newly built, so a second read can't inherit values from the
    // first.
    schema.railJointParams.resize(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        std::string error = ReadParams(schema.railJointParams[i], value[i], context);
        if (!error.empty()) {
            return "entry " + std::to_string(i) + ": " + error;
        }
    }
    return {};
}

// Copies entry by entry instead of assigning the vector, because plain assignment would leave the
// copy's pointers aimed at the source's joints and shapes.
void CopyParamsList(const LevelSchema& from, LevelSchema& to, const engine::ReferenceRemap& remap) {
    using engine::detail::MapPointer;
    // Elements the target already had are reused, which works because every member is overwritten
    // below.
    to.railJointParams.resize(from.railJointParams.size());
    for (std::size_t i = 0; i < from.railJointParams.size(); ++i) {
        const Params& source = from.railJointParams[i];
        Params& target = to.railJointParams[i];
        target.railJointOriginal = MapPointer(source.railJointOriginal, remap);
        target.shapeToSpawn = MapPointer(source.shapeToSpawn, remap);
        target.isFinish = source.isFinish;
        target.shapeRef = MapPointer(source.shapeRef, remap);
        target.connectedJoints.resize(source.connectedJoints.size());
        for (std::size_t j = 0; j < source.connectedJoints.size(); ++j) {
            target.connectedJoints[j] = MapPointer(source.connectedJoints[j], remap);
        }
    }
}

}  // namespace

// The strings are the names that files use, so changing one breaks the files that contain it,
// whatever the C++ member is called.
void RegisterGameplayBehaviours(engine::BehaviourRegistry& registry) {
    registry.Register<ShapeConfig>("ShapeConfig").Field("speed", &ShapeConfig::speed);
    registry.Register<FinishConfig>("FinishConfig")
        .Field("particleSystemTemplate", &FinishConfig::particleSystemTemplate);
    // An authored finishRef holds only until RailJoint::Init finds a finish on the object or above
    // it.
    registry.Register<RailJoint>("RailJoint")
        .Field("connectedJointsR", &RailJoint::connectedJointsR)
        .Field("finishRef", &RailJoint::finishRef);
    registry.Register<Shape>("Shape")
        .Field("finishRef", &Shape::finishRef)
        .Field("shapeVisual", &Shape::shapeVisual)
        .Field("shapeColor", &Shape::shapeColor);
    registry.Register<Finish>("Finish")
        .Field("animator", &Finish::animator)
        .Field("finishConfig", &Finish::finishConfig);
    registry.Register<RailDrawer>("RailDrawer").Field("lineTemplate", &RailDrawer::lineTemplate);
    // This name carries its namespace, unlike the others. The members railsEntity, finishObjs and
    // _partSystem are not registered, since Init fills them.
    registry.Register<LevelSchema>("Core.GameLevels.LevelSchema")
        .Field("shapeConfig", &LevelSchema::shapeConfig)
        .Custom("railJointParams", ReadParamsList, CopyParamsList)
        .Field("spriteStockpile", &LevelSchema::spriteStockpile)
        .Field("_AllPaticleSystemParent", &LevelSchema::_AllPaticleSystemParent);
    // No fields: Init finds the sprite renderer on the object itself.
    registry.Register<ShapeSprite>("ShapeSprite");
    registry.Register<SpriteStockpile>("SpriteStockpile")
        .Field("spriteList", &SpriteStockpile::spriteList)
        .Field("layoutGroupRef", &SpriteStockpile::layoutGroupRef);
}
