/*
 * Loads scenes, prefabs and raw JSON assets, and checks both what gets built and how bad input is
 * turned down. Scene text goes through the loader into the fixture's scene, where a registered
 * test behaviour receives the parsed fields and resolved references. Prefab files are written to a
 * temporary assets folder first, then loaded as templates into a separate scene. The behaviour
 * registry, the assets root and the prefab templates are shared by the whole process, so tests set
 * or clear them before loading. Failures are judged by the return value together with the captured
 * log.
 */
#include "engine/scene/scene_loader.h"

#include <gtest/gtest.h>

#include "engine/scene/layer.h"

#include <set>

#include "engine/assets/resources.h"
#include "engine/scene/camera.h"
#include "engine/scene/collider.h"
#include "engine/scene/engine_behaviours.h"
#include "tests/common/case_name.h"
#include "tests/common/hostile_assets.h"
#include "tests/common/log_capture.h"
#include "tests/common/temp_dir.h"

namespace {

using engine::SceneLoader;

// Has a field for several kinds of value the loader can fill: signed and unsigned integers, text,
// an object, a behaviour, a prefab and a list. Values are read back directly after a load.
class Holder : public engine::Behaviour {
public:
    int count = 0;
    unsigned int size = 0;
    std::string label;
    engine::SceneObject* target = nullptr;
    engine::Camera* camera = nullptr;
    engine::SceneObject* prefab = nullptr;
    std::vector<engine::Transform*> points;
    bool wokeWithTarget = false;

protected:
    // Records whether the reference was already in place when Awake ran. If the loader woke
    // behaviours before resolving references, this would stay false even though target ends up
    // set.
    void Awake() override { wokeWithTarget = target != nullptr; }
};

class SceneLoaderTest : public ::testing::Test {
protected:
    // Registration has to come before a load, since a type name missing from the registry makes
    // the scene fail. It is repeated for every test of the fixture on one shared registry.
    // Clearing the prefabs drops templates an earlier test loaded from its own folder, so equal
    // paths such as prefabs/a.json are read afresh.
    SceneLoaderTest() {
        engine::RegisterEngineBehaviours(engine::BehaviourRegistry::instance());
        engine::BehaviourRegistry::instance()
            .Register<Holder>("LoaderTestHolder")
            .Field("count", &Holder::count)
            .Field("size", &Holder::size)
            .Field("label", &Holder::label)
            .Field("target", &Holder::target)
            .Field("camera", &Holder::camera)
            .Field("prefab", &Holder::prefab)
            .Field("points", &Holder::points);
        engine::Resources::SetRoot(assets.path());
        engine::Prefabs::Clear();
    }
    // Runs before the members are destroyed, so the templates go while the log capture, the folder
    // and the scene still exist.
    ~SceneLoaderTest() override { engine::Prefabs::Clear(); }

    // The path is just the name used in error messages; nothing is read from disk. The text must
    // be well-formed JSON, because parse throws on a syntax error instead of letting this return
    // false.
    bool Load(const std::string& text) {
        return SceneLoader::LoadData(scene, nlohmann::json::parse(text), "scenes/test.json");
    }

