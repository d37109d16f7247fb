/*
 * Plays shipped level files from load to victory. The prefab is instantiated and its LevelSchema
 * gets a fresh game entity, then one swipe sends the only shape to the finish joint's rail. The
 * win is then followed through the finish's animator and its one particle system to the app state.
 * Order matters: Init comes before the first Step, and the shape must settle before the finish can
 * react.
 */
#include <gtest/gtest.h>

#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "play_fixture.h"

namespace {

// A level file with one shape one rail away from its own finish, played with the pointer.
struct LevelFile {
    const char* name;
    const char* path;
};
// GoogleTest finds this by argument-dependent lookup and prints the level's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const LevelFile& c, std::ostream* os) {
    *os << c.name;
}

class ShippedLevelPlayTest : public PlayFixture, public ::testing::WithParamInterface<LevelFile> {};

TEST_P(ShippedLevelPlayTest, OneMoveWinsWithAnimationParticlesAndRails) {
    const engine::SceneObject* prefab = engine::Prefabs::Load(GetParam().path);
    ASSERT_NE(prefab, nullptr);
    engine::SceneObject& copy = scene.Instantiate(*prefab);
    auto* schema = copy.GetBehaviour<Core::GameLevels::LevelSchema>();
    ASSERT_NE(schema, nullptr);
    schema->Init(contexts.game.CreateEntity());
    Step();  // rails are drawn as the level starts

    std::vector<engine::LineRenderer*> lines;
    copy.GetBehavioursInChildren(lines);
    EXPECT_FALSE(lines.empty());

    auto& shapes = contexts.game.GetGroup(GameMatcher::Shape());
    ASSERT_EQ(shapes.count(), 1);
    auto* shape = static_cast<GameEntity*>(*shapes.begin());
    GameEntity* finishJoint = nullptr;
    for (GameEntity* joint : schema->railsEntity) {
        if (joint->isFinish()) {
            finishJoint = joint;
        }
    }
    ASSERT_NE(finishJoint, nullptr);
    Finish* finish = finishJoint->finishReference()->finishRef;
    ASSERT_NE(finish, nullptr);

    Swipe(shape, finishJoint->railJoint()->selfRailRef->transform().position());
    Settle();
    ASSERT_TRUE(shape->isCompleted());
    Step();  // the finish hears of it
    EXPECT_EQ(finish->animator->currentStateName(0), Finish::CompletedState);
    std::vector<engine::ParticleSystem*> sparkles;
    finish->sceneObject().GetBehavioursInChildren(sparkles);
    ASSERT_EQ(sparkles.size(), 1u);
    EXPECT_TRUE(sparkles[0]->isPlaying());

    // The app state is read only after 130 more frames, so a victory delay made longer than that
    // fails here although the move itself still wins.
    Steps(130);
    EXPECT_TRUE(appState->transitionVictory());
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedLevelPlayTest,
                         ::testing::Values(LevelFile{"Example", "levels/example_level.json"},
                                           LevelFile{"FirstMove", "levels/01_first_move.json"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
