// The game camera frames each level into the play area that the game screen's panels leave, with
// every shape large enough to press on wherever it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "app/behaviour_setup.h"
#include "engine/assets/resources.h"
#include "engine/runtime/screen.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "src/core/configs/configs_catalogs_manager.h"
#include "src/core/configs/game_levels_config.h"
#include "src/gameplay/level_schema.h"
#include "src/levels/level_framing.h"
#include "src/levels/level_reading.h"

namespace {

using Core::GameLevels::FramedBall;
using Core::GameLevels::LevelCameraFraming;

// The current scene for the life of a test.
class SceneScope {
public:
    SceneScope() : previous_(&engine::Scene::current()) { engine::Scene::SetCurrent(&scene); }
    ~SceneScope() { engine::Scene::SetCurrent(previous_); }
    engine::Scene scene{true};

private:
    engine::Scene* previous_;
};

// A camera in the scope's scene on a 540 x 960 screen, looking down at `tilt` degrees.
engine::Camera& TiltedCamera(SceneScope& s, float tilt) {
    engine::Screen::SetSize(540, 960);
    engine::SceneObject& object = s.scene.CreateObject("Camera");
    object.transform().rotation(glm::quat(glm::radians(glm::vec3(tilt, 0.0f, 0.0f))));
    return object.AddBehaviour<engine::Camera>();
}

TEST(FrameCamera, CentresThePiecesInAnOffCentreAreaAndFillsItsTighterSide) {
    SceneScope s;
    engine::Camera* camera = &TiltedCamera(s, 50.0f);
    engine::SceneObject& object = camera->sceneObject();
    const std::vector<FramedBall> balls = {{{-3.0f, 0.0f, 0.0f}, 0.5f}, {{3.0f, 0.0f, 2.0f}, 0.5f}};
    const engine::Rect area{100.0f, 200.0f, 300.0f, 400.0f};
    ASSERT_TRUE(Core::GameLevels::FrameCamera(*camera, balls, area));

    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    const engine::Transform& t = object.transform();
    for (const FramedBall& b : balls) {
        for (const glm::vec3& rim : {t.right(), -t.right(), t.up(), -t.up()}) {
            const glm::vec3 p = camera->WorldToScreenPoint(b.center + rim * b.radius);
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    }
    EXPECT_NEAR(0.5f * (x0 + x1), 250.0f, 1.0f);
    EXPECT_NEAR(0.5f * (y0 + y1), 400.0f, 1.0f);
    // The pieces are wider than the area's shape: they span its width, and fit its height.
    EXPECT_NEAR(x1 - x0, 300.0f, 1.0f);
    EXPECT_LE(y1 - y0, 400.0f + 1.0f);
}

// Two pieces close together would fill the area with two huge shapes; the bound keeps them at
// the size given, still centred.
TEST(FrameCamera, StopsAFewPiecesAtTheLargestSize) {
    SceneScope s;
    engine::Camera* camera = &TiltedCamera(s, 40.0f);
    const std::vector<FramedBall> balls = {{{0.0f, 0.0f, 0.0f}, 0.5f}, {{0.0f, 0.0f, 2.0f}, 0.5f}};
    const engine::Rect area{20.0f, 100.0f, 500.0f, 700.0f};
    const auto smallest = [&] {
        return std::min(Core::GameLevels::ScreenDiameter(*camera, balls[0]),
                        Core::GameLevels::ScreenDiameter(*camera, balls[1]));
    };
    ASSERT_TRUE(Core::GameLevels::FrameCamera(*camera, balls, area));
    EXPECT_GT(smallest(), 150.0f) << "unbounded, two pieces fill the area";

    ASSERT_TRUE(Core::GameLevels::FrameCamera(*camera, balls, area, 80.0f));
    EXPECT_NEAR(smallest(), 80.0f, 1.0f);
    const glm::vec3 a = camera->WorldToScreenPoint(balls[0].center);
    const glm::vec3 b = camera->WorldToScreenPoint(balls[1].center);
    EXPECT_NEAR(0.5f * (a.x + b.x), 270.0f, 2.0f);
    EXPECT_GT(std::min(a.y, b.y), area.y);
    EXPECT_LT(std::max(a.y, b.y), area.y + area.height);

    ASSERT_TRUE(Core::GameLevels::FrameCamera(*camera, balls, area, 1000.0f));
    EXPECT_GT(smallest(), 150.0f) << "a bound beyond the fit changes nothing";
}

TEST(FrameCamera, LeavesTheCameraAloneWithNothingToFrame) {
    engine::Screen::SetSize(540, 960);
    SceneScope s;
    engine::SceneObject& object = s.scene.CreateObject("Camera");
    auto* camera = &object.AddBehaviour<engine::Camera>();
    object.transform().position({1.0f, 2.0f, 3.0f});
    EXPECT_FALSE(Core::GameLevels::FrameCamera(*camera, {}, {0, 0, 540, 960}));
    EXPECT_FALSE(Core::GameLevels::FrameCamera(*camera, {{{0, 0, 0}, 1}}, {0, 0, 0, 960}));
    EXPECT_EQ(object.transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
}

struct ScreenCase {
    const char* name;
    int width;
    int height;
    float fingerPixels;   // 48 dp on this screen
    float largestPixels;  // the framing's bound on a piece, on this screen
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.name;
}

class ShippedLevelsFramed : public ::testing::TestWithParam<ScreenCase> {};

// Every level of the shipped list, framed as the game frames it: each joint (where a shape may
// stand) inside the play area, and the press area of a shape there a finger wide.
TEST_P(ShippedLevelsFramed, FillThePlayAreaWithPiecesAFingerWide) {
    const ScreenCase& c = GetParam();
    engine::Resources::SetRoot(RS_SOURCE_ASSETS_DIR);
    engine::Screen::SetSize(c.width, c.height);
    engine::Prefabs::Clear();
    app::RegisterAllBehaviours(engine::BehaviourRegistry::instance());
    Core::Configs::ConfigsCatalogsManager::Reset();
    Core::Configs::ConfigsCatalogsManager::LoadCatalogs();
    const auto& levels =
        Core::Configs::ConfigsCatalogsManager::GetConfig<GameLevelsConfig>()->GameLevels();
    ASSERT_FALSE(levels.empty());

    SceneScope s;
    ASSERT_TRUE(engine::SceneLoader::Load(s.scene, "scenes/game.json"));
    LevelCameraFraming* framing = LevelCameraFraming::Find();
    ASSERT_NE(framing, nullptr) << "the game camera has no framing";
    const engine::Camera* camera = framing->GetBehaviour<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    const engine::Rect area = framing->PlayArea();
    // The panels leave the level most of the screen's width and over half its height.
    EXPECT_GT(area.width, 0.85f * c.width);
    EXPECT_GT(area.height, 0.5f * c.height);

    for (const auto& entry : levels) {
        const std::string path = entry.LevelSchema();
        SCOPED_TRACE(path);
        const engine::SceneObject* root = engine::Prefabs::Load(path);
        ASSERT_NE(root, nullptr);
        Core::GameLevels::LevelReading reading;
        std::string fault;
        ASSERT_TRUE(Core::GameLevels::ReadLevel(
            *root->GetBehaviour<Core::GameLevels::LevelSchema>(), reading, fault))
            << fault;
        framing->Frame(reading);
        const auto balls = Core::GameLevels::FramedPieces(reading);
        ASSERT_FALSE(balls.empty());
        // Framed as the level starts, and again once a tip line shows (which any level may
        // show: a hint that finds no way).
        for (const bool tip : {false, true}) {
            SCOPED_TRACE(tip ? "with the tip line" : "without a tip");
            if (tip) {
                framing->CountTipPanel();
            }
            const engine::Rect free = framing->PlayArea();
            float smallest = 1e9f;
            for (const FramedBall& b : balls) {
                const glm::vec3 p = camera->WorldToScreenPoint(b.center);
                EXPECT_GT(p.z, 0.0f);
                EXPECT_TRUE(p.x >= free.x && p.x <= free.x + free.width && p.y >= free.y &&
                            p.y <= free.y + free.height)
                    << "a joint at " << p.x << ", " << p.y << " is outside the play area";
                smallest = std::min(smallest, Core::GameLevels::ScreenDiameter(*camera, b));
            }
            EXPECT_GE(smallest, c.fingerPixels) << "the smallest shape is " << smallest << " px";
            EXPECT_LE(smallest, c.largestPixels + 0.5f)
                << "the farthest shape is " << smallest << " px";
            if (tip) {
                const engine::Rect panel = framing->tipPanel->screenRect();
                EXPECT_GE(free.y, panel.y + panel.height) << "the board reaches under the tip";
            }
        }
    }
    engine::Prefabs::Clear();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ShippedLevelsFramed,
    ::testing::Values(ScreenCase{"Phone540x960", 540, 960, 72.0f, 80.0f},
                      ScreenCase{"Small360x640", 360, 640, 48.0f, 53.4f},
                      ScreenCase{"Large1080x1920", 1080, 1920, 144.0f, 160.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
