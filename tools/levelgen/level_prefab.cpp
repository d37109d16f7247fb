/*
 * Turns a level design into the JSON prefab tree the game loads. A single pass over the design
 * hands out ids from one counter and nests floor, joints, arrows, shape templates and particles
 * under a root object. Ids that other parts refer to are reserved before any object is written, so
 * references can point forward in the file. Building the joints also records the finish ids that
 * the shape templates read later, so the joints must come first. The root's level schema then ties
 * joints, rails, spawns and finishes together by reference.
 */
#include "tools/levelgen/level_prefab.h"

#include <cctype>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>
#include <nlohmann/json.hpp>

namespace levelgen {
namespace {

using nlohmann::ordered_json;

// Joints stand a little above the floor so that a shape sits on it.
constexpr float kJointHeight = 0.3f;
// Width, length and depth of a one-way arrow.
constexpr glm::vec3 kArrowScale{0.42f, 0.5f, 0.42f};
// A shape's size, and the radius (of its own size 1) within which a press hits it: 0.7 world
// units, under half the joints' spacing, so the press areas of neighbours do not overlap.
constexpr float kShapeSize = 0.7f;
constexpr float kPressRadius = 1.0f;

// How one template looks. The colour name goes into object names, the primitive becomes the mesh,
// and the same colour paints both the shape and its finish slot, which is how a player matches
// them.
struct Look {
    const char* colorName;
    const char* primitive;
    const char* visual;
    float color[3];
};

// By template index; the visuals name the showcase sprites.
const Look kLooks[] = {
    {"Red", "cube", "sprites/shapes/cube.png", {0.90f, 0.22f, 0.20f}},
    {"Blue", "sphere", "sprites/shapes/sphere.png", {0.20f, 0.45f, 0.95f}},
    {"Green", "cone", "sprites/shapes/pyramid.png", {0.25f, 0.80f, 0.35f}},
    {"Yellow", "cylinder", "sprites/shapes/cylinder.png", {0.98f, 0.80f, 0.15f}},
};

// Three decimals: the files stay readable and float noise stays out of them.
double Round(float v) {
    // Widens to double before scaling, so that the division gives the nearest double to the short
    // decimal: 0.22f is about 0.21999999 and comes out as 0.22.
    return std::round(static_cast<double>(v) * 1000.0) / 1000.0;
}

ordered_json Color(const float (&c)[3], float a = 1.0f) {
    return ordered_json::array({Round(c[0]), Round(c[1]), Round(c[2]), Round(a)});
}

ordered_json Vec(const glm::vec3& v) {
    return ordered_json::array({Round(v.x), Round(v.y), Round(v.z)});
}

// A link to another object or behaviour of the same prefab, by its id. The library reads a braced
// list of string-keyed pairs as an object, so this is {"ref": id}; real lists in this code go
// through array() so that they cannot be taken for one.
ordered_json Ref(int id) {
    return {{"ref", id}};
}

// Holds the id counter and the id tables for one prefab. It is meant for a single Build: a second
// call would carry on counting and give different ids. It keeps only a reference to the design,
// which must outlive it.
class Writer {
public:
    explicit Writer(const Design& d) : d_(d) {}

    // Ids follow call order, and braced lists evaluate left to right, so the same design gives the
    // same ids. Adding or moving a call renumbers what comes after it.
    int Id() { return next_++; }

    // All joints share one height, so each rail is level and its direction has no vertical part;
    // Arrows relies on that.
    glm::vec3 JointPosition(int j) const {
        const auto& c = d_.joints[static_cast<std::size_t>(j)];
        return {CellX(c.col), kJointHeight, CellZ(c.row)};
    }

    // The template whose slot is on joint j, or -1 for a plain joint. If a joint were listed
    // twice, the first entry would win.
    int FinishTemplate(int j) const {
        for (auto [joint, t] : d_.finishes) {
            if (joint == j) {
                return t;
            }
        }
        return -1;
    }

