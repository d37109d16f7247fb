/*
 * Exercises the life of scene objects: creation, waking, frames, activation, parenting, searching
 * and delayed destruction. Test behaviours append their callbacks to one shared list, and tests
 * compare that list with the expected order after running frames. Destroy merely marks an object;
 * removal happens in DestroyPending, which a frame also performs. The fixture clears the list and
 * makes its scene the current one before a test starts.
 */
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime/player_loop.h"
#include "tests/common/log_capture.h"

namespace {

using engine::Behaviour;
using engine::Scene;
using engine::SceneObject;

// The scene constructs behaviours itself from their type, so recorders reach the list through this
// function and are not handed one.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Awake runs inside AddBehaviour, before a caller can set the label, so it is recorded as
// "r.Awake" even for a recorder that is renamed right afterwards.
class Recorder : public Behaviour {
public:
    std::string label = "r";

protected:
    void Awake() override { Calls().push_back(label + ".Awake"); }
    void Start() override { Calls().push_back(label + ".Start"); }
    void Update() override { Calls().push_back(label + ".Update"); }
    void OnDestroy() override { Calls().push_back(label + ".OnDestroy"); }
};

// Gives type searches something to find without adding entries to the call list.
class Marker : public Behaviour {};

class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        Calls().clear();
        Scene::SetCurrent(&scene);
    }
    // Runs before the scene member is destroyed, so the current-scene pointer does not outlive the
    // scene.
    ~SceneTest() override { Scene::SetCurrent(nullptr); }

    void Frame() { engine::PlayerLoop::RunFrame(scene); }

    rs_test::LogCapture log;
    Scene scene;
};

TEST_F(SceneTest, DestroyedObjectIsFoundInTheSameFrameAndGoneInTheNext) {
    SceneObject& object = scene.CreateObject("victim");
    object.AddBehaviour<Marker>();
    scene.Destroy(object);
    EXPECT_NE(scene.FindObjectOfType<Marker>(), nullptr);
    EXPECT_TRUE(object.isDestroyPending());
    scene.DestroyPending();  // end of the frame
    EXPECT_EQ(scene.FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(scene.objectCount(), 0);
}

TEST_F(SceneTest, DestroyTakesTheChildrenAndCallsOnDestroyOfWokenBehaviours) {
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& child = scene.CreateObject("child", &parent.transform());
    parent.AddBehaviour<Recorder>().label = "p";
    child.AddBehaviour<Recorder>().label = "c";
    // Drops the Awake entries. The checks below look for both OnDestroy calls but leave their
    // order open.
    Calls().clear();
    scene.Destroy(parent);
    Frame();
    EXPECT_EQ(scene.objectCount(), 0);
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "p.OnDestroy"), Calls().end());
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "c.OnDestroy"), Calls().end());
}

TEST_F(SceneTest, DestroyedObjectGetsNoUpdateInItsLastFrame) {
    SceneObject& object = scene.CreateObject("o");
    object.AddBehaviour<Recorder>();
    // Gets Start and the first Update out of the way, so a missing Update later is due to the
    // pending destruction and not to a behaviour that had yet to start.
    Frame();
    Calls().clear();
    scene.Destroy(object);
    Frame();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r.OnDestroy"}));
}

TEST_F(SceneTest, CallbacksRunAwakeAtCreationThenStartBeforeTheFirstUpdate) {
    scene.CreateObject("o").AddBehaviour<Recorder>();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r.Awake"}));
    Frame();
    Frame();
    // The first frame runs Start and Update together; the second adds just Update.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r.Awake", "r.Start", "r.Update", "r.Update"}));
}

TEST_F(SceneTest, InactiveObjectWakesWhenActivated) {
    SceneObject& parent = scene.CreateObject("parent");
    parent.SetActive(false);
    SceneObject& child = scene.CreateObject("child", &parent.transform());
    child.AddBehaviour<Recorder>();
    Frame();
    // Adding a behaviour below an inactive parent does not wake it, and neither does a frame.
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    parent.SetActive(true);
    // Activation wakes the child at once, without a frame. Start is still outstanding and would
    // come with the next one.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r.Awake"}));
}

