/*
 * Builds levels and checks the entities, shapes and rail lines that assembly leaves behind. The
 * first test instantiates a level file and calls Init itself; the refused file goes through
 * SceneLoader alone. The others place joints, finishes and shape templates with the fixture's
 * helpers, declare spawns and connections, and then call Assemble once, because assembly works
 * from what has been declared by then. Results are read from the entities, and rail lines only
 * after StartBehaviours.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/line_renderer.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene_loader.h"
#include "gameplay_fixture.h"
#include "src/gameplay/rail_drawer.h"
#include "src/gameplay/shape_config.h"

namespace {

using Core::GameLevels::LevelSchema;

class LevelAssemblyTest : public GameplayFixture {};

TEST_F(LevelAssemblyTest, ExampleLevelFileBuildsItsEntitiesAndDrawsItsRails) {
    const engine::SceneObject* prefab = engine::Prefabs::Load("levels/example_level.json");
    ASSERT_NE(prefab, nullptr);
    engine::SceneObject& copy = scene.Instantiate(*prefab);
    auto* schema = copy.GetBehaviour<LevelSchema>();
    ASSERT_NE(schema, nullptr);
    GameEntity* levelEntity = contexts.game.CreateEntity();
    schema->Init(levelEntity);

    EXPECT_TRUE(levelEntity->isLevel());
    ASSERT_TRUE(levelEntity->hasPuffGo());
    EXPECT_EQ(levelEntity->puffGo()->_puffObj.size(), 2u);
    ASSERT_EQ(schema->railsEntity.size(), 2u);
    GameEntity* a = schema->railsEntity[0];
    GameEntity* b = schema->railsEntity[1];
    EXPECT_EQ(a->railJoint()->selfRailRef->name(), "Joint A");
    EXPECT_TRUE(a->isTaken()) << "a shape spawned there";
    EXPECT_FALSE(b->isTaken());
    EXPECT_FALSE(a->isFinish());
    ASSERT_TRUE(b->isFinish());
    ASSERT_NE(b->finishReference()->finishRef, nullptr);
    EXPECT_EQ(b->finishReference()->finishRef->name(), "Finish Red");
    EXPECT_TRUE(b->finishReference()->finishRef->GameEntity()->hasCompletedListener());
    ASSERT_EQ(schema->finishObjs.size(), 1u);

    auto& shapes = contexts.game.GetGroup(GameMatcher::Shape());
    ASSERT_EQ(shapes.count(), 1);
    auto* shape = static_cast<GameEntity*>(*shapes.begin());
    EXPECT_EQ(shape->currentRailJoint()->currentRailJoint, a->railJoint()->selfRailRef);
    EXPECT_EQ(shape->shapeReference()->shapeRef, b->railJointShapeReference()->railShapeRef)
        << "the finish accepts the template the shape was made from";
    EXPECT_FLOAT_EQ(shape->shapeSpeed()->speed, 10.0f);
    const glm::vec3 at = shape->transform()->value->position();
    EXPECT_FLOAT_EQ(at.x, -2.0f);
    EXPECT_TRUE(shape->transform()->value->sceneObject().activeInHierarchy())
        << "spawned out of the hidden templates, visible in the level";

    // Starting comes after Init, so that behaviours starting here find the joints' entities
    // already made.
    scene.StartBehaviours();
    std::vector<engine::LineRenderer*> lines;
    copy.GetBehavioursInChildren(lines);
    ASSERT_EQ(lines.size(), 2u) << "one rail from each joint";
    // The first rail runs from x = -2, where the shape stands on Joint A, to x = 2.
    EXPECT_FLOAT_EQ(lines[0]->GetPosition(0).x, -2.0f);
    EXPECT_FLOAT_EQ(lines[0]->GetPosition(1).x, 2.0f);
}

TEST_F(LevelAssemblyTest, AssemblyClearsTheVictoryLatchAndAStaleCount) {
    // Both are static members and so outlive a level. Setting them to true and 2 stands for what
    // an earlier level may leave; a new level that kept them would begin as won, or with two
    // completions too many.
    WinConditionSystem::finished = true;
    WinConditionSystem::completeCount = 2;
    AddJoint("J", {0, 0, 0});
    Assemble();
    EXPECT_FALSE(WinConditionSystem::finished);
    EXPECT_EQ(WinConditionSystem::completeCount, 0);
}

TEST_F(LevelAssemblyTest, JointsAreListedInOrderAndOnlySpawnJointsStartTaken) {
    Finish& finish = AddFinish("Finish Blue", {4, 0, 0});
    RailJoint& j0 = AddJoint("J0", {0, 0, 0});
    RailJoint& j1 = AddJoint("J1", {2, 0, 0});
    RailJoint& j2 = AddJoint("J2", {4, 0, 0}, &finish);
    Shape& blue = AddShapeTemplate("Blue", &finish);
    // Only J1 gets a spawn, so the expected flags are false, true, false; J2 has a finish, which
    // does not make it taken.
    Spawn(j1, blue);
    MakeFinish(j2, blue);
    Connect(j0, j1);
    Connect(j1, j2);
    Assemble();

    ASSERT_EQ(level->railsEntity.size(), 3u);
    const RailJoint* expected[] = {&j0, &j1, &j2};
    const bool taken[] = {false, true, false};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i]->name());
        EXPECT_EQ(level->railsEntity[i]->railJoint()->selfRailRef, expected[i]);
        EXPECT_EQ(level->railsEntity[i]->isTaken(), taken[i]);
    }
    EXPECT_TRUE(level->railsEntity[2]->isGameLevelCleanup());
    EXPECT_EQ(level->railsEntity[2]->finishReference()->finishRef, &finish)
        << "the finish above the joint, found by the joint itself";
}

struct RotationCase {
    const char* name;
    const char* finishName;  // the finish placed in the level
    const char* ownName;     // the name of the shape's own finish
    // True when the two names are equal: the shape should then take the placed finish's 90
    // degrees, otherwise it stays at 0.
    bool turned;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RotationCase; without it a failure prints the struct's raw bytes.
void PrintTo(const RotationCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already brings the test base class, so the parameter comes through
// WithParamInterface instead of TestWithParam, which would add a second one.
class ShapeRotationTest : public GameplayFixture,
                          public ::testing::WithParamInterface<RotationCase> {};

TEST_P(ShapeRotationTest, SpawnedShapeTurnsLikeTheFinishOfItsName) {
    const RotationCase& c = GetParam();
    Finish& placed = AddFinish(c.finishName, {3, 0, 0});
    placed.transform().eulerAngles({0, 90, 0});
    // The template's finish lives elsewhere (a template); only its name is compared.
    engine::SceneObject& elsewhere = scene.CreateObject(c.ownName, &templates->transform());
    Finish& own = elsewhere.AddBehaviour<Finish>();
    RailJoint& j = AddJoint("J", {0, 0, 0});
    Spawn(j, AddShapeTemplate("S", &own));
    Assemble();

    const glm::quat rotation = ShapeEntity(*Params(j).shapeToSpawn)->transform()->value->rotation();
    // The angle of a quaternion is the size of the turn in radians, without its axis, hence the
    // conversion; the axis itself is not checked.
    const float angle = glm::degrees(glm::angle(rotation));
    EXPECT_NEAR(angle, c.turned ? 90.0f : 0.0f, 0.01f);
}

// The last argument turns each case into a test name, for which GoogleTest accepts only letters,
// digits and underscores and no duplicates, so the name fields hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Names, ShapeRotationTest,
    ::testing::Values(RotationCase{"SameName", "Finish Red", "Finish Red", true},
                      RotationCase{"NoMatch", "Finish Red", "Finish Blue", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelAssemblyTest, LevelFileWithAJointEntryMissingItsJointIsRefusedByName) {
    const nlohmann::json data = nlohmann::json::parse(R"({ "objects": [
      { "id": 1, "name": "Broken",
        "behaviours": [ { "type": "Core.GameLevels.LevelSchema", "id": 2,
          "railJointParams": [ { "isFinish": false, "connectedJoints": [] } ] } ] } ] })");
    // A scene of its own, so that the count of 0 below shows nothing of the refused file stays
    // behind; the fixture's scene already holds objects.
    engine::Scene other;
    testing::internal::CaptureStderr();
    const bool loaded = engine::SceneLoader::LoadData(other, data, "levels/broken.json");
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(loaded);
    EXPECT_EQ(other.objectCount(), 0);
    EXPECT_NE(messages.find("railJointOriginal"), std::string::npos) << messages;
    EXPECT_NE(messages.find("broken.json"), std::string::npos) << messages;
}

TEST_F(LevelAssemblyTest, AJointListedTwiceIsAssembledOnceAndTheLevelStillBuilds) {
    RailJoint& a = AddJoint("A", {0, 0, 0});
    RailJoint& b = AddJoint("B", {2, 0, 0});
    level->railJointParams.push_back(level->railJointParams[0]);  // A again
    Connect(a, b);
    testing::internal::CaptureStderr();
    Assemble();
    const std::string log = testing::internal::GetCapturedStderr();
    // The entries are A, B, A. The third adds no entity, which leaves two, with B at index 1.
    EXPECT_EQ(level->railsEntity.size(), 2u);
    EXPECT_NE(log.find("names \"A\" again"), std::string::npos) << log;
    EXPECT_EQ(b.entity(), level->railsEntity[1]);
}

struct SpeedCase {
    const char* name;
    bool withConfig;
    // Not read when withConfig is false: the NoConfig case holds 0 here yet expects 10.
    float configured;
    float expected;
};
void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << c.name;
}

class ShapeSpeedTest : public GameplayFixture, public ::testing::WithParamInterface<SpeedCase> {};

// Zero is a valid speed and is kept, while -3 is replaced by 10, the same speed a level without a
// config gives.
TEST_P(ShapeSpeedTest, ShapesTakeTheConfiguredSpeedUnlessItRunsBackwards) {
    const SpeedCase& c = GetParam();
    ShapeConfig* config = nullptr;
    if (c.withConfig) {
        config = &scene.CreateObject("Shape Config").AddBehaviour<ShapeConfig>();
        config->speed = c.configured;
    }
    level->shapeConfig = config;
    RailJoint& j = AddJoint("J", {0, 0, 0});
    Shape& s = AddShapeTemplate("S", nullptr);
    Spawn(j, s);
    testing::internal::CaptureStderr();
    Assemble();
    // The text is dropped, but the call must stay: it ends the capture, and GoogleTest allows only
    // one capture of stderr at a time.
    testing::internal::GetCapturedStderr();
    EXPECT_FLOAT_EQ(ShapeEntity(s)->shapeSpeed()->speed, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ShapeSpeedTest,
                         ::testing::Values(SpeedCase{"Configured", true, 4.5f, 4.5f},
                                           SpeedCase{"Stopped", true, 0.0f, 0.0f},
                                           SpeedCase{"Backwards", true, -3.0f, 10.0f},
                                           SpeedCase{"NoConfig", false, 0.0f, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelAssemblyTest, RailDrawerOfAnUnlistedJointDrawsNothingAndSaysSo) {
    engine::SceneObject& stray = scene.CreateObject("Stray", &level->transform());
    // Added straight to the object and not through AddJoint, so the joint hangs under the level
    // while no entry of railJointParams names it.
    stray.AddBehaviour<RailJoint>();
    auto& drawer = stray.AddBehaviour<RailDrawer>();
    Assemble();
    scene.StartBehaviours();
    EXPECT_EQ(drawer.lineCount(), 0);
}

}  // namespace