    // Declared first so that it is destroyed last and is still capturing while the scene is torn
    // down.
    rs_test::LogCapture log;
    rs_test::TempDir assets;
    engine::Scene scene;
};

TEST_F(SceneLoaderTest, BuildsObjectsWithFieldsAndReferencesBeforeAwake) {
    ASSERT_TRUE(Load(R"({"objects": [
        {"id": 1, "name": "cam", "position": [0, 1, 2], "rotation": [0, 90, 0],
         "behaviours": [{"type": "Camera", "id": 5, "fieldOfView": 40}]},
        {"name": "holder", "behaviours": [{"type": "LoaderTestHolder", "count": 3, "label": "x",
            "target": {"ref": 1}, "camera": {"ref": 1}, "points": [{"ref": 1}, null]}],
         "children": [{"name": "kid", "active": false}]}
    ]})"));
    // Objects are numbered parent before child in file order: cam is 0, holder is 1 and kid is 2.
    ASSERT_EQ(scene.objectCount(), 3);
    auto* holder = scene.FindObjectOfType<Holder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->count, 3);
    EXPECT_EQ(holder->label, "x");
    EXPECT_EQ(holder->target, &scene.object(0));
    // The reference gives the object's id 1, not the camera's own id 5. For a behaviour field the
    // loader then looks on that object for a behaviour of the field's type.
    EXPECT_EQ(holder->camera, scene.object(0).GetBehaviour<engine::Camera>());
    ASSERT_EQ(holder->points.size(), 2u);
    EXPECT_EQ(holder->points[0], &scene.object(0).transform());
    // A null in a list keeps its place, so the indexes still match the file.
    EXPECT_EQ(holder->points[1], nullptr);
    EXPECT_TRUE(holder->wokeWithTarget);
    EXPECT_FLOAT_EQ(scene.object(0).GetBehaviour<engine::Camera>()->fieldOfView, 40.0f);
    // A yaw of 90 degrees turns forward onto the x axis; the tolerance covers rounding in the
    // rotation.
    EXPECT_NEAR(scene.object(0).transform().forward().x, 1.0f, 1e-5f);
    EXPECT_FALSE(scene.object(2).activeSelf());
}

// Holds a scene that parses as JSON but must not load, and the text expected right after the file
// name in the error. The text may stop short of the full message, as the second layer case does.
struct BadScene {
    const char* text;
    const char* message;
};

class BadSceneTest : public SceneLoaderTest, public ::testing::WithParamInterface<BadScene> {};

// Loading is all or nothing: in the first case object "a" is valid and comes before the faulty
// "b", yet it must not remain either. The count is an ASSERT because the failure output below
// reads the last log entry, which has to exist.
TEST_P(BadSceneTest, FailsNamingTheFileAndTheObjectAndLeavesNothing) {
    EXPECT_FALSE(Load(GetParam().text));
    EXPECT_EQ(scene.objectCount(), 0);
    ASSERT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(std::string("scenes/test.json: ") + GetParam().message))
        << log.entries.back().message;
}

