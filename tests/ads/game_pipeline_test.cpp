/*
 * Plays a few frames of the real game scene and checks what the advertisement and analytics
 * systems made of them. The constructor sets the asset root and registers behaviours and frame
 * steps, Run parses an input script, loads the scene and runs the frames, and the tests then read
 * the shared contexts and the captured log. Contexts, prefabs, catalogues and the current scene
 * are process-wide, so the destructor resets them for the next test.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/behaviour_setup.h"
#include "app/frame_steps.h"
#include "engine/assets/preferences.h"
#include "engine/assets/resources.h"
#include "engine/headless/headless_backend.h"
#include "engine/input/input_script.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "generated/contexts.h"
#include "src/core/configs/configs_catalogs_manager.h"
#include "tests/common/log_capture.h"

using Core::Advertisement::AdvertisementState;

namespace {

// The shipped game scene and configs, run headless: the advertisement, analytics and input
// groups as the game places them.
class GamePipelineTest : public ::testing::Test {
protected:
    GamePipelineTest() {
        engine::Resources::SetRoot(RS_ASSETS_DIR);
        engine::Preferences::UseMemory();
        app::RegisterAllBehaviours(engine::BehaviourRegistry::instance());
        app::InstallFrameSteps();
        engine::Scene::SetCurrent(&scene);
    }
    ~GamePipelineTest() override {
        // The scene is emptied while it is still the current one and before the contexts are
        // reset, so objects being removed can still reach both.
        scene.Clear();
        engine::Scene::SetCurrent(nullptr);
        engine::Prefabs::Clear();
        Contexts::sharedInstance().Reset();
        Core::Configs::ConfigsCatalogsManager::Reset();
    }

    // The fatal assertions need a void function and end only Run, so the calling test continues
    // after a script or scene failure.
    void Run(const char* scriptText, int frames) {
        engine::InputScript script;
        std::string error;
        ASSERT_TRUE(engine::InputScript::Parse(scriptText, "game.txt", script, error)) << error;
        ASSERT_TRUE(engine::SceneLoader::Load(scene, "scenes/game.json"));
        engine::HeadlessBackend backend(scene, script);
        backend.Run(frames);
    }

    // A missing entity or state fails the test and yields Disabled, which no caller expects,
    // instead of dereferencing null.
    static AdvertisementState StateOf(AdvertisementEntity* e) {
        EXPECT_NE(e, nullptr);
        EXPECT_TRUE(e != nullptr && e->hasAdvertisementState());
        return e != nullptr && e->hasAdvertisementState() ? e->advertisementState()->value
                                                          : AdvertisementState::Disabled;
    }

    rs_test::LogCapture log;
    engine::Scene scene;
};

TEST_F(GamePipelineTest, AfterStartUpTheAdvertisementsArePreloadedAndTheBannerWaits) {
    Run("", 3);
    AdvertisementContext& ads = Contexts::sharedInstance().advertisement;
    EXPECT_EQ(StateOf(ads.interstitialAdEntity()), AdvertisementState::Ready);
    EXPECT_EQ(StateOf(ads.rewardedAdEntity()), AdvertisementState::Ready);
    EXPECT_EQ(StateOf(ads.bannerAdEntity()), AdvertisementState::NotLoad);
    // The banner is not loaded yet, but its load request is already pending.
    EXPECT_TRUE(ads.bannerAdEntity()->requestLoadAdvertisement());
    EXPECT_TRUE(Contexts::sharedInstance().input.isTouchData());
    EXPECT_EQ(Contexts::sharedInstance().game.joystickEntity(), nullptr)
        << "the game builds no joystick system";
}

TEST_F(GamePipelineTest, ALevelStartReachesThePublishersServiceAsTwelveLines) {
    // The key comes only after three frames of waiting, and the six-frame total leaves room for
    // the level start to be raised and delivered.
    Run("wait 3\nkey 1\n", 6);
    EXPECT_TRUE(log.Contains("InitializePallixSystem successful"));
    std::vector<std::string> starts;
    for (const auto& entry : log.entries) {
        // The newlines on both sides pick entries with result=start as a complete inner line.
        if (entry.message.find("\nresult=start\n") != std::string::npos) {
            starts.push_back(entry.message);
        }
    }
    ASSERT_EQ(starts.size(), 1u);
    std::vector<std::string> lines;
    std::istringstream in(starts[0]);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines.front().rfind("level_number=", 0), 0u);
    EXPECT_EQ(lines.back(), "continue=0");
    for (ecs::Entity* e : Contexts::sharedInstance().analytic.entities()) {
        EXPECT_FALSE(static_cast<AnalyticEntity*>(e)->isGameLevelStart())
            << "events end with their frame";
    }
}

}  // namespace
