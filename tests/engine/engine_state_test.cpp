/*
 * Checks that one reset call returns the engine's global state to its starting values, so that
 * successive runs in a process begin alike. A table pairs each piece of state with a change and a
 * test for its start, and one parameterised test drives every pair through change and reset.
 * Separate tests cover what a table entry cannot show: that objects are destroyed while logging
 * still works, that instance ids restart, and that state slots and hooks added from outside the
 * engine take part.
 */
#include "engine/runtime/engine_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/assets/preferences.h"
#include "engine/assets/report.h"
#include "engine/assets/resources.h"
#include "engine/input/input.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/runtime/player_loop.h"
#include "engine/runtime/random.h"
#include "engine/runtime/screen.h"
#include "engine/runtime/time.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/ui_button_registry.h"
#include "engine/ui/ui_pointer.h"
#include "tests/common/log_capture.h"

namespace {

// Serves the Buttons case, which needs a behaviour that is also a pointer handler. The bodies are
// empty because that case just asks whether the name is registered.
class Pressable final : public engine::Behaviour, public engine::IPointerHandler {
public:
    void OnPointerDown(const engine::PointerEventData& /*data*/) override {}
    void OnPointerUp(const engine::PointerEventData& /*data*/) override {}
};

class Plain : public engine::Behaviour {};

// Never destroyed: it outlives every reset.
engine::Scene* const g_otherScene = new engine::Scene();

// Tells whether a frame called Route, which reveals if the hook is still installed.
bool g_routed = false;
void Route(engine::Scene& /*scene*/) {
    g_routed = true;
}

// Each piece: how a run changes it, and whether it is back at its start.
struct PieceCase {
    std::string name;
    std::function<void()> change;
    // Called three times per case: before the change, after it and after the reset. A check may
    // disturb the state it reads, as the Random one does.
    std::function<bool()> atStart;
};

void PrintTo(const PieceCase& piece, std::ostream* os) {
    *os << piece.name;
}

std::string PieceName(const ::testing::TestParamInfo<PieceCase>& info) {
    return info.param.name;
}

class ResetPiece : public ::testing::TestWithParam<PieceCase> {};

TEST_P(ResetPiece, ChangedStateIsBackAtItsStartAfterReset) {
    const PieceCase& piece = GetParam();
    // State left over from an earlier test is caught here, before it can blur the result.
    ASSERT_TRUE(piece.atStart()) << "not at its start before the change";
    piece.change();
    // Without this, a change that did nothing would let the final check pass even if Reset ignored
    // the piece.
    ASSERT_FALSE(piece.atStart()) << "the change did not change anything";
    engine::EngineState::Reset();
    EXPECT_TRUE(piece.atStart());
}

INSTANTIATE_TEST_SUITE_P(
    EveryPiece, ResetPiece,
    ::testing::Values(
        PieceCase{"Time", [] { engine::Time::BeginFrame(0.5f, 0.5); },
                  [] { return engine::Time::frameCount() == 0 && engine::Time::time() == 0.0f; }},
        PieceCase{"TimeScale", [] { engine::Time::timeScale(0.0f); },
                  [] { return engine::Time::timeScale() == 1.0f; }},
        PieceCase{"InputKeys", [] { engine::InputFeed::KeyDown(engine::KeyCode::A); },
                  [] { return !engine::Input::GetKey(engine::KeyCode::A); }},
        PieceCase{"InputPointer", [] { engine::InputFeed::MouseMove({3.0f, 4.0f}); },
                  [] { return engine::Input::mousePosition() == glm::vec2(0.0f, 0.0f); }},
        PieceCase{"Random", [] { engine::Random::InitState(99); },
                  [] {
                      // Starting state means the sequence of seed 0. The check itself reseeds with
                      // 0 and then draws once, so the next draw would be that sequence's second
                      // value; the last check therefore still depends on Reset.
                      const float first = engine::Random::value();
                      engine::Random::InitState(0);
                      return first == engine::Random::value();
                  }},
        PieceCase{"Screen", [] { engine::Screen::SetSize(10, 20); },
                  [] { return engine::Screen::width() == 720 && engine::Screen::height() == 1280; }},
        PieceCase{"Application", [] { engine::Application::Quit(); },
                  [] { return !engine::Application::isQuitting(); }},
        PieceCase{"Report", [] { engine::Report::SetSection("x", [] { return 1; }); },
                  [] { return !engine::Report::HasSection("x"); }},
        PieceCase{"Buttons", [] {
                      // The registry gets the address of a behaviour owned by an object in the
                      // current scene, so the entry refers to something the reset destroys.
                      engine::UiButtonRegistry::Register(
                          "b", &engine::Scene::current().CreateObject("b").AddBehaviour<Pressable>());
                  },
                  [] { return !engine::UiButtonRegistry::IsRegistered("b"); }},
        PieceCase{"CurrentScene", [] { engine::Scene::SetCurrent(g_otherScene); },
                  [] { return &engine::Scene::current() != g_otherScene; }},
        PieceCase{"Preferences", [] { engine::Preferences::SetInt("k", 1); },
                  [] { return !engine::Preferences::HasKey("k"); }},
        PieceCase{"BehaviourRegistry",
                  [] { engine::BehaviourRegistry::instance().Register<Plain>("Plain"); },
                  [] { return engine::BehaviourRegistry::instance().Find("Plain") == nullptr; }},
        PieceCase{"ResourcesRoot", [] { engine::Resources::SetRoot("/elsewhere"); },
                  [] { return engine::Resources::root() == "assets"; }},
        PieceCase{"LogCounts", [] { engine::Log::Write(engine::LogType::Log, "counted"); },
                  [] { return engine::Log::count(engine::LogType::Log) == 0; }},
        PieceCase{"CallbackExceptions",
                  [] {
                      // Adding the behaviour runs Awake at once. The scene catches the exception
                      // and counts it, so the change returns normally and the count is no longer
                      // 0.
                      class Throws : public engine::Behaviour {
                          void Awake() override { throw std::runtime_error("awake"); }
                      };
                      rs_test::LogCapture quiet;
                      engine::Scene::current().CreateObject("t").AddBehaviour<Throws>();
                  },
                  [] { return engine::Scene::callbackExceptionCount() == 0; }},
        PieceCase{"PrefabTemplates",
                  [] { engine::Prefabs::templates().CreateObject("template"); },
                  [] { return engine::Prefabs::templates().objectCount() == 0; }},
        PieceCase{"LoopHooks", [] { engine::PlayerLoop::SetGuiRunner(&Route); },
                  [] {
                      // Cleared first because an earlier frame may have set it. If the runner is
                      // still installed, running a frame of this empty scene sets it again.
                      g_routed = false;
                      engine::Scene scene;
                      engine::PlayerLoop::RunFrame(scene);
                      return !g_routed;
                  }}),
    PieceName);

class Dying : public engine::Behaviour {
protected:
    // The message is the trace that destruction leaves, since the object itself is gone once Reset
    // returns.
    void OnDestroy() override { engine::Log::Message("dying with the engine"); }
};

TEST(EngineStateReset, ObjectsOfTheFallbackSceneGoFirstWhileTheLogStillHasItsListeners) {
    rs_test::LogCapture log;
    // No scene has been set here, so current() supplies the fallback scene, whose objects live
    // until the reset.
    engine::Scene::current().CreateObject("orphan").AddBehaviour<Dying>();
    engine::EngineState::Reset();
    // If Reset dropped the log's listeners before destroying the objects, the capture would miss
    // this message.
    EXPECT_TRUE(log.Contains("dying with the engine"));
    EXPECT_EQ(engine::Scene::current().objectCount(), 0);
}

TEST(EngineStateReset, InstanceIdsStartAgainSoEveryRunNumbersItsObjectsAlike) {
    engine::SceneObject& first = engine::Scene::current().CreateObject("first");
    // The ids are copied into plain ints because Reset destroys the object, after which the
    // reference must not be used.
    const int firstObject = first.GetInstanceID();
    const int firstBehaviour = first.AddBehaviour<Plain>().GetInstanceID();
    const int later = engine::Scene::current().CreateObject("later").GetInstanceID();
    // Rules out ids that are all the same, which would make the comparisons below pass for
    // nothing.
    ASSERT_NE(later, firstObject);
    engine::EngineState::Reset();
    engine::SceneObject& again = engine::Scene::current().CreateObject("again");
    EXPECT_EQ(again.GetInstanceID(), firstObject);
    // Objects and behaviours must be created in the same order as before the reset for their ids
    // to match.
    EXPECT_EQ(again.AddBehaviour<Plain>().GetInstanceID(), firstBehaviour);
}

struct OtherLibraryState {
    // The default of 7 differs from the 8 written by the test, so a rebuilt slot can be told from
    // a kept one.
    int value = 7;
};

int g_hookRuns = 0;
void CountHook() {
    ++g_hookRuns;
}

TEST(EngineStateReset, SlotsOfOtherLibrariesAreFreshAndHooksRunOnceEach) {
    // Slot returns a reference to stored state, picked by type, so the 8 stays there until the
    // reset.
    engine::EngineState::Slot<OtherLibraryState>().value = 8;
    engine::EngineState::AddResetHook(&CountHook);
    // Adding the same function again does not add a second run, hence the expected count of 1
    // after two calls.
    engine::EngineState::AddResetHook(&CountHook);
    // Zeroed just before Reset so that the count covers this reset alone.
    g_hookRuns = 0;
    engine::EngineState::Reset();
    EXPECT_EQ(engine::EngineState::Slot<OtherLibraryState>().value, 7);
    EXPECT_EQ(g_hookRuns, 1);
}

}  // namespace
