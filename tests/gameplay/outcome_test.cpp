/*
 * Plays a level with a single shape through to victory and checks the two-second delay before it,
 * the particle objects released meanwhile, the sounds and the sprites. BuildLevel lays out the
 * level so that one swipe to the finish completes it; the tests then step through the delay, 120
 * frames of 1/60 s, and watch appState for transitionVictory. Sprites are added before BuildLevel
 * and are given a further frame to react. A separate test at the end covers the request for a
 * level once player data is ready.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "play_fixture.h"
#include "src/gameplay/shape_sprite.h"

namespace {

// One red shape one rail away from its finish, the showcase row, and victory particle objects.
class OutcomeTest : public PlayFixture {
protected:
    // More than the delay can release: at one every 0.2 s, two seconds give about 10, so some of
    // the 12 must stay inactive.
    static constexpr int ParticleObjects = 12;

    // The particle objects are created in either case; with particles false the level merely gets
    // no pointer to their parent. ActiveParticleObjects can thus still find and count them. The
    // shape's entity is looked up last, because Build makes it.
    void BuildLevel(bool particles = true) {
        slot = &AddFinish("Finish Red", {4, 0, 0});
        a = &AddJoint("A", {0, 0, 0});
        f = &AddJoint("F", {4, 0, 0}, slot);
        Connect(*a, *f);
        Connect(*f, *a);
        red = &AddPlayableShape("Red", slot, "sprites/shapes/cube.png");
        Spawn(*a, *red);
        MakeFinish(*f, *red);
        engine::SceneObject& puffs = scene.CreateObject("Victory Particles", &level->transform());
        for (int i = 0; i < ParticleObjects; ++i) {
            scene.CreateObject("Puff " + std::to_string(i), &puffs.transform()).SetActive(false);
        }
        level->_AllPaticleSystemParent = particles ? &puffs.transform() : nullptr;
        Build();
        shape = ShapeEntity(*red);
    }

    // The object's name ties a sprite to a shape: a sprite named cube goes with the visual
    // sprites/shapes/cube.png that BuildLevel uses.
    ShapeSprite& AddSprite(const std::string& name) {
        engine::SceneObject& object = scene.CreateObject(name);
        object.AddBehaviour<engine::SpriteRenderer>();
        ShapeSprite& sprite = object.AddBehaviour<ShapeSprite>();
        sprite.Init(contexts.game.CreateEntity());
        return sprite;
    }

    // Reads each object's own flag, so the state of the parents does not affect the count.
    // BuildLevel must have run, since the parent is looked up by name.
    int ActiveParticleObjects() const {
        int n = 0;
        const engine::Transform* puffs = level->transform().Find("Victory Particles");
        for (int i = 0; i < puffs->childCount(); ++i) {
            n += puffs->GetChild(i)->sceneObject().activeSelf() ? 1 : 0;
        }
        return n;
    }

    Finish* slot = nullptr;
    RailJoint* a = nullptr;
    RailJoint* f = nullptr;
    Shape* red = nullptr;
    GameEntity* shape = nullptr;
};

TEST_F(OutcomeTest, VictoryComesTwoSecondsAfterTheLastCompletionWithParticlesOneByOne) {
    BuildLevel();
    Swipe(shape, {4, 0, 0});
    Settle();
    ASSERT_TRUE(currentLevel->hasGoToVictoryTime());
    // A point on the game clock, not a remaining time, so it can be compared with Time::time() in
    // the loop.
    const float victoryAt = currentLevel->goToVictoryTime()->value;
    EXPECT_NEAR(victoryAt - engine::Time::time(), 2.0f, 1e-4f);
    EXPECT_TRUE(WinConditionSystem::finished) << "latched in the completion frame";

    int lastCount = ActiveParticleObjects();
    int lastReleaseFrame = 0;
    int frame = 0;
    while (!appState->transitionVictory() && frame < 600) {
        Step();
        ++frame;
        const int count = ActiveParticleObjects();
        ASSERT_LE(count - lastCount, 1) << "one object at a time, frame " << frame;
        if (count > lastCount) {
            // 0.2 s is 12 frames; 11 leaves one frame for rounding. lastReleaseFrame starts at 0,
            // so the first release in the loop has to wait as long.
            EXPECT_GE(frame - lastReleaseFrame, 11) << "about 0.2 s apart";
            lastReleaseFrame = frame;
        }
        lastCount = count;
        // Once the time is reached, the transition must come in that same frame.
        if (!appState->transitionVictory()) {
            EXPECT_LT(engine::Time::time(), victoryAt);
        }
    }
    ASSERT_TRUE(appState->transitionVictory());
    EXPECT_GE(engine::Time::time(), victoryAt);
    EXPECT_GE(lastCount, 9);
    EXPECT_LE(lastCount, 10) << "the rest stay inactive";
    EXPECT_FALSE(currentLevel->hasGoToVictoryTime());
}

TEST_F(OutcomeTest, ASendSoundsGoAndAHomecomingSoundsFinishGood) {
    ASSERT_NE(Clips().Go(), nullptr);
    ASSERT_NE(Clips().FinishGood(), nullptr);
    ASSERT_NE(Clips().Go(), Clips().FinishGood()) << "two clips to tell apart";
    BuildLevel();
    Swipe(shape, {4, 0, 0});
    EXPECT_EQ(GoSounds(), 1);
    EXPECT_EQ(FinishGoodSounds(), 0) << "not home yet";
    Settle();
    EXPECT_EQ(GoSounds(), 1);
    EXPECT_EQ(FinishGoodSounds(), 1);
}

TEST_F(OutcomeTest, ReleasesAreIgnoredDuringTheVictoryDelay) {
    BuildLevel();
    Swipe(shape, {4, 0, 0});
    Settle();
    ASSERT_TRUE(currentLevel->hasGoToVictoryTime());
    // A rail leads back from F to A, so it is the pending victory that stops this swipe, not a
    // missing way.
    Swipe(shape, {0, 0, 0});
    EXPECT_FALSE(shape->isTargetSet());
    EXPECT_TRUE(shape->isCompleted());
}

TEST_F(OutcomeTest, ALevelWithoutParticleObjectsIsStillWon) {
    BuildLevel(false);
    Swipe(shape, {4, 0, 0});
    Settle();
    // 130 frames are about 2.17 s, just past the delay.
    Steps(130);
    EXPECT_TRUE(appState->transitionVictory());
    EXPECT_EQ(ActiveParticleObjects(), 0);
}

TEST_F(OutcomeTest, AVictoryPendingWhenItsLevelGoesIsDroppedWithItsObjects) {
    BuildLevel();
    Swipe(shape, {4, 0, 0});
    Settle();
    // 20 frames are about 0.33 s, longer than the 0.2 s between releases, so an object is already
    // active.
    Steps(20);
    ASSERT_GE(ActiveParticleObjects(), 1);
    // The level goes (a restart) while the victory is pending: its objects go with it.
    for (ecs::Entity* e : contexts.game.GetGroup(GameMatcher::GameLevelCleanup()).GetEntities()) {
        e->Destroy();
    }
    Step();
    EXPECT_EQ(scene.Find("Puff 0"), nullptr);
    EXPECT_FALSE(currentLevel->hasGoToVictoryTime()) << "the victory went with its level";
    Steps(150);  // past the time the victory was due, touching no object of the gone level
    EXPECT_FALSE(appState->transitionVictory()) << "a level that is gone is not won";
}

TEST_F(OutcomeTest, ShowcaseShowsColoursAndResetsTheLevelsSprites) {
    ShapeSprite& cube = AddSprite("cube");
    ShapeSprite& cubeAgain = AddSprite("cube");
    ShapeSprite& star = AddSprite("star");
    BuildLevel();
    Step();  // the showcase and the sprite listeners run
    EXPECT_TRUE(cube.sceneObject().activeSelf());
    EXPECT_FALSE(cubeAgain.sceneObject().activeSelf()) << "only the first sprite of a name shows";
    EXPECT_FALSE(star.sceneObject().activeSelf()) << "no shape of that visual";

    Swipe(shape, {4, 0, 0});
    Settle();
    Step();
    const engine::Color redColour = shape->shapeColor()->colorValue;
    EXPECT_EQ(cube.spriteRenderer->color, redColour);
    EXPECT_EQ(cubeAgain.spriteRenderer->color, redColour) << "completion colours both";
    EXPECT_TRUE(cube.GameEntity()->isColoredSprite());

    Steps(130);
    ASSERT_TRUE(appState->transitionVictory());
    Step();
    EXPECT_FALSE(cube.sceneObject().activeSelf()) << "hidden at victory";
    EXPECT_EQ(cube.spriteRenderer->color, (engine::Color{1, 1, 1, 1}));
    EXPECT_FALSE(cube.GameEntity()->isColoredSprite());
}

}  // namespace

namespace {

class PlayerDataReadyTest : public PlayFixture {};

TEST_F(PlayerDataReadyTest, ReadyPlayerDataAsksForExactlyOneLevel) {
    GameEntity* player = contexts.game.CreateEntity();
    player->isStaticCurrentPlayerData(true);
    GameEntity* other = contexts.game.CreateEntity();
    other->systemTriggerLoadingDatasuccessful(true);  // not the player's record: ignored
    Step();
    // The current-player flag alone, or a trigger on another entity, asks for nothing.
    EXPECT_EQ(contexts.level.GetGroup(LevelMatcher::LoadNextGameLevel()).count(), 0);

    player->systemTriggerLoadingDatasuccessful(true);
    Step();
    EXPECT_EQ(contexts.level.GetGroup(LevelMatcher::LoadNextGameLevel()).count(), 1);
}

}  // namespace