TEST_F(SceneTest, SearchesSkipInactiveObjectsUnlessAsked) {
    SceneObject& a = scene.CreateObject("a");
    a.AddBehaviour<Marker>();
    a.SetActive(false);
    scene.CreateObject("b").AddBehaviour<Marker>();
    EXPECT_EQ(scene.FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(scene.FindObjectsOfType<Marker>(true).size(), 2u);
    // The inactive "a" was created first, so it wins once inactive objects count. The free
    // function below searches the current scene and skips it, giving the marker of "b" at index 1.
    EXPECT_EQ(&scene.FindObjectOfType<Marker>(true)->sceneObject(), &a);
    EXPECT_EQ(engine::FindObjectOfType<Marker>(), scene.object(1).GetBehaviour<Marker>());
}

TEST_F(SceneTest, InstanceIdsAreUniqueAndNeverReused) {
    std::set<int> seen;
    for (int i = 0; i < 3; ++i) {
        SceneObject& o = scene.CreateObject("o");
        // Insert reports false for an id already seen. Objects and behaviours share one set, so an
        // id must not repeat across the two kinds either.
        EXPECT_TRUE(seen.insert(o.GetInstanceID()).second);
        EXPECT_TRUE(seen.insert(o.AddBehaviour<Marker>().GetInstanceID()).second);
        scene.Destroy(o);
        // Really removes the object before the next round, which would expose ids taken from freed
        // slots or addresses.
        scene.DestroyPending();
    }
}

TEST_F(SceneTest, SetParentKeepsTheWorldPoseByDefault) {
    SceneObject& parent = scene.CreateObject("parent");
    parent.transform().position({10.0f, 0.0f, 0.0f});
    parent.transform().localScale({2.0f, 2.0f, 2.0f});
    parent.transform().localEulerAngles({0.0f, 90.0f, 0.0f});
    SceneObject& child = scene.CreateObject("child");
    child.transform().position({10.0f, 0.0f, 4.0f});
    child.transform().SetParent(&parent.transform());
    const glm::vec3 world = child.transform().position();
    EXPECT_NEAR(world.x, 10.0f, 1e-4f);
    EXPECT_NEAR(world.z, 4.0f, 1e-4f);
    const glm::vec3 local = child.transform().localPosition();
    // The length is compared because the parent's yaw also turns the offset onto another local
    // axis.
    EXPECT_NEAR(glm::length(local), 2.0f, 1e-4f);  // 4 units away at scale 2
    EXPECT_EQ(scene.rootCount(), 1);
}

TEST_F(SceneTest, SetParentWithoutWorldPositionStaysKeepsTheLocalPose) {
    SceneObject& parent = scene.CreateObject("parent");
    parent.transform().position({5.0f, 0.0f, 0.0f});
    SceneObject& child = scene.CreateObject("child");
    child.transform().localPosition({1.0f, 0.0f, 0.0f});
    child.transform().SetParent(&parent.transform(), false);
    // The local x of 1 is kept and now counts from the parent's 5, giving 6.
    EXPECT_NEAR(child.transform().position().x, 6.0f, 1e-5f);
}

TEST_F(SceneTest, ParentingAnObjectUnderItsOwnChildIsRefused) {
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& child = scene.CreateObject("child", &parent.transform());
    // Accepting this would close a loop in the hierarchy, so the parent must stay a root and an
    // error is logged.
    parent.transform().SetParent(&child.transform());
    EXPECT_EQ(parent.transform().parent(), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

TEST_F(SceneTest, EulerAnglesRoundTrip) {
    // The angles stay clear of 90 degrees, where different Euler triples can describe the same
    // rotation and the comparison would mean little.
    const glm::vec3 angles{30.0f, 45.0f, 60.0f};
    const glm::vec3 back = engine::Transform::QuatToEuler(engine::Transform::EulerToQuat(angles));
    EXPECT_NEAR(back.x, angles.x, 1e-3f);
    EXPECT_NEAR(back.y, angles.y, 1e-3f);
    EXPECT_NEAR(back.z, angles.z, 1e-3f);
}

// Runs `onDestroy` from its OnDestroy.
class DestroyHook : public Behaviour {
public:
    std::function<void()> onDestroy;

protected:
    void OnDestroy() override {
        // Calling an empty std::function throws, so a hook that was not set is skipped.
        if (onDestroy) {
            onDestroy();
        }
    }
};

// Every parent pointer of the scene's objects names an object that is still in the scene
// (compared as addresses only, so a dangling pointer is never followed).
bool ParentsAreLive(const Scene& scene) {
    // Filled completely before any check, because a parent may come later in the object order than
    // its child.
    std::set<const engine::Transform*> live;
    for (int i = 0; i < scene.objectCount(); ++i) {
        live.insert(&scene.object(i).transform());
    }
    for (int i = 0; i < scene.objectCount(); ++i) {
        const engine::Transform* parent = scene.object(i).transform().parent();
        if (parent != nullptr && live.count(parent) == 0) {
            return false;
        }
    }
    return true;
}

TEST_F(SceneTest, ObjectsThatJoinADyingTreeGoWithItAndLeaveNoDanglingParent) {
    // Each case destroys "dying" (with its child "member") and then hangs something below the
    // dying tree; "keeper" must be the only object left.
    struct Case {
        const char* name;
        // Runs between Destroy and DestroyPending. The hooks it installs fire later, inside
        // DestroyPending, so they may refer to objects of the scene but not to locals of this
        // function.
        std::function<void(Scene&, SceneObject& dying, SceneObject& member, SceneObject& keeper)>
            after;
    };
    const Case cases[] = {
        {"a child made below a member that moved out after Destroy",
         [](Scene& s, SceneObject&, SceneObject& member, SceneObject& keeper) {
             // Membership of the dying tree is settled at Destroy: moving under "keeper" does not
             // rescue the member, and "late" goes with it.
             member.transform().SetParent(&keeper.transform());
             s.CreateObject("late", &member.transform());
         }},
        {"an object made below the dying object in its OnDestroy",
         [](Scene& s, SceneObject& dying, SceneObject&, SceneObject&) {
             dying.AddBehaviour<DestroyHook>().onDestroy = [&s, &dying] {
                 s.CreateObject("born in OnDestroy", &dying.transform());
             };
         }},
        {"a new object moved below the dying object in its OnDestroy",
         [](Scene& s, SceneObject& dying, SceneObject&, SceneObject&) {
             // The stray is not marked for destruction and joins the tree while removal is already
             // under way. Had removal fixed its list beforehand, the stray would survive with a
             // parent that is gone.
             SceneObject& stray = s.CreateObject("stray");
             dying.AddBehaviour<DestroyHook>().onDestroy = [&stray, &dying] {
                 stray.transform().SetParent(&dying.transform());
             };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene per case keeps the object count and index 0 independent of earlier cases.
        Scene local;
        SceneObject& keeper = local.CreateObject("keeper");
        SceneObject& dying = local.CreateObject("dying");
        SceneObject& member = local.CreateObject("member", &dying.transform());
        local.Destroy(dying);
        c.after(local, dying, member, keeper);
        local.DestroyPending();
        EXPECT_TRUE(ParentsAreLive(local));
        EXPECT_EQ(local.objectCount(), 1);
        EXPECT_EQ(&local.object(0), &keeper);
        // Catches the opposite leftover: a child entry in "keeper" for the member that moved there
        // and was then removed.
        EXPECT_EQ(keeper.transform().childCount(), 0);
    }
}

}  // namespace