    ordered_json Build() {
        // Reserved ids come first. For FirstMove, with two joints and one template: root 1, schema
        // 2, joints 3 and 4, template 5, particles 6; the floor object then takes 7.
        const int rootId = Id();
        const int schemaId = Id();
        jointIds_.resize(d_.joints.size());
        for (auto& id : jointIds_) {
            id = Id();
        }
        // One more than the highest template index among the shapes, not the number of shapes: two
        // red shapes (index 0) need one template. A finish may only use a template below this
        // count, since its index goes straight into these tables.
        int templateCount = 0;
        for (auto [t, j] : d_.shapes) {
            templateCount = std::max(templateCount, t + 1);
        }
        templateIds_.resize(static_cast<std::size_t>(templateCount));
        for (auto& id : templateIds_) {
            id = Id();
        }
        // -1 means no finish seen yet; Joint replaces it at the first finish of that template.
        finishIds_.assign(static_cast<std::size_t>(templateCount), -1);
        const int particlesId = Id();

        ordered_json children = ordered_json::array();
        children.push_back(Floor());
        // Must run before Templates(), which writes the finish ids collected here.
        for (std::size_t j = 0; j < d_.joints.size(); ++j) {
            children.push_back(Joint(static_cast<int>(j)));
        }
        children.push_back(Arrows());
        children.push_back(Templates());
        children.push_back(Particles(particlesId));

        ordered_json params = ordered_json::array();
        for (std::size_t j = 0; j < d_.joints.size(); ++j) {
            // Keeps the authored order of the rails leaving this joint. A two-way rail is two
            // entries in the design, so each end lists the other.
            ordered_json connected = ordered_json::array();
            for (auto [from, to] : d_.rails) {
                if (from == static_cast<int>(j)) {
                    connected.push_back(Ref(jointIds_[static_cast<std::size_t>(to)]));
                }
            }
            // Stays null for a joint where no shape starts. A joint holds one starting shape: a
            // later entry for the same joint would replace an earlier one.
            ordered_json spawn = nullptr;
            for (auto [t, start] : d_.shapes) {
                if (start == static_cast<int>(j)) {
                    spawn = Ref(templateIds_[static_cast<std::size_t>(t)]);
                }
            }
            // Compared with 0 and not tested for truth, because template 0 is a real finish and -1
            // is none.
            const int finish = FinishTemplate(static_cast<int>(j));
            params.push_back(
                {{"railJointOriginal", Ref(jointIds_[j])},
                 {"shapeToSpawn", spawn},
                 {"isFinish", finish >= 0},
                 {"shapeRef", finish >= 0 ? Ref(templateIds_[static_cast<std::size_t>(finish)])
                                          : ordered_json(nullptr)},
                 {"connectedJoints", connected}});
        }
        // The keys are the field names the level is loaded by, so their spelling must stay exactly
        // as it is.
        ordered_json schema = {{"type", "Core.GameLevels.LevelSchema"},
                               {"id", schemaId},
                               {"shapeConfig", {{"asset", "prefabs/shape_config.json"}}},
                               {"_AllPaticleSystemParent", Ref(particlesId)},
                               {"railJointParams", params}};
        ordered_json root = {{"id", rootId},
                             {"name", DisplayName(d_.name)},
                             {"behaviours", ordered_json::array({schema})},
                             {"children", children}};
        return {{"objects", ordered_json::array({root})}};
    }

private:
    ordered_json Floor() {
        // The grid's cells plus half a unit on each side: 5 * 1.5 + 1 = 8.5 wide and 7 * 1.5 + 1 =
        // 11.5 deep. Outer joints stand at x = 3 and z = 4.5, which leaves 1.25 units of floor
        // beyond them.
        const float width = kColumns * kSpacing + 1.0f;
        const float depth = kRows * kSpacing + 1.0f;
        return {{"id", Id()},
                {"name", "Floor"},
                {"position", Vec({0.0f, -0.05f, 0.0f})},
                {"scale", Vec({width, 0.1f, depth})},
                {"behaviours",
                 ordered_json::array({{{"type", "BoxCollider"}, {"id", Id()}},
                                      {{"type", "MeshRenderer"},
                                       {"id", Id()},
                                       {"primitive", "cube"},
                                       {"color", ordered_json::array({0.16, 0.18, 0.24, 1})}}})}};
    }

    // The rail joint takes its reserved id, the one connectedJoints and railJointOriginal refer
    // to; the drawer is referred to by nothing here and takes the next free one.
    ordered_json JointBehaviours(int j) {
        return ordered_json::array(
            {{{"type", "RailJoint"}, {"id", jointIds_[static_cast<std::size_t>(j)]}},
             {{"type", "RailDrawer"},
              {"id", Id()},
              {"lineTemplate", {{"asset", "prefabs/rail_line.json"}}}}});
    }