// Nested objects are named by path, as in "p/c". Cut to 32 bits, 4294967297 would become 1 and
// collide with the id of "b", and -4294967295 would become 1 too. As field values, 4294967296
// would turn into 0 and -1 into 4294967295 in the unsigned field. The number 1e10 is whole, but
// JSON reads an exponent as floating point, so it gets the type error and not the range error.
// 1e300 fits a double but not the float behind fieldOfView.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneTest,
    ::testing::Values(
        BadScene{R"({"objects": [{"name": "a"}, {"name": "b", "behaviours": [{"type": "Nope"}]}]})",
                 "object \"b\": unknown behaviour type \"Nope\""},
        BadScene{
            R"({"objects": [{"name": "p", "children": [{"name": "c", "behaviours": [
                    {"type": "LoaderTestHolder", "count": "many"}]}]}]})",
            "object \"p/c\", behaviour LoaderTestHolder: field \"count\": expected an integer"},
        BadScene{
            R"({"objects": [{"name": "a", "behaviours": [{"type": "LoaderTestHolder", "colour": 1}]}]})",
            "object \"a\", behaviour LoaderTestHolder: unknown field \"colour\""},
        BadScene{R"({"objects": [{"name": "a", "behaviours": [{"type": "LoaderTestHolder",
                    "target": {"ref": 9}}]}]})",
                 "object \"a\", behaviour LoaderTestHolder, field \"target\": no object or "
                 "behaviour has id 9"},
        BadScene{R"({"objects": [{"id": 1, "name": "a", "behaviours": [{"type": "LoaderTestHolder",
                    "camera": {"ref": 1}}]}]})",
                 "object \"a\", behaviour LoaderTestHolder, field \"camera\": object \"a\" has no "
                 "behaviour of the field's type"},
        BadScene{R"({"objects": [{"name": "a", "positon": [0, 0, 0]}]})",
                 "object \"a\": unknown key \"positon\""},
        BadScene{R"({"objects": [{"name": "a", "layer": 32}]})",
                 "object \"a\": \"layer\" must be a layer number 0 to 31 or a layer's name"},
        BadScene{R"({"objects": [{"name": "a", "layer": "Nowhere"}]})",
                 "object \"a\": \"layer\" must be a layer number"},
        BadScene{R"({"objects": [{"id": 1, "name": "a"}, {"id": 1, "name": "b"}]})",
                 "object \"b\": id 1 is used twice"},
        // Ids beyond the int range would otherwise be cut down and meet other ids.
        BadScene{R"({"objects": [{"id": 4294967297, "name": "a"}, {"id": 1, "name": "b"}]})",
                 "object \"a\": \"id\" must be an integer from -2147483648 to 2147483647"},
        BadScene{R"({"objects": [{"name": "a", "behaviours": [{"type": "LoaderTestHolder",
                    "id": -4294967295}]}]})",
                 "object \"a\", behaviour LoaderTestHolder: \"id\" must be an integer from"},
        BadScene{R"({"objects": [{"id": 1, "name": "a", "behaviours": [{"type": "LoaderTestHolder",
                    "target": {"ref": 4294967297}}]}]})",
                 "object \"a\", behaviour LoaderTestHolder, field \"target\": \"ref\" must be an "
                 "integer id"},
        // Behaviour fields take only what fits them: no wrapped, cut or rounded numbers.
        BadScene{R"({"objects": [{"name": "a", "behaviours": [{"type": "LoaderTestHolder",
                    "count": 4294967296}]}]})",
                 "object \"a\", behaviour LoaderTestHolder: field \"count\": integer 4294967296 "
                 "is out of range"},
        BadScene{R"({"objects": [{"name": "a", "behaviours": [{"type": "LoaderTestHolder",
                    "count": -2147483649}]}]})",
                 "object \"a\", behaviour LoaderTestHolder: field \"count\": integer -2147483649 "
                 "is out of range"},
        BadScene{R"({"objects": [{"name": "a", "behaviours": [{"type": "LoaderTestHolder",
                    "count": 2.5}]}]})",
                 "object \"a\", behaviour LoaderTestHolder: field \"count\": expected an "
                 "integer"},
        BadScene{R"({"objects": [{"name": "a", "behaviours": [{"type": "LoaderTestHolder",
                    "count": 1e10}]}]})",
                 "object \"a\", behaviour LoaderTestHolder: field \"count\": expected an "
                 "integer"},
        BadScene{R"({"objects": [{"name": "a", "behaviours": [{"type": "LoaderTestHolder",
                    "size": -1}]}]})",
                 "object \"a\", behaviour LoaderTestHolder: field \"size\": integer -1 is out "
                 "of range"},
        BadScene{R"({"objects": [{"name": "a", "behaviours": [{"type": "Camera",
                    "fieldOfView": 1e300}]}]})",
                 "object \"a\", behaviour Camera: field \"fieldOfView\": number 1e+300 is out of "
                 "range"},
        BadScene{R"({"objects": [{"name": "a", "position": [0, -1e300, 0]}]})",
                 "object \"a\": \"position\" must be [x, y, z]"},
        BadScene{R"({"objects": [{"behaviours": []}]})", "an object: needs a \"name\""},
        BadScene{R"({"things": []})", "top level: unknown key \"things\""}),
    [](const ::testing::TestParamInfo<BadScene>& info) {
        // The index is passed along because the 2.5 and 1e10 cases expect the same message, and
        // GoogleTest demands unique case names.
        return rs_test::CaseName(info.param.message, info.index);
    });

TEST_F(SceneLoaderTest, LayerIsANumberOrAName) {
    ASSERT_TRUE(
        Load(R"({"objects": [{"name": "a", "layer": 5}, {"name": "b", "layer": "Ignore Raycast"},
                       {"name": "c"}]})"));
    // The number 5 is the UI layer, a string is looked up by layer name, and a missing key gives
    // the default layer.
    EXPECT_EQ(scene.object(0).layer(), engine::Layers::kUi);
    EXPECT_EQ(scene.object(1).layer(), engine::Layers::kIgnoreRaycast);
    EXPECT_EQ(scene.object(2).layer(), engine::Layers::kDefault);
}

