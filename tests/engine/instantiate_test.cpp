/*
 * Copies small object trees with Scene::Instantiate and checks what the copies hold.
 * BehaviourRegistry is told which fields of a behaviour take part; references into the copied tree
 * must then point at the copy's own parts, while references to anything else stay as they were.
 * The fixture registers Link and builds a root with one child next to an outside object, and the
 * tests copy that root or an object of their own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene.h"
#include "tests/common/log_capture.h"

namespace {

using engine::Scene;
using engine::SceneObject;

// Has a field for each kind of reference under test: an object, a transform, a behaviour and a
// list of behaviours. The number stands for plain data.
class Link : public engine::Behaviour {
public:
    int value = 0;
    SceneObject* other = nullptr;
    engine::Transform* otherTransform = nullptr;
    Link* peer = nullptr;
    std::vector<Link*> peers;
};

// Must stay out of the registry, since the warning test relies on that.
class Unregistered : public engine::Behaviour {};

// The test registers value alone, so the copy keeps its own awakes and valueAtAwake. A
// valueAtAwake of -1 would mean that Awake did not run, and 0 that it ran before the fields were
// copied.
class AwakeProbe : public engine::Behaviour {
public:
    int value = 0;
    int valueAtAwake = -1;
    int awakes = 0;

protected:
    void Awake() override {
        valueAtAwake = value;
        ++awakes;
    }
};

class InstantiateTest : public ::testing::Test {
protected:
    InstantiateTest() {
        engine::BehaviourRegistry::instance()
            .Register<Link>("InstantiateTestLink")
            .Field("value", &Link::value)
            .Field("other", &Link::other)
            .Field("otherTransform", &Link::otherTransform)
            .Field("peer", &Link::peer)
            .Field("peers", &Link::peers);
        // The template: root -> child; root's link points at the child, the child's at the root,
        // and both at an object outside the template.
        outside_ = &scene_.CreateObject("outside");
        outsideLink_ = &outside_->AddBehaviour<Link>();
        root_ = &scene_.CreateObject("root");
        root_->SetActive(false);
        child_ = &scene_.CreateObject("child", &root_->transform());
        rootLink_ = &root_->AddBehaviour<Link>();
        childLink_ = &child_->AddBehaviour<Link>();
        rootLink_->value = 7;
        rootLink_->other = child_;
        rootLink_->otherTransform = &child_->transform();
        rootLink_->peer = childLink_;
        // Mixes a link inside the template with one outside it, so one list shows both treatments
        // and that the order is kept.
        rootLink_->peers = {childLink_, outsideLink_};
        childLink_->other = outside_;
        childLink_->peer = rootLink_;
    }

    rs_test::LogCapture log_;
    Scene scene_;
    SceneObject* outside_;
    Link* outsideLink_;
    SceneObject* root_;
    SceneObject* child_;
    Link* rootLink_;
    Link* childLink_;
};

TEST_F(InstantiateTest, ReferencesInsideTheCopyPointIntoTheCopy) {
    SceneObject& copy = scene_.Instantiate(*root_);
    // Stops here if the copy has no child, since GetChild(0) is used next.
    ASSERT_EQ(copy.transform().childCount(), 1);
    SceneObject& copyChild = copy.transform().GetChild(0)->sceneObject();
    Link* copyLink = copy.GetBehaviour<Link>();
    Link* copyChildLink = copyChild.GetBehaviour<Link>();
    ASSERT_NE(copyLink, nullptr);
    ASSERT_NE(copyChildLink, nullptr);
    EXPECT_EQ(copyLink->other, &copyChild);
    EXPECT_EQ(copyLink->otherTransform, &copyChild.transform());
    EXPECT_EQ(copyLink->peer, copyChildLink);
    EXPECT_EQ(copyChildLink->peer, copyLink);
    EXPECT_EQ(copyLink->peers, (std::vector<Link*>{copyChildLink, outsideLink_}));
}

TEST_F(InstantiateTest, ReferencesOutsideTheCopyKeepTheOriginal) {
    SceneObject& copy = scene_.Instantiate(*root_);
    EXPECT_EQ(copy.transform().GetChild(0)->sceneObject().GetBehaviour<Link>()->other, outside_);
}

TEST_F(InstantiateTest, CopyHasTheValuesNameAndActiveStateOfTheOriginal) {
    SceneObject& copy = scene_.Instantiate(*root_, &outside_->transform());
    // The suffix goes on the root of the copy; the child below keeps its plain name.
    EXPECT_EQ(copy.name(), "root(Clone)");
    EXPECT_EQ(copy.transform().GetChild(0)->sceneObject().name(), "child");
    EXPECT_EQ(copy.GetBehaviour<Link>()->value, 7);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(copy.transform().parent(), &outside_->transform());
    EXPECT_NE(copy.GetInstanceID(), root_->GetInstanceID());
}

TEST_F(InstantiateTest, CopyWakesOnceWithItsFieldsAlreadyCopied) {
    engine::BehaviourRegistry::instance()
        .Register<AwakeProbe>("InstantiateTestAwakeProbe")
        .Field("value", &AwakeProbe::value);
    SceneObject& original = scene_.CreateObject("probe");
    original.AddBehaviour<AwakeProbe>().value = 42;
    SceneObject& copy = scene_.Instantiate(original);
    const AwakeProbe* probe = copy.GetBehaviour<AwakeProbe>();
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(probe->valueAtAwake, 42);
}

TEST_F(InstantiateTest, UnregisteredBehaviourIsLeftOutWithAWarning) {
    root_->AddBehaviour<Unregistered>();
    SceneObject& copy = scene_.Instantiate(*root_);
    EXPECT_EQ(copy.GetBehaviour<Unregistered>(), nullptr);
    EXPECT_EQ(log_.Count(engine::LogType::Warning), 1);
}

TEST_F(InstantiateTest, CopyMadeInsideTheOriginalCopiesTheTreeAsItWas) {
    // Spawning under the original itself or under one of its children must not copy the copy.
    struct Case {
        const char* name;
        SceneObject* parent;
    };
    for (const Case& c : {Case{"under the original", root_}, Case{"under its child", child_}}) {
        SCOPED_TRACE(c.name);
        const int before = scene_.objectCount();
        // Root and child are two objects, hence before + 2. If the copy were attached before the
        // tree had been read, copying under the child would give the copied child a child of its
        // own, which the childCount of 0 below rules out.
        SceneObject& copy = scene_.Instantiate(*root_, &c.parent->transform());
        EXPECT_EQ(scene_.objectCount(), before + 2);
        EXPECT_EQ(copy.transform().parent(), &c.parent->transform());
        ASSERT_EQ(copy.transform().childCount(), 1);
        EXPECT_EQ(copy.transform().GetChild(0)->childCount(), 0);
        // The next case needs the template as it was: a copy left under the root would be copied
        // along and give childCount 2. DestroyPending has the removal carried out before the next
        // pass.
        scene_.Destroy(copy);
        scene_.DestroyPending();
    }
}

}  // namespace
