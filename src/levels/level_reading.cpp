/*
 * Turns an authored level schema into an index-based graph and checks that it can be played,
 * stopping at the first fault. Joints are registered first, then spawned templates, so that
 * connections and finish slots can be resolved to indices in one later pass. Slot counts and
 * colliders are checked last, once the graph is complete. Entry i of the schema, graph joint i and
 * reading joint i stay the same piece throughout.
 */
#include "src/levels/level_reading.h"

#include <unordered_map>
#include <vector>

#include "engine/scene/collider.h"
#include "src/gameplay/finish.h"
#include "src/gameplay/level_schema.h"
#include "src/gameplay/rail_joint.h"
#include "src/gameplay/shape.h"

namespace Core::GameLevels {
namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Positions of the items of a list, found in constant time (a level may list 10^5 joints).
template <class T>
class Index {
public:
    // Items are matched by address, so two pieces with equal names stay distinct. A null that was
    // never added gives -1 like any unknown item.
    int Of(const T* item) const {
        const auto it = at_.find(item);
        return it == at_.end() ? -1 : it->second;
    }
    // Adds `item` at the end of `list`; false if it was there already.
    bool Add(std::vector<const T*>& list, const T* item) {
        // The index stored is the list's size before the push, which is where the item lands. This
        // holds only while the list grows through Add alone; a repeat leaves both the map and the
        // list unchanged.
        if (!at_.emplace(item, static_cast<int>(list.size())).second) {
            return false;
        }
        list.push_back(item);
        return true;
    }

private:
    std::unordered_map<const T*, int> at_;
};

}  // namespace

bool ReadLevel(const LevelSchema& schema, LevelReading& reading, std::string& fault) {
    // Clearing first lets a caller reuse one reading for several levels. On a fault it keeps what
    // was read so far, so it is to be used only after a true result; `fault` is written only on
    // failure.
    reading = {};
    LevelGraph& graph = reading.graph;
    const auto& params = schema.railJointParams;
    Index<RailJoint> joints;
    Index<Shape> templates;

    // All joints are indexed before any connection is read, because an entry may connect to one
    // listed after it.
    for (std::size_t i = 0; i < params.size(); ++i) {
        const RailJoint* joint = params[i].railJointOriginal;
        if (joint == nullptr) {
            fault = "joint entry " + std::to_string(i) + " names no rail joint";
            return false;
        }
        if (!joints.Add(reading.joints, joint)) {
            fault = "joint " + Quoted(joint->name()) + " is listed twice";
            return false;
        }
        graph.joints.push_back({joint->name(), joint->transform().position(), {}, -1});
    }

    // Templates in order of first mention, spawned ones first.
    for (const auto& p : params) {
        if (p.shapeToSpawn != nullptr) {
            // The result of Add is ignored on purpose: several joints may spawn one template,
            // which keeps the index of its first mention.
            templates.Add(reading.templates, p.shapeToSpawn);
        }
    }
    const std::size_t spawnedTemplates = reading.templates.size();

    for (std::size_t i = 0; i < params.size(); ++i) {
        const auto& p = params[i];
        LevelGraph::Joint& joint = graph.joints[i];
        for (std::size_t k = 0; k < p.connectedJoints.size(); ++k) {
            const RailJoint* to = p.connectedJoints[k];
            // A null connection also comes back as -1, since null joints were refused above; the
            // message below tells the two cases apart.
            const int index = joints.Of(to);
            if (index < 0) {
                fault = "joint " + Quoted(joint.name) + ": connection " + std::to_string(k) +
                        (to == nullptr ? " names no joint"
                                       : " names " + Quoted(to->name()) + ", which is not listed");
                return false;
            }
            joint.connected.push_back(index);
        }
        if (p.isFinish) {
            if (p.shapeRef == nullptr) {
                fault = "finish joint " + Quoted(joint.name) + " names no shape template";
                return false;
            }
            if (p.railJointOriginal->sceneObject().GetBehaviourInParent<Finish>() == nullptr) {
                fault = "finish joint " + Quoted(joint.name) + " does not sit under a Finish";
                return false;
            }
            // The lookup is by address, so a finish must refer to the very template object that
            // some joint spawns, not to one that merely shares its name.
            const int t = templates.Of(static_cast<const Shape*>(p.shapeRef));
            if (t < 0 || static_cast<std::size_t>(t) >= spawnedTemplates) {
                fault = "finish joint " + Quoted(joint.name) + " is for the shape template " +
                        Quoted(p.shapeRef->name()) + ", which no joint spawns";
                return false;
            }
            joint.finishTemplate = t;
        }
        if (p.shapeToSpawn != nullptr) {
            // One shape is added for each spawning joint, so a template named by three joints
            // gives three shapes with the same template index.
            graph.shapes.push_back(
                {templates.Of(static_cast<const Shape*>(p.shapeToSpawn)),
                 static_cast<int>(i)});
        }
    }
    for (const Shape* shape : reading.templates) {
        graph.templateNames.push_back(shape->name());
    }

    // Every shape can be completed and pressed: a finish slot of its own for each shape of a
    // template, and a collider on the shape's own object for the pointer's ray to hit.
    for (std::size_t t = 0; t < spawnedTemplates; ++t) {
        // Joints that are no finish hold -1, which equals no template index, so they are not
        // counted as slots.
        const auto has = [t](int of) { return of == static_cast<int>(t); };
        const auto shapes =
            std::count_if(graph.shapes.begin(), graph.shapes.end(),
                          [&](const LevelGraph::Shape& shape) { return has(shape.shapeTemplate); });
        const auto slots = std::count_if(
            graph.joints.begin(), graph.joints.end(),
            [&](const LevelGraph::Joint& joint) { return has(joint.finishTemplate); });
        // Spare slots are allowed, a shortage is not: 3 shapes with 2 slots fail, 2 shapes with 3
        // slots pass.
        if (slots < shapes) {
            fault = "the shape template " + Quoted(graph.templateNames[t]) + " spawns " +
                    std::to_string(shapes) + (shapes == 1 ? " shape" : " shapes") + " but has " +
                    std::to_string(slots) + (slots == 1 ? " finish slot" : " finish slots") +
                    ", so a shape has no slot of its own";
            return false;
        }
    }
    for (const Shape* shape : reading.templates) {
        if (shape->GetBehaviour<engine::Collider>() == nullptr) {
            fault = "the shape template " + Quoted(shape->name()) +
                    " has no collider on its own object, so it cannot be pressed";
            return false;
        }
    }
    return true;
}

}  // namespace Core::GameLevels
