/*
 * Plays the game through its own input: it presses the screen's buttons between levels and drags
 * shapes with a fed mouse inside them. Step drives everything; it handles wins, stopping, stalls
 * and waits first, then calls BetweenLevels or Play. Play reads the loaded level once, solves it
 * anew from where the shapes stand before each drag, and spreads press and release over separate
 * calls through phase_ and wait_. Any fault goes through Fail, which ends the run.
 */
#include "src/levels/autoplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include <glm/geometric.hpp>

#include "engine/input/input.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/scene/camera.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_button_registry.h"
#include "generated/contexts.h"
#include "src/gameplay/level_schema.h"
#include "src/gameplay/rail_joint.h"
#include "src/gameplay/shape.h"
#include "src/levels/level_progress.h"
#include "src/levels/level_solver.h"

namespace Core::GameLevels {
namespace {

// How long a person's hand takes, in frames: between a press and its release, after a move's
// release before looking again, and between two taps on buttons.
constexpr int kHoldFrames = 3;
constexpr int kAfterReleaseFrames = 2;
constexpr int kButtonFrames = 20;
// Frames after the last wanted win before the game is stopped, so its save lands.
constexpr int kSaveFrames = 10;
// The distance the game's pointer ray reaches.
constexpr float kRayLength = 5000.0f;
// In degrees; a drag this far or further from every connected rail selects no joint.
constexpr float kMaxAngle = 45.0f;

float AngleDegrees(const glm::vec3& a, const glm::vec3& b) {
    const float la = glm::length(a);
    const float lb = glm::length(b);
    if (la == 0.0f || lb == 0.0f) {
        return 180.0f;  // no direction: never the nearest
    }
    // Rounding can push the quotient slightly past 1, where acos would give NaN.
    const float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

}  // namespace

Autoplayer::Autoplayer(Contexts& contexts, engine::Scene& scene, const LevelProgress& progress,
                       Settings settings)
    : contexts_(contexts), scene_(scene), progress_(progress), settings_(settings) {}

// Keeps the first reason only. It returns normally, so callers must leave on their own; Step does
// nothing from then on.
void Autoplayer::Fail(const std::string& why) {
    if (failed_) {
        return;
    }
    failed_ = true;
    engine::Log::Error("autoplay: " + why + "; the game is stopped");
    engine::Application::Quit();
}

void Autoplayer::Step() {
    if (failed_) {
        return;
    }
    // Wins are taken before the stall test, so a win seen in this call restarts the clock instead
    // of being reported as a stall.
    if (progress_.levelsWon() > won_) {
        OnWon();
    }
    if (stopping_) {
        // The call that saw the last win already counts: from 10, Quit comes in the tenth call.
        if (--wait_ <= 0) {
            engine::Application::Quit();
        }
        return;
    }
    // Stands before the wait below so that waiting counts too. The clock restarts on a win and
    // when a new level is read, not on a move, so starting a level and winning it each get the
    // full limit.
    if (engine::Time::time() - lastProgress_ > settings_.stallSeconds) {
        const std::string seconds = std::to_string(static_cast<int>(settings_.stallSeconds));
        Fail(playing_ ? "level " + std::to_string(levelNumber_) + " \"" + levelName_ +
                            "\" was not won in " + seconds + " s of game time"
                      : "no level could be started in " + seconds +
                            " s of game time (is a level "
                            "loaded, and does the screen offer its start button?)");
        return;
    }
    // A wait of 3 uses up three calls, and the fourth acts.
    if (wait_ > 0) {
        --wait_;
        return;
    }
    GameEntity* game = contexts_.game.currentGameEntity();
    if (game == nullptr || !game->isGameStarted()) {
        BetweenLevels();
    } else {
        Play();
    }
}

void Autoplayer::OnWon() {
    won_ = progress_.levelsWon();
    lastProgress_ = engine::Time::time();
    // A win without a level read through ReadLiveLevel has no name, moves or start time to report,
    // so no line is written.
    if (settings_.out != nullptr && playing_) {
        char time[32];
        std::snprintf(time, sizeof time, "%.1f", engine::Time::time() - startTime_);
        *settings_.out << "level " << levelNumber_ << " \"" << levelName_ << "\": " << moves_
                       << (moves_ == 1 ? " move" : " moves") << " (fewest " << fewest_ << "), "
                       << time << " s\n";
        settings_.out->flush();
    }
    playing_ = false;
    phase_ = Phase::Between;
    if (settings_.out != nullptr && settings_.residentKiB != nullptr && settings_.firstPass > 0 &&
        won_ == settings_.firstPass) {
        *settings_.out << "autoplay: first pass through the " << settings_.firstPass
                       << " levels done; memory now " << settings_.residentKiB() / 1024 << " MiB\n";
    }
    // A limit of 0 or less lets the play go on without end.
    if (settings_.levels > 0 && won_ >= settings_.levels) {
        stopping_ = true;
        wait_ = kSaveFrames;
    }
}

bool Autoplayer::PressButton(const char* name) {
    const auto outcome = engine::UiButtonRegistry::Press(scene_, name);
    return outcome.result == engine::UiButtonRegistry::Result::Pressed;
}

void Autoplayer::BetweenLevels() {
    phase_ = Phase::Between;
    // After a win the victory screen offers the complete button; in the main menu the start
    // button. Complete is pressed only for a win not yet completed: before the screens are set
    // up on the first frame every button answers, and a press there would load the first level
    // a second time.
    if (completed_ < won_) {
        // completed_ catches up only when the press was taken; otherwise the same button is tried
        // again after the wait.
        if (PressButton("ButtonCompleteGame")) {
            completed_ = won_;
        }
    } else if (progress_.loadedLevel() != nullptr) {
        PressButton("ButtonStartGame");
    }
    wait_ = kButtonFrames;
}

bool Autoplayer::ReadLiveLevel() {
    LevelSchema* level = progress_.loadedLevel();
    if (level == nullptr) {
        return false;
    }
    GameEntity* entity = level->entity();
    const int creation = entity != nullptr ? entity->creationIndex() : -1;
    // The address alone is not enough, since a level loaded again may land on the same one; the
    // creation index of its entity tells the two apart.
    if (level == levelSeen_ && creation == levelCreation_) {
        return true;
    }
    levelSeen_ = level;
    levelCreation_ = creation;
    std::string fault;
    if (!ReadLevel(*level, reading_, fault)) {
        Fail("the level \"" + level->name() + "\" cannot be read: " + fault);
        return false;
    }
    levelName_ = level->name();
    GameEntity* player = contexts_.game.currentPlayerDataEntity();
    // The stored level counts from 0 and the reports from 1; 0 here means the number is unknown.
    levelNumber_ = player != nullptr && player->hasPlayerCurrentGameLevel()
                       ? player->playerCurrentGameLevel()->value + 1
                       : 0;
    moves_ = 0;
    // Marks that no plan has been made yet; PlanMove fills it from its first solution.
    fewest_ = -1;
    startTime_ = engine::Time::time();
    lastProgress_ = startTime_;
    playing_ = true;
    return true;
}

// Gives the first move of a fresh solution, as an entity and a joint index. Returns false both
// after Fail and when nothing is left to move, so the caller simply stops for this call.
bool Autoplayer::PlanMove(GameEntity*& shape, int& target) {
    // The shapes where they stand now, as the solver's level.
    LevelGraph graph = reading_.graph;
    // Only the copy loses its shapes; joints and rails stay as read. shapes_ is filled in step
    // with graph.shapes, so an index in the solver's answer also finds the entity.
    graph.shapes.clear();
    shapes_.clear();
    for (ecs::Entity* e : contexts_.game.GetGroup(GameMatcher::Shape())) {
        auto* s = static_cast<GameEntity*>(e);
        const auto* current = s->currentRailJoint();
        const auto* reference = s->shapeReference();
        // Skipping happens before either list grows, which keeps their indices equal.
        if (current == nullptr || reference == nullptr) {
            continue;
        }
        const auto joint =
            std::find(reading_.joints.begin(), reading_.joints.end(), current->currentRailJoint);
        const auto kind =
            std::find(reading_.templates.begin(), reading_.templates.end(), reference->shapeRef);
        if (joint == reading_.joints.end() || kind == reading_.templates.end()) {
            Fail("a shape of \"" + levelName_ + "\" stands outside the level's joints");
            return false;
        }
        // Pointers become positions in the lists read from the level: the third template standing
        // on the first joint is stored as {2, 0}.
        graph.shapes.push_back({static_cast<int>(kind - reading_.templates.begin()),
                                static_cast<int>(joint - reading_.joints.begin())});
        shapes_.push_back(s);
    }
    LevelSolver solver(graph);
    const LevelSolver::Result result = solver.Solve();
    if (result.verdict == LevelSolver::Verdict::TooLarge) {
        tooLarge_ = true;
        Fail("level " + std::to_string(levelNumber_) + " \"" + levelName_ + "\" is " +
             result.tooLarge);
        return false;
    }
    if (!result.solvable) {
        Fail("no moves complete \"" + levelName_ + "\" from where its shapes stand");
        return false;
    }
    // Later plans start from the middle of the level and are shorter, so only the first one counts
    // for the report.
    if (fewest_ < 0) {
        fewest_ = static_cast<int>(result.moves.size());
    }
    if (result.moves.empty()) {
        return false;  // every shape is home: the win is on its way
    }
    // The rest of the solution is dropped; the next call plans again, so a drag that ended
    // elsewhere is simply taken into account.
    shape = shapes_[static_cast<std::size_t>(result.moves.front().shape)];
    target = result.moves.front().target;
    return true;
}

void Autoplayer::Play() {
    if (!ReadLiveLevel()) {
        return;
    }
    GameEntity* holder = contexts_.game.currentGameLevelEntity();
    if (holder != nullptr && holder->hasGoToVictoryTime()) {
        return;  // the victory is on its way
    }
    // Second half of a drag: the pointer goes to the stored release point before the button is let
    // go, so the release happens there.
    if (phase_ == Phase::Pressed) {
        engine::InputFeed::MouseMove(release_);
        engine::InputFeed::MouseButton(0, false);
        ++moves_;
        phase_ = Phase::Planning;
        wait_ = kAfterReleaseFrames;
        return;
    }
    phase_ = Phase::Planning;
    // The loop only asks whether the group is empty: the first entity found ends the call, and
    // planning waits until no shape has a target.
    for (ecs::Entity* e : contexts_.game.GetGroup(GameMatcher::TargetSet())) {
        static_cast<void>(e);
        return;  // a shape is on its way
    }
    GameEntity* shape = nullptr;
    int target = -1;
    if (!PlanMove(shape, target)) {
        return;
    }
    glm::vec2 press{0.0f};
    // Both points are found before any input is fed, so a drag that cannot be finished never
    // leaves the button held down.
    if (!PressPoint(*shape, press)) {
        Fail("a shape of \"" + levelName_ + "\" cannot be pressed: no ray reaches it");
        return;
    }
    if (!ReleasePoint(*shape, target, release_)) {
        Fail("no release point sends the shape toward \"" +
             reading_.graph.joints[static_cast<std::size_t>(target)].name + "\" in \"" +
             levelName_ + "\"");
        return;
    }
    engine::InputFeed::MouseMove(press);
    engine::InputFeed::MouseButton(0, true);
    phase_ = Phase::Pressed;
    wait_ = kHoldFrames;
}

bool Autoplayer::PressPoint(GameEntity& shape, glm::vec2& point) const {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr || !shape.hasTransform() || !shape.hasHashCode()) {
        return false;
    }
    const glm::vec3 centre = shape.transform()->value->position();
    // The centre first, then a little above it, in case a rail end covers the middle.
    for (const float lift : {0.0f, 0.15f, -0.1f}) {
        const glm::vec3 screen = camera->WorldToScreenPoint(centre + glm::vec3(0.0f, lift, 0.0f));
        // A depth of zero or less lies behind the camera, where the screen position means nothing.
        if (screen.z <= 0.0f) {
            continue;
        }
        engine::RaycastHit hit;
        const glm::vec2 p{screen.x, screen.y};
        // The ray must hit this very shape, told by its instance ID, as something in front of it
        // would take the press instead.
        if (engine::Physics::Raycast(camera->ScreenPointToRay(p), hit, kRayLength) &&
            hit.sceneObject()->GetInstanceID() == shape.hashCode()->value) {
            point = p;
            return true;
        }
    }
    return false;
}

// Works out which connected joint a release at hit would choose, or -1 for none: the one whose
// direction from the shape is nearest to the drag's. For a shape at the origin with joints at (2,
// 0, 0) and (0, 2, 0), a hit at (1.5, 0.5, 0) is about 18.4 and 71.6 degrees off, so the first is
// chosen.
int Autoplayer::TargetFor(GameEntity& shape, const glm::vec3& hit) const {
    const glm::vec3 s = shape.transform()->value->position();
    const RailJoint* current = shape.currentRailJoint()->currentRailJoint;
    const auto at = std::find(reading_.joints.begin(), reading_.joints.end(), current);
    if (at == reading_.joints.end()) {
        return -1;
    }
    const auto& connected =
        reading_.graph.joints[static_cast<std::size_t>(at - reading_.joints.begin())].connected;
    // Above the largest possible angle of 180, so the first neighbour is always taken up.
    float best = 1000.0f;
    int chosen = -1;
    for (int j : connected) {
        // Both vectors point back to the shape, which leaves the angle between them the same as
        // between the forward ones.
        const float a =
            AngleDegrees(s - reading_.graph.joints[static_cast<std::size_t>(j)].position, s - hit);
        // Ties go to the later neighbour, as in the game.
        if (a <= best) {
            best = a;
            chosen = j;
        }
    }
    return best < kMaxAngle ? chosen : -1;
}

// Tries points on the line from shape to joint and takes the first whose release would choose that
// joint. With the shape at x 0 and the joint at x 2, the factor 0.7 tries 1.4 and the factor 2
// tries 4.
bool Autoplayer::ReleasePoint(GameEntity& shape, int target, glm::vec2& point) const {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return false;
    }
    const glm::vec3 s = shape.transform()->value->position();
    const glm::vec3 j = reading_.graph.joints[static_cast<std::size_t>(target)].position;
    // Along the rail, the target itself first; a person aims at the joint.
    for (const float along : {1.0f, 0.7f, 1.4f, 0.45f, 2.0f}) {
        const glm::vec3 screen = camera->WorldToScreenPoint(s + (j - s) * along);
        if (screen.z <= 0.0f) {
            continue;
        }
        const glm::vec2 p{screen.x, screen.y};
        engine::RaycastHit hit;
        // The test uses the spot the ray really hits, which can lie off the rail's line and so
        // give another angle than the point aimed at.
        if (engine::Physics::Raycast(camera->ScreenPointToRay(p), hit, kRayLength) &&
            TargetFor(shape, hit.point) == target) {
            point = p;
            return true;
        }
    }
    return false;
}

}  // namespace Core::GameLevels