    // Counted from 1, matching the joint names ToGraph gives the solver's graph.
    std::string JointName(int j) const { return "Joint " + std::to_string(j + 1); }

    // A plain joint is one object with a disc under it. A joint with a finish is wrapped: the
    // Finish object is the parent, with the joint and the coloured slot as its children.
    ordered_json Joint(int j) {
        const int t = FinishTemplate(j);
        if (t < 0) {
            return {{"id", Id()},
                    {"name", JointName(j)},
                    {"position", Vec(JointPosition(j))},
                    {"behaviours", JointBehaviours(j)},
                    {"children",
                     ordered_json::array(
                         {{{"id", Id()},
                           {"name", "Disc"},
                           {"position", Vec({0.0f, -0.27f, 0.0f})},
                           {"scale", Vec({0.7f, 0.04f, 0.7f})},
                           {"behaviours",
                            ordered_json::array(
                                {{{"type", "MeshRenderer"},
                                  {"id", Id()},
                                  {"primitive", "cylinder"},
                                  {"color", ordered_json::array({0.9, 0.9, 0.92, 1})}}})}}})}};
        }
        const Look& look = kLooks[t];
        const int finishObject = Id();
        const int finishBehaviour = Id();
        // Two shapes of one kind may have several slots, but a template has a single finishRef, so
        // the finish on the lowest-numbered joint is kept. The others are still marked through
        // shapeRef in the level schema.
        if (finishIds_[static_cast<std::size_t>(t)] < 0) {
            finishIds_[static_cast<std::size_t>(t)] = finishBehaviour;
        }
        const int slot = Id();
        const int slotMesh = Id();
        const int animator = Id();
        // Has no position of its own: the Finish object above it already stands on the joint's
        // cell, and a second offset would move it away.
        ordered_json jointObject = {
            {"id", Id()}, {"name", JointName(j)}, {"behaviours", JointBehaviours(j)}};
        ordered_json slotObject = {
            {"id", slot},
            {"name", "Slot"},
            {"position", Vec({0.0f, -0.27f, 0.0f})},
            {"scale", Vec({0.95f, 0.05f, 0.95f})},
            {"behaviours",
             ordered_json::array({{{"type", "MeshRenderer"},
                                   {"id", slotMesh},
                                   {"primitive", "cylinder"},
                                   {"color", Color(look.color)}},
                                  {{"type", "Animator"},
                                   {"id", animator},
                                   {"controller", "animations/finish.controller.json"}}})}};
        return {
            {"id", finishObject},
            {"name", std::string("Finish ") + look.colorName + " " + std::to_string(j + 1)},
            {"position", Vec(JointPosition(j))},
            {"behaviours",
             ordered_json::array({{{"type", "Finish"},
                                   {"id", finishBehaviour},
                                   {"animator", Ref(animator)},
                                   {"finishConfig", {{"asset", "prefabs/finish_config.json"}}}}})},
            {"children", ordered_json::array({jointObject, slotObject})}};
    }

    // True when the opposite rail exists too. Arrows asks this for both halves of a two-way rail,
    // so neither half gets an arrow.
    bool BothWays(int a, int b) const {
        for (auto [from, to] : d_.rails) {
            if (from == b && to == a) {
                return true;
            }
        }
        return false;
    }

    // A cone on each one-way rail, pointing the way the rail runs: white and several times the
    // rail's width, on the rail itself, so the way reads at a glance against the dimmer rail.
    ordered_json Arrows() {
        ordered_json arrows = ordered_json::array();
        int n = 0;
        for (auto [from, to] : d_.rails) {
            if (BothWays(from, to)) {
                continue;
            }
            // The two joints must stand on different cells, as a zero-length direction cannot be
            // normalized.
            const glm::vec3 a = JointPosition(from);
            const glm::vec3 b = JointPosition(to);
            const glm::vec3 dir = glm::normalize(b - a);
            // Turns the cone's up axis onto the rail. A rail along +x gives (0, 0, -0.707, 0.707),
            // a quarter turn about z.
            const glm::quat q = glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f), dir);
            // Slightly past the middle, toward the far end: from x = -1.5 to 1.5 the arrow sits at
            // 0.15. Only one-way rails raise n, so the names have no gaps.
            arrows.push_back(
                {{"id", Id()},
                 {"name", "Arrow " + std::to_string(++n)},
                 {"position", Vec(a + (b - a) * 0.55f)},
                 {"rotation",
                  ordered_json::array({Round(q.x), Round(q.y), Round(q.z), Round(q.w)})},
                 {"scale", Vec(kArrowScale)},
                 {"behaviours",
                  ordered_json::array({{{"type", "MeshRenderer"},
                                        {"id", Id()},
                                        {"primitive", "cone"},
                                        {"color", ordered_json::array({1, 1, 1, 1})}}})}});
        }
        return {{"id", Id()}, {"name", "Arrows"}, {"children", arrows}};
    }

