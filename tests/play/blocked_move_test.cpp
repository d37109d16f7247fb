#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "level_play_fixture.h"

namespace {

// Where a release goes, from the first shape's joint of a level.
enum class Toward {
    AlongAFreeRail,  // toward a free neighbour it may stand on: a move
    Sideways,        // at right angles to every rail: nothing within 45 degrees
    AgainstOneWay,   // toward a joint whose rail leads only to this one
    OntoAnOccupiedJoint,
};

struct BlockedCase {
    const char* name;
    const char* path;
    Toward toward;
    bool blocked;
};
void PrintTo(const BlockedCase& c, std::ostream* os) {
    *os << c.name;
}

class BlockedMove : public LevelPlayFixture, public ::testing::WithParamInterface<BlockedCase> {
protected:
    // The largest side-to-side draw offset of the shape's meshes over `frames` frames.
    float Shake(GameEntity* shape, int frames) {
        float widest = 0.0f;
        for (int i = 0; i < frames; ++i) {
            std::vector<engine::MeshRenderer*> meshes;
            shape->transform()->value->sceneObject().GetBehavioursInChildren(meshes);
            for (const engine::MeshRenderer* mesh : meshes) {
                widest = std::max(widest, std::abs(mesh->drawOffset.x));
            }
            Frame();
        }
        return widest;
    }
    // A point to release at for the case, from shape `s`; false when the level has none.
    bool Aim(Toward toward, std::size_t& s, glm::vec3& at) {
        for (s = 0; s < shapes.size(); ++s) {
            const int from = JointOf(shapes[s]);
            const glm::vec3 p = JointPosition(from);
            const auto& rails = reading.graph.joints[static_cast<std::size_t>(from)].connected;
            switch (toward) {
                case Toward::AlongAFreeRail:
                    for (int to : rails) {
                        bool free =
                            reading.graph.joints[static_cast<std::size_t>(to)].finishTemplate < 0;
                        for (const GameEntity* other : shapes) {
                            free = free && JointOf(other) != to;
                        }
                        if (free) {
                            at = JointPosition(to);
                            return true;
                        }
                    }
                    break;
                case Toward::Sideways:
                    if (!rails.empty()) {
                        const glm::vec3 d = JointPosition(rails.front()) - p;
                        at = p + glm::vec3(-d.z, 0.0f, d.x);
                        bool clear = true;
                        for (int to : rails) {
                            const glm::vec3 r = JointPosition(to) - p;
                            const glm::vec3 q = at - p;
                            const float c = glm::dot(r, q) / (glm::length(r) * glm::length(q));
                            clear = clear && c < 0.72f;  // more than about 44 degrees apart
                        }
                        if (clear) {
                            return true;
                        }
                    }
                    break;
                case Toward::AgainstOneWay:
                    for (std::size_t j = 0; j < reading.graph.joints.size(); ++j) {
                        const auto& back = reading.graph.joints[j].connected;
                        const bool leadsHere =
                            std::find(back.begin(), back.end(), from) != back.end();
                        const bool leadsThere = std::find(rails.begin(), rails.end(),
                                                          static_cast<int>(j)) != rails.end();
                        if (leadsHere && !leadsThere) {
                            at = JointPosition(static_cast<int>(j));
                            return true;
                        }
                    }
                    break;
                case Toward::OntoAnOccupiedJoint:
                    for (int to : rails) {
                        for (const GameEntity* other : shapes) {
                            if (other != shapes[s] && JointOf(other) == to) {
                                at = JointPosition(to);
                                return true;
                            }
                        }
                    }
                    break;
            }
        }
        return false;
    }
};

// Each kind of release, answered at once with the sound and a shake when it moves nothing, and
// left alone when it moves the shape.
TEST_P(BlockedMove, IsAnsweredAtOnceWithASoundAndAShake) {
    const BlockedCase& c = GetParam();
    ASSERT_TRUE(Load(c.path));
    std::size_t s = 0;
    glm::vec3 at{0.0f};
    ASSERT_TRUE(Aim(c.toward, s, at)) << "the level has no such release";
    GameEntity* shape = shapes[s];
    const int from = JointOf(shape);
    PressAt(shape->transform()->value->position());
    ReleaseAt(at);
    EXPECT_EQ(BlockedSounds(), c.blocked ? 1 : 0) << "on the release's own frame";
    const float shake = Shake(shape, 12);
    if (c.blocked) {
        EXPECT_GT(shake, 0.03f);
    } else {
        EXPECT_EQ(shake, 0.0f);
    }
    Rest();
    Frames(30);
    EXPECT_EQ(BlockedSounds(), c.blocked ? 1 : 0);
    EXPECT_EQ(JointOf(shape) == from, c.blocked);
    EXPECT_EQ(Play()->movesMade, c.blocked ? 0 : 1);
    // The shake is over and the shape is drawn where it stands.
    std::vector<engine::MeshRenderer*> meshes;
    shape->transform()->value->sceneObject().GetBehavioursInChildren(meshes);
    for (const engine::MeshRenderer* mesh : meshes) {
        EXPECT_EQ(mesh->drawOffset, glm::vec3(0.0f));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Releases, BlockedMove,
    ::testing::Values(
        BlockedCase{"AMoveIsNotBlocked", "levels/06_make_way.json", Toward::AlongAFreeRail, false},
        BlockedCase{"NoRailWithin45Degrees", "levels/02_corner.json", Toward::Sideways, true},
        BlockedCase{"AgainstAOneWayRail", "levels/03_one_way.json", Toward::AgainstOneWay, true},
        BlockedCase{"OntoAnOccupiedJoint", "levels/06_make_way.json", Toward::OntoAnOccupiedJoint,
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
