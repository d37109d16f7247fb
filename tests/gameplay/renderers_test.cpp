/*
 * Checks the engine's render behaviours by their state, not by what they draw: meshes, lines,
 * particles, animators and sprites. Particle and animator tests set up one behaviour and drive it
 * by hand with Simulate or Advance, so the times are exact and no frame runs. The last group
 * covers the lists returned by all(), which renderers join and leave as their objects come and go.
 * These lists are shared between scenes, so a renderer left alive elsewhere would upset the tests
 * that compare a whole list.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "gameplay_fixture.h"

namespace {

class RenderersTest : public GameplayFixture {};

TEST_F(RenderersTest, PrimitiveNamesReadFromFilesAndUnknownOnesAreRefused) {
    const auto load = [](const char* primitive, engine::Scene& into) {
        // The braces carry the structure: nlohmann reads a list of pairs that start with a string
        // as an object and other lists as arrays, so the extra pair of braces makes objects and
        // behaviours arrays of one object each.
        nlohmann::json data = {
            {"objects",
             {{{"name", "M"},
               {"behaviours", {{{"type", "MeshRenderer"}, {"primitive", primitive}}}}}}}};
        return engine::SceneLoader::LoadData(into, data, "test.json");
    };
    for (const char* name : {"cube", "sphere", "cylinder", "cone", "quad"}) {
        SCOPED_TRACE(name);
        engine::Scene s;
        ASSERT_TRUE(load(name, s));
        EXPECT_STREQ(
            engine::PrimitiveName(s.object(0).GetBehaviour<engine::MeshRenderer>()->primitive),
            name);
    }
    engine::Scene bad;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(load("teapot", bad));
    testing::internal::GetCapturedStderr();
}

TEST_F(RenderersTest, LinePointOutsideTheLineChangesNothing) {
    auto& line = scene.CreateObject("L").AddBehaviour<engine::LineRenderer>();
    testing::internal::CaptureStderr();
    // A new line has two points, 0 and 1, so 2 is one past the end and -1 lies before the start.
    line.SetPosition(2, {1, 2, 3});
    line.SetPosition(-1, {1, 2, 3});
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(line.positionCount(), 2);
    EXPECT_EQ(line.GetPosition(1), glm::vec3(0.0f));
}

TEST_F(RenderersTest, ParticleBurstRateAndLifetime) {
    auto& p = scene.CreateObject("P").AddBehaviour<engine::ParticleSystem>();
    p.burstCount = 5;
    p.emissionRate = 10;
    p.duration = 1;
    p.startLifetime = 0.5f;
    p.maxParticles = 8;
    p.Play();
    EXPECT_EQ(p.particleCount(), 5);
    p.Simulate(0.25f);  // 2.5 due: two now, the half carried
    EXPECT_EQ(p.particleCount(), 7);
    p.Simulate(0.25f);  // the burst dies; three more due, room for all
    // Expired particles go before new ones come: 7 - 5 + 3 = 5. With emission first, the cap of 8
    // would let only one in and 3 would remain.
    EXPECT_EQ(p.particleCount(), 5);
    p.Simulate(1.0f);  // past the duration: emission stops, the rest die
    EXPECT_FALSE(p.isEmitting());
    p.Simulate(1.0f);
    EXPECT_FALSE(p.isPlaying());
    // At most the burst plus one second at 10 per second: 15 in all, however long it is simulated.
    EXPECT_LE(p.emittedCount(), 5 + 10);
}

TEST_F(RenderersTest, ParticleCapIsNeverExceeded) {
    auto& p = scene.CreateObject("P").AddBehaviour<engine::ParticleSystem>();
    p.maxParticles = 3;
    p.burstCount = 10;
    p.Play();
    EXPECT_EQ(p.particleCount(), 3);
    p.Stop(true);
    EXPECT_EQ(p.particleCount(), 0);
}

TEST_F(RenderersTest, AnimatorPlaysTheFinishStateOnTheFirstLayerThatHasIt) {
    std::string error;
    auto controller = engine::AnimatorController::FromJson(nlohmann::json::parse(R"({"layers": [
        {"name": "Colour", "states": [{"name": "Idle"}]},
        {"name": "Size", "states": [{"name": "ShapeScale", "length": 1,
                                     "scale": [[0, 1], [0.5, 2], [1, 1]]}]}]})"),
                                                           error);
    ASSERT_NE(controller, nullptr) << error;
    engine::SceneObject& object = scene.CreateObject("A");
    object.transform().localScale({2, 2, 2});
    auto& animator = object.AddBehaviour<engine::Animator>();
    animator.SetController(controller);
    // Layer 0 has no ShapeScale, so the state starts on layer 1 and leaves layer 0 alone.
    animator.Play("ShapeScale");
    EXPECT_EQ(animator.currentStateName(1), "ShapeScale");
    EXPECT_EQ(animator.currentStateName(0), "");
    animator.Advance(0.5f);
    // Keys hold a time and a factor on the object's own scale: 2 times the factor 2 at 0.5 is 4,
    // and 2 times the last factor 1 is 2.
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 4.0f);
    animator.Advance(10.0f);
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 2.0f) << "held at the last key";
    EXPECT_FLOAT_EQ(animator.normalizedTime(1), 1.0f);
}

struct BadController {
    const char* name;
    // Must be valid JSON, since parse would throw on a syntax error before FromJson could refuse
    // the content.
    const char* json;
};
void PrintTo(const BadController& c, std::ostream* os) {
    *os << c.name;
}

class AnimatorControllerFaultTest : public ::testing::TestWithParam<BadController> {};

TEST_P(AnimatorControllerFaultTest, IsRefusedWithAReason) {
    std::string error;
    EXPECT_EQ(engine::AnimatorController::FromJson(nlohmann::json::parse(GetParam().json), error),
              nullptr);
    EXPECT_FALSE(error.empty());
}

// Each case parses but breaks the controller's format: the scale key [0, 1, 2], for one, has three
// entries where the accepted controller above uses pairs, and the colour key has a string among
// its numbers.
INSTANTIATE_TEST_SUITE_P(
    Faults, AnimatorControllerFaultTest,
    ::testing::Values(
        BadController{"NoLayers", R"({})"},
        BadController{"StateWithoutName", R"({"layers": [{"states": [{}]}]})"},
        BadController{"NegativeLength",
                      R"({"layers": [{"states": [{"name": "S", "length": -1}]}]})"},
        BadController{"ScaleKeyOfTwoNumbers",
                      R"({"layers": [{"states": [{"name": "S", "scale": [[0, 1, 2]]}]}]})"},
        BadController{"ColorKeyNotNumbers",
                      R"({"layers": [{"states": [{"name": "S", "color": [[0, "r", 1, 1]]}]}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderersTest, SpriteNameIsTheFileNameWithoutExtension) {
    EXPECT_EQ(engine::SpriteRenderer::SpriteName("sprites/shapes/star.png"), "star");
    EXPECT_EQ(engine::SpriteRenderer::SpriteName("star"), "star");
    // The only dot is in the folder name, so the extension may be looked for only after the last
    // slash; cutting at the dot would lose the name.
    EXPECT_EQ(engine::SpriteRenderer::SpriteName("a.b/star"), "star");
}

}  // namespace

namespace {

TEST(LiveListTest, RenderersAreListedWhileTheyLive) {
    engine::Scene scene;
    auto& mesh = scene.CreateObject("M").AddBehaviour<engine::MeshRenderer>();
    auto& line = scene.CreateObject("L").AddBehaviour<engine::LineRenderer>();
    // Compares addresses alone, because after Clear the objects behind mesh and line are gone and
    // must not be dereferenced.
    const auto listed = [](const auto& all, const void* item) {
        for (const auto* entry : all) {
            if (entry == item) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(listed(engine::MeshRenderer::all(), &mesh));
    EXPECT_TRUE(listed(engine::LineRenderer::all(), &line));
    scene.Clear();
    EXPECT_FALSE(listed(engine::MeshRenderer::all(), &mesh));
    EXPECT_FALSE(listed(engine::LineRenderer::all(), &line));
}

// Leaving the list keeps the others in the order they joined, however many leave between.
TEST(LiveListTest, RenderersLeftBehindKeepTheirOrder) {
    engine::Scene scene;
    std::vector<engine::MeshRenderer*> kept;
    for (int i = 0; i < 300; ++i) {
        auto& mesh = scene.CreateObject("M").AddBehaviour<engine::MeshRenderer>();
        // Every third renderer stays, 100 of 300, so each kept one has two neighbours leaving
        // after it.
        if (i % 3 == 0) {
            kept.push_back(&mesh);
        } else {
            scene.Destroy(mesh.sceneObject());
        }
    }
    scene.DestroyPending();
    std::vector<engine::MeshRenderer*> listed;
    for (engine::MeshRenderer* mesh : engine::MeshRenderer::all()) {
        listed.push_back(mesh);
    }
    EXPECT_EQ(listed, kept);
    // The size is checked apart from the walk, so entries that the iteration might skip cannot
    // stay counted.
    EXPECT_EQ(engine::MeshRenderer::all().size(), kept.size());
}

// A level of 10^5 renderers is torn down in linear time: leaving a renderer list once took a
// search of the whole list, and this took many seconds. The bound is loose on purpose, for a
// debug build on a busy machine (bench/loaders/scene_teardown_bench.cpp has the figures).
TEST(LiveListTest, AHundredThousandObjectsUnloadWithinALooseBound) {
    engine::Scene scene;
    for (int i = 0; i < 100'000; ++i) {
        engine::SceneObject& object = scene.CreateObject("o");
        object.AddBehaviour<engine::MeshRenderer>();
        object.AddBehaviour<engine::LineRenderer>();
        object.AddBehaviour<engine::SpriteRenderer>();
    }
    // Only Clear is timed, not the building. It makes 300,000 renderers leave their lists, 100,000
    // of each of the three kinds.
    const auto start = std::chrono::steady_clock::now();
    scene.Clear();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took.count(), 5.0);
    EXPECT_TRUE(engine::MeshRenderer::all().empty());
}

}  // namespace