TEST_F(SceneLoaderTest, PrefabReferenceGivesADormantTemplateThatSpawnsIntoTheScene) {
    // The file must exist before the load below, because the asset reference is resolved while the
    // scene loads.
    rs_test::TempDir::Write(
        assets / "prefabs/ball.json",
        R"({"objects": [{"name": "Ball", "behaviours": [{"type": "SphereCollider", "radius": 2}]}]})");
    ASSERT_TRUE(Load(R"({"objects": [{"name": "spawner", "behaviours": [
        {"type": "LoaderTestHolder", "prefab": {"asset": "prefabs/ball.json"}}]}]})"));
    auto* holder = scene.FindObjectOfType<Holder>();
    ASSERT_NE(holder->prefab, nullptr);
    // The template lives in its own dormant scene, so its collider must not turn up in a search of
    // the loaded scene until a copy has been made.
    EXPECT_TRUE(holder->prefab->scene().dormant());
    EXPECT_EQ(scene.FindObjectOfType<engine::SphereCollider>(), nullptr);
    // Instantiate puts a copy into the target scene and adds "(Clone)" to its name. The copy
    // carries the radius from the file, and its collider becomes the one the search finds.
    engine::SceneObject& ball = scene.Instantiate(*holder->prefab);
    EXPECT_EQ(ball.name(), "Ball(Clone)");
    EXPECT_FLOAT_EQ(ball.GetBehaviour<engine::SphereCollider>()->radius, 2.0f);
    EXPECT_EQ(scene.FindObjectOfType<engine::SphereCollider>(),
              ball.GetBehaviour<engine::SphereCollider>());
}

TEST_F(SceneLoaderTest, ReferenceToABehaviourIdOfAPrefabGivesThatVeryBehaviour) {
    rs_test::TempDir::Write(assets / "prefabs/cams.json", R"({"objects": [{"id": 1, "name": "Rig",
        "behaviours": [{"type": "Camera", "id": 2, "fieldOfView": 10},
                       {"type": "Camera", "id": 3, "fieldOfView": 20}]}]})");
    struct Case {
        int id;
        float fieldOfView;
    };
    // Both cameras share a type and an object, so ids 2 and 3 can be told apart by the behaviour
    // id alone. Id 1 names the object and gives its first camera, hence 10.
    for (const Case& c : {Case{2, 10.0f}, Case{3, 20.0f}, Case{1, 10.0f}}) {
        SCOPED_TRACE(c.id);
        // Removes the previous round's holder; otherwise the search below could return that one.
        // Pointers from an earlier round are invalid after this.
        scene.Clear();
        ASSERT_TRUE(
            Load(R"({"objects": [{"name": "user", "behaviours": [{"type": "LoaderTestHolder",
            "camera": {"asset": "prefabs/cams.json", "ref": )" +
                 std::to_string(c.id) + "}}]}]}"));
        const Holder* holder = scene.FindObjectOfType<Holder>();
        ASSERT_NE(holder->camera, nullptr);
        EXPECT_EQ(holder->camera->fieldOfView, c.fieldOfView);
    }
}

