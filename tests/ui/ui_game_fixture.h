/*
 * Builds the game's UI in a scene, drives it frame by frame and lets a test read back what shows.
 * The UiGame constructor fills the scene through its private helpers and then adds the system
 * groups. A test changes an entity or queues a tap, calls Frame, and asks Shown, Open, Requests or
 * LevelLoads. Entities, current scene, input feed, button registry, report and open-screen pointer
 * are all process-wide, so one UiGame may exist at a time and its destructor puts them back.
 * LogLines collects log messages for as long as it lives.
 */
#pragma once

// The UI of the game on the shared contexts, as the scene holds it: a canvas with the root and
// its four screens (each authored off-centre), a Start, a Restart, a Menu and a Complete button,
// the victory text and the three views. The pipeline runs the groups the UI takes part in, in
// their pipeline order: input with the button reactions, start-up, transitions, then the Game,
// Input and State event and cleanup groups.

#include <memory>
#include <string>
#include <vector>

#include "ecs/systems.h"
#include "engine/assets/report.h"
#include "engine/input/input.h"
#include "engine/runtime/log.h"
#include "engine/runtime/player_loop.h"
#include "engine/runtime/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_button_registry.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"
#include "generated/cleanup_systems.h"
#include "generated/contexts.h"
#include "generated/event_systems.h"
#include "src/flow/application_start_systems.h"
#include "src/flow/application_state_transition_systems.h"
#include "src/gameplay/shape_sprite.h"
#include "src/gameplay/sprite_stockpile.h"
#include "src/input/input_group_systems.h"
#include "src/ui/open_screen_report.h"
#include "src/ui/ui_button.h"
#include "src/ui/ui_root_schema.h"
#include "src/ui/ui_screens.h"
#include "src/ui/ui_views.h"