    // The originals that shapeToSpawn refers to, one for each template however many shapes use it.
    // They sit under an inactive parent, so they are not part of the visible level themselves.
    ordered_json Templates() {
        ordered_json shapes = ordered_json::array();
        for (std::size_t t = 0; t < templateIds_.size(); ++t) {
            const Look& look = kLooks[t];
            shapes.push_back(
                {{"id", Id()},
                 {"name", std::string("Shape ") + look.colorName},
                 {"scale", Vec(glm::vec3(kShapeSize))},
                 {"behaviours",
                  ordered_json::array(
                      {{{"type", "Shape"},
                        {"id", templateIds_[t]},
                        {"finishRef", Ref(finishIds_[t])},
                        {"shapeVisual", look.visual},
                        {"shapeColor", Color(look.color)}},
                       {{"type", "MeshRenderer"},
                        {"id", Id()},
                        {"primitive", look.primitive},
                        {"color", Color(look.color)}},
                       {{"type", "SphereCollider"}, {"id", Id()}, {"radius", 0.8}}})}});
        }
        return {{"id", Id()}, {"name", "Templates"}, {"active", false}, {"children", shapes}};
    }

    // Ten bursts on an ellipse around z = 1, one every 36 degrees (0.6283185 is a tenth of a full
    // turn): Puff 1 is at x = 3.2, Puff 6 opposite at x = -3.2. The four colours repeat in turn,
    // and the seeds run from 3 to 12, so the bursts differ from one another but not from one run
    // to the next.
    ordered_json Particles(int id) {
        static const float kColors[][3] = {
            {1.0f, 0.8f, 0.3f}, {0.4f, 0.9f, 1.0f}, {1.0f, 0.45f, 0.6f}, {0.6f, 1.0f, 0.5f}};
        ordered_json puffs = ordered_json::array();
        for (int i = 0; i < 10; ++i) {
            const float angle = static_cast<float>(i) * 0.6283185f;
            const glm::vec3 at{3.2f * std::cos(angle), 1.5f, 1.0f + 4.5f * std::sin(angle)};
            puffs.push_back(
                {{"id", Id()},
                 {"name", "Puff " + std::to_string(i + 1)},
                 {"active", false},
                 {"position", Vec(at)},
                 {"behaviours", ordered_json::array({{{"type", "ParticleSystem"},
                                                      {"id", Id()},
                                                      {"playOnAwake", true},
                                                      {"burstCount", 40},
                                                      {"startSpeed", 4},
                                                      {"startLifetime", 1.2},
                                                      {"startColor", Color(kColors[i % 4])},
                                                      {"gravity", 2},
                                                      {"maxParticles", 80},
                                                      {"seed", 3 + i}}})}});
        }
        return {{"id", id}, {"name", "Victory Particles"}, {"children", puffs}};
    }

    const Design& d_;
    int next_ = 1;
    // By joint index: ids of the RailJoint behaviours, not of the objects that carry them.
    std::vector<int> jointIds_;
    // By template index: ids of the Shape behaviours.
    std::vector<int> templateIds_;
    // By template index: id of the first Finish behaviour built for it.
    std::vector<int> finishIds_;
};

}  // namespace

// Puts a space before each capital except a leading one: "FirstMove" becomes "First Move", while a
// run of capitals is split letter by letter. The cast is needed because isupper is undefined for
// negative char values.
std::string DisplayName(const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (i > 0 && std::isupper(static_cast<unsigned char>(name[i]))) {
            out += ' ';
        }
        out += name[i];
    }
    return out;
}

// A fresh Writer for each level, so ids start at 1 in every prefab and do not depend on the levels
// written before it.
ordered_json LevelPrefab(const Design& design) {
    return Writer(design).Build();
}

}  // namespace levelgen