TEST_F(SceneLoaderTest, PrefabsReferringToEachOtherLeaveNoPointerIntoAFailedOne) {
    // a.json loads b.json, which points back at a.json's root; then a.json fails. b.json must not
    // keep a pointer to the objects a.json took away with it.
    rs_test::TempDir::Write(assets / "prefabs/a.json", R"({"objects": [{"name": "A", "behaviours": [
        {"type": "LoaderTestHolder", "prefab": {"asset": "prefabs/b.json"},
         "target": {"ref": 99}}]}]})");
    rs_test::TempDir::Write(assets / "prefabs/b.json", R"({"objects": [{"name": "B", "behaviours": [
        {"type": "LoaderTestHolder", "prefab": {"asset": "prefabs/a.json"}}]}]})");
    // Fails because no object or behaviour in a.json has id 99, after b.json has been pulled in by
    // the prefab field.
    EXPECT_EQ(engine::Prefabs::Load("prefabs/a.json"), nullptr);
    // Depends on a.json, which still cannot load, so asking for b.json directly fails as well.
    EXPECT_EQ(engine::Prefabs::Load("prefabs/b.json"), nullptr);
    const engine::Scene& templates = engine::Prefabs::templates();
    // Collects the addresses of the templates that exist now. Stored pointers are looked up in
    // this set and not followed, so a stale one shows up as a failed check instead of a read of
    // freed memory.
    std::set<const engine::SceneObject*> live;
    for (int i = 0; i < templates.objectCount(); ++i) {
        live.insert(&templates.object(i));
    }
    for (int i = 0; i < templates.objectCount(); ++i) {
        const Holder* holder = templates.object(i).GetBehaviour<Holder>();
        // A prefab field that was reset to null satisfies the rule just as a pointer to an
        // existing template does.
        if (holder != nullptr && holder->prefab != nullptr) {
            EXPECT_EQ(live.count(holder->prefab), 1u) << templates.object(i).name();
        }
    }
}

// A chain of prefabs each naming the next is loaded file inside file: long enough, it used to
// run the stack out. Past the nesting limit it is refused, naming the chain's first file.
TEST_F(SceneLoaderTest, APrefabChainPastTheNestingLimitIsRefusedNamingItsFirstFile) {
    rs_test::WritePrefabChain(assets.path(), 20000, "LoaderTestHolder", "prefab");
    EXPECT_EQ(engine::Prefabs::Load("prefabs/link0.json"), nullptr);
    // The limit is spelled out in this text, while the next test takes it from kMaxPrefabNesting.
    EXPECT_TRUE(log.Contains("prefabs/link0.json: prefab references nest more than 32 files deep"))
        << log.Text();
}

TEST_F(SceneLoaderTest, APrefabChainAsDeepAsTheNestingLimitLoads) {
    // The longest chain allowed: together with the test above it catches a limit that refuses one
    // file too early.
    rs_test::WritePrefabChain(assets.path(), engine::kMaxPrefabNesting, "LoaderTestHolder",
                              "prefab");
    const engine::SceneObject* first = engine::Prefabs::Load("prefabs/link0.json");
    ASSERT_NE(first, nullptr) << log.Text();
    // Starts at 1 for the first file, and each step to the next prefab adds one until a link names
    // no other. A chain of three files takes two steps and gives 3.
    int links = 1;
    for (const Holder* h = first->GetBehaviour<Holder>(); h->prefab != nullptr;
         h = h->prefab->GetBehaviour<Holder>()) {
        ++links;
    }
    EXPECT_EQ(links, engine::kMaxPrefabNesting);
}

TEST_F(SceneLoaderTest, MissingAssetFailsWithOneLineNamingIt) {
    EXPECT_FALSE(SceneLoader::Load(scene, "scenes/none.json"));
    // Counts entries of every log type, so a second line about the same failure, even a mere
    // warning, breaks the test.
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_TRUE(log.Contains("\"scenes/none.json\" not found"));
}

class ResourcesRefuse : public ::testing::TestWithParam<const char*> {};

// The wording tells a refused path from one that is simply absent, which is logged as "not found".
// An absent file alone would therefore not pass.
TEST_P(ResourcesRefuse, PathsLeavingTheAssetsFolder) {
    rs_test::LogCapture log;
    EXPECT_FALSE(engine::Resources::LoadJson(GetParam()).has_value());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains("is refused"));
}

// "configs/../../x.json" begins inside the folder: its first ".." returns to the root and the
// second climbs above it. A check of the path's start alone would let it through.
INSTANTIATE_TEST_SUITE_P(Paths, ResourcesRefuse,
                         ::testing::Values("/etc/passwd", "../secret.json", "configs/../../x.json",
                                           ""),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return rs_test::CaseName(std::string_view(info.param), info.index);
                         });