namespace uitest {

// Keeps what the log says, quietly.
class LogLines final : public engine::ILogListener {
public:
    // The log is given this object's address, so the subscription must end with the object.
    // Copying is deleted below because a copy would unsubscribe an address that was never
    // subscribed.
    LogLines() { engine::Log::Subscribe(this); }
    ~LogLines() { engine::Log::Unsubscribe(this); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    void OnLogMessage(const std::string& message, const std::string&,
                      engine::LogType type) override {
        lines.push_back({message, type});
    }
    // Type and text must match on the same line. An empty part matches any line of that type,
    // since find returns 0 for it.
    bool Has(const std::string& part, engine::LogType type) const {
        for (const auto& l : lines) {
            if (l.type == type && l.message.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    int Count(engine::LogType type) const {
        int n = 0;
        for (const auto& l : lines) {
            n += l.type == type ? 1 : 0;
        }
        return n;
    }

    struct Line {
        std::string message;
        engine::LogType type;
    };
    // In order of arrival and not cleared here, so Has and Count look at everything since
    // construction.
    std::vector<Line> lines;
};

class UiGame {
public:
    // The order of the steps matters: the scene is made current first, and canvas and root are set
    // before the first Screen call, which uses both.
    UiGame() {
        engine::Screen::SetSize(720, 1280);
        engine::InputFeed::Reset();
        engine::Scene::SetCurrent(&scene);
        Contexts& c = Contexts::sharedInstance();
        // Done here and not left to the pipeline, because a test may write through record() before
        // the first Frame.
        c.game.isStaticCurrentPlayerData(true);

        engine::SceneObject& canvasObject = scene.CreateObject("UI");
        canvasObject.AddBehaviour<engine::RectTransform>();
        canvas = &canvasObject.AddBehaviour<engine::Canvas>();
        // On the 720 x 1280 screen both ratios are two thirds (720 / 1080 and 1280 / 1920), so a
        // 400 x 140 button covers about 267 x 93 pixels.
        canvas->referenceResolution = {1080, 1920};
        root = &canvasObject.AddBehaviour<Core::UI::UIRootSchema>();

        // The creation order is the order of root->uiScreens, and so the order of the names Shown
        // returns.
        mainMenu = &Screen<UI::UIMainMenuScreen>("Main menu", 0);
        game = &Screen<UI::UIGameScreen>("Game screen", 1);
        victory = &Screen<UI::UIVictoryScreen>("Victory screen", 2);
        defeat = &Screen<UI::UIDefeatScreen>("Defeat screen", 3);
        victory->textVictory = &Rect("Level text", victory->transform(), {0, 0}, {600, 300})
                                    .AddBehaviour<engine::Text>();

        engine::SceneObject& showcase = Rect("Showcase", game->transform(), {0, 600}, {900, 160});
        game->uiRef = &showcase.AddBehaviour<SpriteStockpile>();
        // The object name doubles as the shape name: the showcase test expects the linked entity's
        // shapeName to equal it.
        for (const char* shape : {"Cube", "Sphere"}) {
            game->uiRef->spriteList.push_back(
                &Rect(shape, showcase.transform(), {0, 0}, {120, 120}).AddBehaviour<ShapeSprite>());
        }

        start = &Button("Start", "ButtonStartGame", mainMenu->transform(), {0, -200});
        restart = &Button("Restart", "ButtonRestartGame", game->transform(), {-200, 800});
        menu = &Button("Menu", "ButtonOpenMainMenu", game->transform(), {200, 800});
        complete = &Button("Complete", "ButtonCompleteGame", victory->transform(), {0, -400});
        // The second button for ButtonRestartGame. The request name is the same as on the game
        // screen, so the two differ only in the screen they sit on.
        defeatRestart =
            &Button("Defeat restart", "ButtonRestartGame", defeat->transform(), {0, -400});

        // Each view shares an object with its text or slider, under the screen it belongs to. It
        // therefore wakes with that screen, and a test needs one more Frame after the opening one
        // before it reads a value.
        engine::SceneObject& money = Rect("Money", game->transform(), {300, 900}, {200, 80});
        moneyView = &money.AddBehaviour<UI::UIPlayerMoneyView>();
        moneyView->moneyTextField = &money.AddBehaviour<engine::Text>();
        engine::SceneObject& reward = Rect("Reward", victory->transform(), {0, 0}, {200, 80});
        rewardView = &reward.AddBehaviour<UI::UIPlayerMoneyRewardView>();
        rewardView->levelMoneyRewardTextField = &reward.AddBehaviour<engine::Text>();
        engine::SceneObject& progress = Rect("Progress", game->transform(), {0, 850}, {800, 40});
        progressView = &progress.AddBehaviour<UI::UILevelProgressView>();
        progressView->slider = &progress.AddBehaviour<engine::Slider>();

        // The order of the Add calls is the running order. Transitions come before the State
        // events, so a restart flag can lead to the main menu and have it announced in the same
        // frame.
        systems.Add(std::make_unique<Core::Input::InputGroupSystems>(c));
        systems.Add(std::make_unique<Core::ApplicationStart::ApplicationStartSystems>(
            c.game, c.state, c.ui));
        systems.Add(std::make_unique<Core::ApplicationStates::ApplicationStateTransitionSystems>(
            c.game, c.level, c.state));
        systems.Add(std::make_unique<GameEventSystems>(c));
        systems.Add(std::make_unique<GameCleanupSystems>(c));
        systems.Add(std::make_unique<InputCleanupSystems>(c));
        systems.Add(std::make_unique<InputEventSystems>(c));
        systems.Add(std::make_unique<StateEventSystems>(c));
        systems.Add(std::make_unique<StateCleanupSystems>(c));
    }

    ~UiGame() {
        // The scene first: its screens take their listeners off entities that still exist.
        scene.Clear();
        engine::Scene::SetCurrent(nullptr);
        // Tests run in one process share these contexts, so entities left here would turn up in
        // the next fixture.
        Contexts::sharedInstance().Reset();
        engine::UiButtonRegistry::Clear();
        engine::Report::Clear();
        engine::InputFeed::Reset();
        // The pointer is static and outlives the fixture; the next test counts on Open returning
        // "none" until a transition opens a screen.
        Core::UI::UIScreen::currentOpenScreen = nullptr;
    }
    UiGame(const UiGame&) = delete;
    UiGame& operator=(const UiGame&) = delete;

    // One frame of the game: the engine's (pointer route, Start, Update) with the pipeline's
    // passes where the game's core object runs them. The first also initialises the pipeline.
    void Frame() {
        engine::PlayerLoop::RunFrame(scene);
        // Initialisation waits until RunFrame has passed over the scene once, so the objects have
        // had their Start before the start-up group links them. The same call goes on to Execute
        // and Cleanup, so a first Frame is a complete one.
        if (!initialized_) {
            initialized_ = true;
            systems.Initialize();
        }
        systems.Execute();
        systems.Cleanup();
        // Last, so that a Tap made between two calls belongs to the next frame, where both
        // RunFrame and the systems can see it.
        engine::InputFeed::BeginFrame();
    }

    // Both accessors dereference without a check, so the entity must exist. The tests ask for
    // appState() only after a first Frame; record() can be used straight after construction.
    StateEntity& appState() { return *Contexts::sharedInstance().state.appStateEntity(); }
    GameEntity& record() { return *Contexts::sharedInstance().game.currentPlayerDataEntity(); }

    // Which screens show, by object name.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        // Every slot is dereferenced, so this needs a list without empty or destroyed screens;
        // after destroying a screen, ask Open instead. activeSelf is the object's own switch and
        // ignores its parents.
        for (Core::UI::UIScreen* s : root->uiScreens) {
            if (s->sceneObject().activeSelf()) {
                out.push_back(s->sceneObject().name());
            }
        }
        return out;
    }
    std::string Open() const {
        auto* s = Core::UI::UIScreen::currentOpenScreen;
        return s != nullptr ? std::string(s->className()) : std::string("none");
    }
    // Takes a component index and counts each input entity that has it once. After a Frame it sees
    // only what the Cleanup pass left.
    int Requests(int component) const {
        int n = 0;
        for (ecs::Entity* e : Contexts::sharedInstance().input.entities()) {
            n += e->HasComponent(component) ? 1 : 0;
        }
        return n;
    }
    int LevelLoads() const {
        int n = 0;
        for (ecs::Entity* e : Contexts::sharedInstance().level.entities()) {
            // The cast relies on the level context holding nothing but LevelEntity objects.
            n += static_cast<LevelEntity*>(e)->eventLoadNextGameLevel() ? 1 : 0;
        }
        return n;
    }
    // A tap at the button's centre, as a player's finger would make it, between frames.
    void Tap(const Core::UI::UIButton& button) {
        // The rect is in screen pixels, as the feed expects: x 100 with width 50 gives 125. The
        // move comes first so that the press lands on the button, and nothing reacts until the
        // next Frame.
        const engine::Rect r = button.GetBehaviour<engine::RectTransform>()->screenRect();
        const glm::vec2 c{r.x + r.width / 2, r.y + r.height / 2};
        engine::InputFeed::MouseMove(c);
        engine::InputFeed::MouseButton(0, true);
        engine::InputFeed::MouseButton(0, false);
    }

    // The raw pointers below point at behaviours on this scene's objects. Destroying an object, as
    // one test does with the victory screen, leaves its pointer unusable.
    engine::Scene scene;
    engine::Canvas* canvas = nullptr;
    Core::UI::UIRootSchema* root = nullptr;
    UI::UIMainMenuScreen* mainMenu = nullptr;
    UI::UIGameScreen* game = nullptr;
    UI::UIVictoryScreen* victory = nullptr;
    UI::UIDefeatScreen* defeat = nullptr;
    Core::UI::UIButton* start = nullptr;
    Core::UI::UIButton* restart = nullptr;
    Core::UI::UIButton* menu = nullptr;
    Core::UI::UIButton* complete = nullptr;
    Core::UI::UIButton* defeatRestart = nullptr;
    UI::UIPlayerMoneyView* moneyView = nullptr;
    UI::UIPlayerMoneyRewardView* rewardView = nullptr;
    UI::UILevelProgressView* progressView = nullptr;
    ecs::Systems systems;

private:
    // A full-canvas screen, authored one canvas width to the right of where it shows.
    template <class T>
    T& Screen(const char* name, int order) {
        engine::SceneObject& o = scene.CreateObject(name, &canvas->transform());
        auto& rt = o.AddBehaviour<engine::RectTransform>();
        // Anchors on opposite corners of the parent and a zero sizeDelta make the screen exactly
        // as large as the canvas.
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 1};
        rt.sizeDelta = {0, 0};
        // Order 0 stands at x 1080 and order 3 at 4320, so a screen seen at the centre was moved
        // there by the start-up and not by its authoring.
        rt.anchoredPosition = {1080.0f * static_cast<float>(order + 1), 0};
        o.AddBehaviour<engine::Image>().color = {0.95f, 0.95f, 1.0f, 1.0f};
        T& screen = o.AddBehaviour<T>();
        root->uiScreens.push_back(&screen);
        return screen;
    }
    // Position and size are in canvas units, and the anchors keep their defaults, unlike those of
    // Screen.
    engine::SceneObject& Rect(const char* name, engine::Transform& parent, glm::vec2 at,
                              glm::vec2 size) {
        engine::SceneObject& o = scene.CreateObject(name, &parent);
        auto& rt = o.AddBehaviour<engine::RectTransform>();
        rt.anchoredPosition = at;
        rt.sizeDelta = size;
        return o;
    }
    Core::UI::UIButton& Button(const char* name, const char* request, engine::Transform& parent,
                               glm::vec2 at) {
        engine::SceneObject& o = Rect(name, parent, at, {400, 140});
        o.AddBehaviour<engine::Image>();
        auto& b = o.AddBehaviour<Core::UI::UIButton>();
        b.componentName = request;
        // The registry receives the address of a scene-held button, which is why the destructor
        // clears it along with the scene.
        engine::UiButtonRegistry::Register(request, &b);
        return b;
    }

    bool initialized_ = false;
};

}  // namespace uitest
