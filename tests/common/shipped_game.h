#pragma once

// The game as it ships: the game scene and the config catalogues from the assets folder, run
// frame by frame on the headless backend with the engine's own pointer route, so a test taps
// the screens' buttons as a player does. The preferences are the test's to choose: in memory by
// default, or a file that a second ShippedGame opens again, as a restart of the game would
// (with engine::EngineState::Reset() between the two, as a new process starts afresh).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "app/behaviour_setup.h"
#include "app/frame_steps.h"
#include "engine/assets/preferences.h"
#include "engine/assets/resources.h"
#include "engine/headless/headless_backend.h"
#include "engine/input/input_script.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/ui_button_registry.h"
#include "engine/ui/ui_text.h"
#include "generated/contexts.h"
#include "src/core/configs/configs_catalogs_manager.h"
#include "src/ui/ui_screen.h"

namespace rs_test {

class ShippedGame {
public:
    // `prefs` empty: a store in memory.
    explicit ShippedGame(const std::filesystem::path& prefs = {}) {
        Contexts::sharedInstance().Reset();
        Core::Configs::ConfigsCatalogsManager::Reset();
        engine::Resources::SetRoot(RS_ASSETS_DIR);
        if (prefs.empty()) {
            engine::Preferences::UseMemory();
        } else {
            engine::Preferences::Open(prefs);
        }
        app::RegisterAllBehaviours(engine::BehaviourRegistry::instance());
        app::InstallFrameSteps();
        engine::Scene::SetCurrent(&scene);
        loaded = engine::SceneLoader::Load(scene, "scenes/game.json");
        EXPECT_TRUE(loaded) << "the shipped scene loads";
        backend = std::make_unique<engine::HeadlessBackend>(scene);
    }
    ~ShippedGame() {
        backend.reset();
        scene.Clear();
        engine::Scene::SetCurrent(nullptr);
        engine::Prefabs::Clear();
        Contexts::sharedInstance().Reset();
        Core::Configs::ConfigsCatalogsManager::Reset();
        Core::UI::UIScreen::currentOpenScreen = nullptr;
        engine::Preferences::UseMemory();
    }
    ShippedGame(const ShippedGame&) = delete;
    ShippedGame& operator=(const ShippedGame&) = delete;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            backend->RunFrame();
        }
    }
    // Plays script lines (the game's --script lines: press-on, release-on, wait, ...) from the
    // next frame on, for `frames` frames.
    void Play(const std::string& lines, int frames) {
        engine::InputScript script;
        std::string error;
        ASSERT_TRUE(engine::InputScript::Parse(lines, "test.script", script, error)) << error;
        backend = std::make_unique<engine::HeadlessBackend>(scene, std::move(script));
        Frames(frames);
    }

    // A tap on the shown button of that name (its component name), then frames for it to act.
    // Fails the test when no shown button of that name can be reached.
    void Tap(const std::string& name, int framesAfter = 3) {
        const auto outcome = engine::UiButtonRegistry::Press(scene, name);
        EXPECT_EQ(outcome.result, engine::UiButtonRegistry::Result::Pressed)
            << name << ": " << outcome.why;
        Frames(framesAfter);
    }
    // From the main menu: play the loaded level and win it at once (the developer key for a
    // victory), leaving the victory screen open.
    void StartAndWin() {
        Tap("ButtonStartGame");
        Contexts::sharedInstance().state.appStateEntity()->transitionVictory(true);
        Frames(3);
    }

    // The first object of that name, shown or hidden; null when there is none.
    engine::SceneObject* Object(std::string_view name) const {
        for (int i = 0; i < scene.objectCount(); ++i) {
            if (scene.object(i).name() == name) {
                return &scene.object(i);
            }
        }
        return nullptr;
    }
    // The text of the first object of that name, or "(none)".
    std::string TextOf(std::string_view name) const {
        engine::SceneObject* o = Object(name);
        const engine::Text* text = o != nullptr ? o->GetBehaviour<engine::Text>() : nullptr;
        return text != nullptr ? text->text() : std::string("(none)");
    }

    GameEntity& record() { return *Contexts::sharedInstance().game.currentPlayerDataEntity(); }
    int money() { return record().playerMoney()->value; }
    int levelIndex() { return record().playerCurrentGameLevel()->value; }
    std::string openScreen() const {
        auto* s = Core::UI::UIScreen::currentOpenScreen;
        return s != nullptr ? std::string(s->className()) : std::string("none");
    }

    engine::Scene scene;
    bool loaded = false;
    std::unique_ptr<engine::HeadlessBackend> backend;
};

}  // namespace rs_test