TEST(Resources, ListsAssetsSortedAndRelative) {
    rs_test::LogCapture log;
    rs_test::TempDir dir;
    // Written in reverse order so that a sorted listing cannot come from creation order. The .txt
    // file shows that other extensions are left out.
    rs_test::TempDir::Write(dir / "b/two.json", "{}");
    rs_test::TempDir::Write(dir / "a/one.json", "{}");
    rs_test::TempDir::Write(dir / "a/skip.txt", "");
    engine::Resources::SetRoot(dir.path());
    EXPECT_EQ(engine::Resources::ListAssets(""),
              (std::vector<std::string>{"a/one.json", "b/two.json"}));
    // Listing a subfolder still gives paths relative to the assets root, so they can be passed
    // straight to LoadJson.
    EXPECT_EQ(engine::Resources::ListAssets("b"), (std::vector<std::string>{"b/two.json"}));
    // Added after the listings above, which would otherwise include it.
    rs_test::TempDir::Write(dir / "bad.json", "{ oops");
    EXPECT_FALSE(engine::Resources::LoadJson("bad.json").has_value());
    EXPECT_TRUE(log.Contains("\"bad.json\" is not valid JSON"));
}

TEST(Resources, AssetNestedTooDeeplyIsRefusedNamingIt) {
    // Reading, copying and reporting JSON recurse once per level; a deep enough file would
    // overflow the stack instead of failing to load.
    rs_test::LogCapture log;
    rs_test::TempDir dir;
    engine::Resources::SetRoot(dir.path());
    // Far beyond any sensible nesting; the brackets are balanced, so depth is the one thing wrong
    // with the syntax.
    const int depth = 200000;
    rs_test::TempDir::Write(dir / "scenes/deep.json", R"({"objects": [{"name": "a", "children": )" +
                                                          std::string(depth, '[') +
                                                          std::string(depth, ']') + "}]}");
    // Modest nesting must still be read. LoadJson judges JSON alone, so it does not matter that
    // these children would make no valid scene.
    rs_test::TempDir::Write(dir / "scenes/ok.json",
                            R"({"objects": [{"name": "a", "children": [[[[[[[[[[]]]]]]]]]]}]})");
    EXPECT_FALSE(engine::Resources::LoadJson("scenes/deep.json").has_value());
    EXPECT_TRUE(log.Contains("\"scenes/deep.json\" is not valid JSON: it is nested deeper than"));
    EXPECT_TRUE(engine::Resources::LoadJson("scenes/ok.json").has_value());
}

}  // namespace

// A number beyond the double range, a NUL byte or text after the value: the asset fails to load
// with its file named, instead of an exception from the reader or a silently cut file.
TEST(Resources, AssetsThatAreNotOneCleanJsonValueFailNamingTheFile) {
    rs_test::LogCapture log;
    rs_test::TempDir dir;
    engine::Resources::SetRoot(dir.path());
    // 1e999 and a 400-digit integer both exceed the largest double, about 1.8e308. The NUL case
    // passes its length, 15 + 1 + 11 = 27 bytes, because a string built from the bare literal
    // would end at the NUL and leave a valid document. In tail.json the first value is complete,
    // so a reader that stopped there would accept it.
    const std::pair<const char*, std::string> cases[] = {
        {"huge.json", R"({"objects": [{"name": "a", "position": [1e999, 0, 0]}]})"},
        {"digits.json", R"({"objects": [{"name": "a", "layer": )" + std::string(400, '7') + "}]}"},
        {"nul.json", std::string("{\"objects\": []}\0{\"more\": 1}", 27)},
        {"tail.json", R"({"objects": []} trailing)"},
    };
    for (const auto& [name, text] : cases) {
        rs_test::TempDir::Write(dir / name, text);
        EXPECT_FALSE(engine::Resources::LoadJson(name).has_value()) << name;
        EXPECT_TRUE(log.Contains(std::string("\"") + name + "\" is not valid JSON")) << name;
    }
}
