/*
 * Exercises the link that a behaviour's Init sets up between an entity and the scene object
 * carrying the behaviour. Init takes a retain on the entity in the scene object's name and writes
 * the object's transform and instance id into the entity's components. The tests then take the
 * pair apart from either end: destroying the entity also takes the scene object, while destroying
 * the scene object only releases the entity. Scene objects go in two steps, first marked and then
 * removed by EndFrame, so the place of that call decides what a check sees.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "generated/contexts.h"
#include "src/core/extension/beh_adv.h"
#include "src/core/extension/entity_link.h"

using Core::Extension::BehAdvGame;
using Core::Extension::BehAdvGameLevelCleanup;
using Core::Extension::BehAdvUi;
using Core::Extension::EntityLink;

namespace {

class Piece : public BehAdvGameLevelCleanup {};
class Picture : public BehAdvGame {};
class Panel : public BehAdvUi {};

class SceneLinkTest : public ::testing::Test {
protected:
    SceneLinkTest() { engine::Scene::SetCurrent(&scene); }
    // The body runs before the members are destroyed, so the entities are reset while the scene
    // still exists and is still the current one.
    ~SceneLinkTest() override {
        contexts.Reset();
        engine::Scene::SetCurrent(nullptr);
    }

    // Stands in for the end of a frame: destroyed scene objects stay findable until this call.
    void EndFrame() { scene.DestroyPending(); }

    // Declared before the contexts, so it is destroyed after them.
    engine::Scene scene;
    Contexts contexts;
};

TEST_F(SceneLinkTest, GameLinkRecordsTransformAndIdentity) {
    engine::SceneObject& object = scene.CreateObject("joint");
    Picture& picture = object.AddBehaviour<Picture>();
    GameEntity* e = contexts.game.CreateEntity();

    picture.Init(e);

    ASSERT_TRUE(e->hasTransform());
    // Compares addresses: the component points at the object's own transform, not at a copy.
    EXPECT_EQ(e->transform()->value, &object.transform());
    ASSERT_TRUE(e->hasHashCode());
    EXPECT_EQ(e->hashCode()->value, object.GetInstanceID());
    EXPECT_EQ(picture.GameEntity(), e);
    EXPECT_EQ(EntityLink::GetEntity(object), e);
    // The owner of the retain is the scene object, not the behaviour on it.
    EXPECT_TRUE(e->IsRetainedBy(&object));
}

TEST_F(SceneLinkTest, LevelPieceIsMarkedForCleanupAndKnowsItsEntity) {
    Piece& piece = scene.CreateObject("shape").AddBehaviour<Piece>();
    GameEntity* e = contexts.game.CreateEntity();

    piece.Init(e);

    EXPECT_TRUE(e->isGameLevelCleanup());
    EXPECT_EQ(piece.entity(), e);
    EXPECT_EQ(piece.GameEntity(), e);
}

TEST_F(SceneLinkTest, DestroyingTheEntityTakesTheSceneObjectAtTheEndOfTheFrame) {
    engine::SceneObject& object = scene.CreateObject("finish");
    // The child carries no behaviour and no entity, so it can only disappear along with its
    // parent.
    scene.CreateObject("child", &object.transform());
    Piece& piece = object.AddBehaviour<Piece>();
    GameEntity* e = contexts.game.CreateEntity();
    piece.Init(e);

    e->Destroy();
    EXPECT_NE(scene.Find("finish"), nullptr) << "still there until the frame ends";
    // The retain is dropped inside Destroy itself, while the removal of the object waits for
    // EndFrame.
    EXPECT_EQ(e->retainCount(), 0) << "the link let go of the entity";
    EndFrame();

    EXPECT_EQ(scene.Find("finish"), nullptr);
    EXPECT_EQ(scene.Find("child"), nullptr);
}

TEST_F(SceneLinkTest, DestroyingTheSceneObjectLeavesTheEntityAlive) {
    engine::SceneObject& object = scene.CreateObject("level");
    Piece& piece = object.AddBehaviour<Piece>();
    GameEntity* e = contexts.game.CreateEntity();
    piece.Init(e);

    scene.Destroy(object);
    EndFrame();

    EXPECT_TRUE(e->isEnabled());
    // The components survive as well, so the loss of the view does not strip the entity.
    EXPECT_TRUE(e->isGameLevelCleanup());
    e->Destroy();  // no listener of the gone behaviour is left to call
    EXPECT_FALSE(e->isEnabled());
}

TEST_F(SceneLinkTest, UiLinkRecordsTheRectTransformOfItsObject) {
    engine::SceneObject& object = scene.CreateObject("screen");
    // Added before Init, so that the link has a rect to record when it runs.
    auto& rect = object.AddBehaviour<engine::RectTransform>();
    Panel& panel = object.AddBehaviour<Panel>();
    UiEntity* e = contexts.ui.CreateEntity();

    panel.Init(e);

    ASSERT_TRUE(e->hasRectTransform());
    EXPECT_EQ(e->rectTransform()->value, &rect);
    EXPECT_EQ(e->hashCode()->value, object.GetInstanceID());
    EXPECT_EQ(panel.UIEntity(), e);
}

TEST_F(SceneLinkTest, WrongContextIsRefusedBeforeAnythingIsLinked) {
    engine::SceneObject& object = scene.CreateObject("joint");
    Picture& picture = object.AddBehaviour<Picture>();
    UiEntity* e = contexts.ui.CreateEntity();

    // A UI entity compiles as an argument here; the mismatch shows up only as an exception at run
    // time.
    EXPECT_THROW(picture.Init(e), std::invalid_argument);
    // An object without a link gives null, so this and the zero retain count show that the throw
    // left neither side half linked.
    EXPECT_EQ(EntityLink::GetEntity(object), nullptr);
    EXPECT_EQ(e->retainCount(), 0);
}

TEST_F(SceneLinkTest, SecondInitFailsBecauseTheComponentsAreAdded) {
    Picture& picture = scene.CreateObject("joint").AddBehaviour<Picture>();
    GameEntity* e = contexts.game.CreateEntity();
    picture.Init(e);
    // Pins only that it throws, not the exception type.
    EXPECT_ANY_THROW(picture.Init(e));
}

// A view whose own OnDestroy forgets the base part.
class ForgetfulPiece : public BehAdvGameLevelCleanup {
protected:
    // Hides the inherited OnDestroy without calling it, so the link's teardown cannot depend on
    // subclasses chaining to the base.
    void OnDestroy() override {}
};

struct LeftBehindCase {
    const char* name;
    bool inactiveWhenLinked;  // its Awake (and so its OnDestroy) never runs
    bool forgetfulSubclass;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct.
void PrintTo(const LeftBehindCase& c, std::ostream* os) {
    *os << c.name;
}

class ViewGoneBeforeItsEntity : public SceneLinkTest,
                                public ::testing::WithParamInterface<LeftBehindCase> {};

// Under AddressSanitizer a listener left behind is a use-after-free when the entity goes.
TEST_P(ViewGoneBeforeItsEntity, LeavesNoListenerAndNoLinkBehind) {
    engine::SceneObject& object = scene.CreateObject("view");
    if (GetParam().inactiveWhenLinked) {
        // Has to come before AddBehaviour, or the behaviour would be added to an active object and
        // the case would lose its point.
        object.SetActive(false);
    }
    // The two subclasses are siblings with no conversion between them, so one branch is cast to
    // the shared base to give the conditional a common type.
    BehAdvGameLevelCleanup& view = GetParam().forgetfulSubclass
                                       ? static_cast<BehAdvGameLevelCleanup&>(
                                             object.AddBehaviour<ForgetfulPiece>())
                                       : object.AddBehaviour<Piece>();
    GameEntity* e = contexts.game.CreateEntity();
    view.Init(e);
    ASSERT_TRUE(e->IsRetainedBy(&object));

    scene.Destroy(object);
    EndFrame();

    EXPECT_EQ(e->retainCount(), 0) << "the link let go of the entity";
    e->Destroy();  // tells every destroy listener still hooked on
    EXPECT_EQ(scene.objectCount(), 0);
}

// The case with both flags false is left to DestroyingTheSceneObjectLeavesTheEntityAlive, which
// uses an active Piece.
INSTANTIATE_TEST_SUITE_P(
    Views, ViewGoneBeforeItsEntity,
    ::testing::Values(LeftBehindCase{"LinkedWhileInactive", true, false},
                      LeftBehindCase{"SubclassOnDestroySkipsTheBase", false, true},
                      LeftBehindCase{"Both", true, true}),
    [](const ::testing::TestParamInfo<LeftBehindCase>& info) {
        // Becomes part of the test's name, so case names must hold no spaces or punctuation.
        return std::string(info.param.name);
    });

}  // namespace
