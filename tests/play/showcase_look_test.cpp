#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "level_play_fixture.h"
#include "src/gameplay/shape_sprite.h"

namespace {

// The showcase row of the game screen, one picture per kind, linked as the screen links them.
class ShowcaseLook : public LevelPlayFixture {
protected:
    engine::SpriteRenderer& AddPicture(const std::string& name) {
        engine::SceneObject& object = scene.CreateObject(name);
        auto& renderer = object.AddBehaviour<engine::SpriteRenderer>();
        renderer.sprite = "sprites/shapes/" + name + ".png";
        object.AddBehaviour<ShapeSprite>().Init(contexts.game.CreateEntity());
        return renderer;
    }
};

// Away from its slot the level's shape shows as an outline in its colour; home, filled in it.
TEST_F(ShowcaseLook, APictureIsOutlinedWhileItsShapeIsAwayAndFilledOnceHome) {
    engine::SpriteRenderer& cube = AddPicture("cube");
    engine::SpriteRenderer& sphere = AddPicture("sphere");
    ASSERT_TRUE(Load("levels/01_first_move.json"));
    Frame();
    const engine::Color red = shapes[0]->shapeColor()->colorValue;

    ASSERT_TRUE(cube.sceneObject().activeSelf());
    EXPECT_TRUE(cube.outlineOnly);
    EXPECT_EQ(cube.outlineColor, red);
    EXPECT_FALSE(sphere.sceneObject().activeSelf()) << "no sphere in the level";
    EXPECT_FALSE(sphere.outlineOnly);

    const auto solution = SolveHere();
    ASSERT_TRUE(solution.solvable);
    Move(shapes[0], solution.moves.front().target);
    Frame();
    ASSERT_TRUE(shapes[0]->isCompleted());
    EXPECT_FALSE(cube.outlineOnly);
    EXPECT_EQ(cube.color, red);
}

}  // namespace
