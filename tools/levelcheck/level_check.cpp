#include "tools/levelcheck/level_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <ostream>
#include <set>

#include "app/behaviour_setup.h"
#include "engine/assets/resources.h"
#include "engine/runtime/log.h"
#include "engine/runtime/screen.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/camera.h"
#include "engine/scene/collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "src/core/configs/configs_catalogs_manager.h"
#include "src/core/configs/game_levels_config.h"
#include "src/gameplay/level_schema.h"
#include "src/gameplay/rail_drawer.h"
#include "src/gameplay/rail_joint.h"
#include "src/gameplay/shape.h"
#include "src/gameplay/shape_sprite.h"
#include "src/levels/level_difficulty.h"
#include "src/levels/level_framing.h"
#include "src/levels/level_reading.h"
#include "src/levels/level_solver.h"

namespace levelcheck {
namespace {

using Core::GameLevels::LevelReading;
using Core::GameLevels::LevelSchema;

constexpr const char* kGameScene = "scenes/game.json";
// The game's screen: a portrait phone.
constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;
// Without a framing camera, pieces keep this share of the screen's width and height from its
// edges.
constexpr float kMargin = 0.04f;
// The smallest target a finger presses surely (48 dp), in pixels of that screen.
constexpr float kFingerPixels = 72.0f;

// Keeps the errors the engine writes while a file loads, and keeps them off the terminal.
class ErrorCapture final : public engine::ILogListener {
public:
    ErrorCapture() {
        engine::Log::SetOutput(nullptr);
        engine::Log::Subscribe(this);
    }
    ~ErrorCapture() {
        engine::Log::Unsubscribe(this);
        engine::Log::SetOutput(stderr);
    }
    void OnLogMessage(const std::string& message, const std::string&,
                      engine::LogType type) override {
        if (type != engine::LogType::Log && type != engine::LogType::Warning && first.empty()) {
            first = message;
        }
    }
    std::string first;
};

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// A difficulty figure as the line shows it: two decimals.
std::string Figure(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string Named(const LevelResult& r) {
    return "level " + std::to_string(r.number) + " " + Quoted(r.name);
}

// What the game scene offers the levels: its camera and the names of its showcase sprites.
struct GameScene {
    engine::Scene scene{true};
    engine::Camera* camera = nullptr;
    // Frames the camera on each level as the game does; null when the scene has none.
    Core::GameLevels::LevelCameraFraming* framing = nullptr;
    std::set<std::string> spriteNames;
    bool hasShowcase = false;
};

bool LoadGameScene(GameScene& game, std::ostream& out) {
    ErrorCapture errors;
    if (!engine::SceneLoader::Load(game.scene, kGameScene)) {
        out << "levelcheck: the game scene " << kGameScene << " does not load: " << errors.first
            << "\n";
        return false;
    }
    for (engine::Camera* camera : game.scene.FindObjectsOfType<engine::Camera>(true)) {
        if (game.camera == nullptr || camera->sceneObject().tag() == "MainCamera") {
            game.camera = camera;
        }
    }
    if (game.camera != nullptr) {
        game.framing = game.camera->GetBehaviour<Core::GameLevels::LevelCameraFraming>();
    }
    for (const ShapeSprite* sprite : game.scene.FindObjectsOfType<ShapeSprite>(true)) {
        game.spriteNames.insert(sprite->name());
        game.hasShowcase = true;
    }
    return true;
}

// The authoring rules beyond what the game needs to run a level.
std::string AuthoringFault(const LevelSchema& schema, const LevelReading& reading,
                           GameScene& game) {
    const engine::SceneObject& root = schema.sceneObject();
    const auto& graph = reading.graph;

    // Pieces a person can tell apart, and shapes that can be completed, one slot each.
    for (std::size_t j = 0; j < graph.joints.size(); ++j) {
        for (std::size_t k = j + 1; k < graph.joints.size(); ++k) {
            if (graph.joints[j].name == graph.joints[k].name) {
                return "two joints are named " + Quoted(graph.joints[j].name);
            }
        }
    }
    if (graph.shapes.empty()) {
        return "the level spawns no shape";
    }
    for (const auto& shape : graph.shapes) {
        const auto& at = graph.joints[static_cast<std::size_t>(shape.startJoint)];
        if (at.finishTemplate >= 0) {
            // Completion comes from settling on a slot, so a shape spawned there would have to
            // leave and come back.
            return "joint " + Quoted(at.name) + " spawns a shape on a finish slot";
        }
    }
    for (int t = 0; t < graph.templateCount(); ++t) {
        const auto shapes = std::count_if(graph.shapes.begin(), graph.shapes.end(),
                                          [t](const auto& s) { return s.shapeTemplate == t; });
        const auto finishes = std::count_if(graph.joints.begin(), graph.joints.end(),
                                            [t](const auto& j) { return j.finishTemplate == t; });
        if (shapes != finishes) {
            return std::to_string(shapes) + " shape(s) of " +
                   Quoted(graph.templateNames[static_cast<std::size_t>(t)]) + " but " +
                   std::to_string(finishes) + " finish slot(s) for them";
        }
    }

    // Every drawn joint is listed.
    std::vector<RailDrawer*> drawers;
    root.GetBehavioursInChildren(drawers, true);
    std::set<const RailJoint*> drawn;
    for (const RailDrawer* drawer : drawers) {
        const RailJoint* joint = drawer->sceneObject().GetBehaviourInParent<RailJoint>();
        if (joint == nullptr) {
            return "the rail drawer on " + Quoted(drawer->name()) + " has no joint";
        }
        if (std::find(reading.joints.begin(), reading.joints.end(), joint) ==
            reading.joints.end()) {
            return "joint " + Quoted(joint->name()) + " is drawn but not listed";
        }
        if (drawer->lineTemplate == nullptr) {
            return "the rail drawer of " + Quoted(joint->name()) + " has no line template";
        }
        drawn.insert(joint);
    }
    // Every rail is drawn: a joint with connections carries a drawer.
    for (std::size_t j = 0; j < reading.joints.size(); ++j) {
        if (!reading.graph.joints[j].connected.empty() && !drawn.contains(reading.joints[j])) {
            return "the rails of joint " + Quoted(reading.joints[j]->name()) + " are not drawn";
        }
    }

    // Shapes: a showcase sprite (their own collider is a rule of the game's, in ReadLevel).
    for (const Shape* shape : reading.templates) {
        if (game.hasShowcase && !game.spriteNames.contains(shape->shapeVisualName())) {
            return "the visual " + Quoted(shape->shapeVisual) + " of " + Quoted(shape->name()) +
                   " has no showcase sprite in " + kGameScene;
        }
    }

    // A floor: an active collider that is no shape's, to release the pointer on.
    std::vector<engine::Collider*> colliders;
    root.GetBehavioursInChildren(colliders, false);
    const bool floor = std::any_of(colliders.begin(), colliders.end(), [](engine::Collider* c) {
        return c->GetBehaviour<Shape>() == nullptr;
    });
    if (!floor) {
        return "the level has no floor collider to release the pointer on";
    }

    if (schema._AllPaticleSystemParent == nullptr ||
        schema._AllPaticleSystemParent->childCount() == 0) {
        return "the level has no victory particle objects";
    }

    // Everything the player acts on is on the screen.
    if (game.camera == nullptr) {
        return std::string("the game scene ") + kGameScene + " has no camera to fit the level to";
    }
    const float w = static_cast<float>(kScreenWidth);
    const float h = static_cast<float>(kScreenHeight);
    engine::Rect area{w * kMargin, h * kMargin, w * (1.0f - 2.0f * kMargin),
                      h * (1.0f - 2.0f * kMargin)};
    const auto pieces = Core::GameLevels::FramedPieces(reading);
    if (game.framing != nullptr) {
        area = game.framing->PlayArea();
        Core::GameLevels::FrameCamera(*game.camera, pieces, area);
    }
    for (std::size_t j = 0; j < reading.joints.size(); ++j) {
        const glm::vec3 p = game.camera->WorldToScreenPoint(reading.graph.joints[j].position);
        if (p.z <= 0.0f || p.x < area.x || p.x > area.x + area.width || p.y < area.y ||
            p.y > area.y + area.height) {
            return "joint " + Quoted(reading.joints[j]->name()) +
                   " lies outside the game camera's view";
        }
    }
    if (game.framing != nullptr) {
        // A shape is pressed on wherever it stands: every joint must give it a finger's room.
        std::size_t smallest = 0;
        float across = 0.0f;
        for (std::size_t j = 0; j < pieces.size(); ++j) {
            const float a = Core::GameLevels::ScreenDiameter(*game.camera, pieces[j]);
            if (j == 0 || a < across) {
                smallest = j;
                across = a;
            }
        }
        if (!pieces.empty() && across < kFingerPixels) {
            return "a shape on joint " + Quoted(reading.joints[smallest]->name()) + " is " +
                   std::to_string(static_cast<int>(across)) + " px across on a " +
                   std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) +
                   " screen, less than the " + std::to_string(static_cast<int>(kFingerPixels)) +
                   " px a finger needs";
        }
    }
    return {};
}

void CheckOne(const Core::GameLevels::GameLevel& entry, GameScene& game, LevelResult& r) {
    std::string path;
    try {
        path = entry.LevelSchema();
    } catch (const std::exception& e) {
        r.fault = e.what();
        return;
    }
    r.asset = path;
    r.name = path;
    const engine::SceneObject* root = nullptr;
    {
        ErrorCapture errors;
        root = engine::Prefabs::Load(path);
        if (root == nullptr) {
            r.fault = "does not load: " + errors.first;
            return;
        }
    }
    r.name = root->name();
    const LevelSchema* schema = root->GetBehaviour<LevelSchema>();
    if (schema == nullptr) {
        r.fault = "its root object " + Quoted(root->name()) + " carries no LevelSchema";
        return;
    }
    LevelReading reading;
    if (!Core::GameLevels::ReadLevel(*schema, reading, r.fault)) {
        return;
    }
    r.joints = static_cast<int>(reading.graph.joints.size());
    r.shapes = static_cast<int>(reading.graph.shapes.size());
    r.fault = AuthoringFault(*schema, reading, game);
    if (!r.fault.empty()) {
        return;
    }
    r.valid = true;
    Core::GameLevels::LevelSolver solver(reading.graph);
    const auto solution = solver.Solve();
    using Verdict = Core::GameLevels::LevelSolver::Verdict;
    r.solvable = solution.verdict == Verdict::Solved;
    r.tooLarge = solution.verdict == Verdict::TooLarge;
    if (r.solvable) {
        r.fewestMoves = static_cast<int>(solution.moves.size());
        const auto difficulty = Core::GameLevels::MeasureDifficulty(reading.graph);
        if (difficulty.measured) {
            r.deadShare = difficulty.deadShare();
            r.randomMedianMoves = difficulty.randomMedianMoves;
            r.difficulty = difficulty.figure();
        }
    } else if (r.tooLarge) {
        r.fault = solution.tooLarge;
    } else {
        r.fault = "no sequence of moves completes every shape";
    }
}

void PrintLine(const LevelResult& r, std::ostream& out) {
    out << r.number << " " << Quoted(r.name) << ": ";
    if (!r.valid) {
        out << "invalid";
    } else {
        out << "joints " << r.joints << ", shapes " << r.shapes;
        if (r.solvable) {
            out << ", solvable yes, fewest moves " << r.fewestMoves;
            if (r.randomMedianMoves >= 0) {
                out << ", dead " << static_cast<int>(std::lround(r.deadShare * 100.0))
                    << " %, random median "
                    << (r.randomMedianMoves >= Core::GameLevels::kWalkLimit ? "over " : "")
                    << r.randomMedianMoves << ", difficulty " << Figure(r.difficulty);
            }
        } else if (!r.tooLarge) {
            out << ", solvable no";
        }
    }
    if (!r.fault.empty()) {
        out << (r.tooLarge ? ", " : ": ") << r.fault;
    }
    for (const std::string* rule : {&r.risingFault, &r.smoothFault}) {
        if (!rule->empty()) {
            out << ": " << *rule;
        }
    }
    out << "\n";
}

}  // namespace

std::vector<LevelResult> CheckLevels(const std::filesystem::path& assets, const Options& options,
                                     std::ostream& out, bool& ok) {
    ok = false;
    std::vector<LevelResult> results;
    std::error_code ec;
    if (!std::filesystem::is_directory(assets, ec)) {
        out << "levelcheck: " << assets.string() << " is not a folder\n";
        return results;
    }
    engine::Resources::SetRoot(assets);
    engine::Screen::SetSize(kScreenWidth, kScreenHeight);
    engine::Prefabs::Clear();
    // Every type the game's files may name, as the game registers them.
    app::RegisterAllBehaviours(engine::BehaviourRegistry::instance());

    const std::vector<Core::GameLevels::GameLevel>* levels = nullptr;
    try {
        ErrorCapture errors;
        Core::Configs::ConfigsCatalogsManager::Reset();
        Core::Configs::ConfigsCatalogsManager::LoadCatalogs();
        levels =
            &Core::Configs::ConfigsCatalogsManager::GetConfig<GameLevelsConfig>()->GameLevels();
    } catch (const std::exception& e) {
        out << "levelcheck: the level list in " << assets.string()
            << " cannot be read: " << e.what() << "\n";
        return results;
    }
    GameScene game;
    engine::Scene* previous = &engine::Scene::current();
    if (!LoadGameScene(game, out)) {
        return results;
    }
    // The camera answers for the current scene's screen.
    engine::Scene::SetCurrent(&game.scene);
    if (!game.hasShowcase) {
        out << "levelcheck: " << kGameScene
            << " has no showcase sprites yet; shape visuals are not checked\n";
    }

    ok = !levels->empty();
    if (levels->empty()) {
        out << "levelcheck: the level list is empty\n";
    }
    std::set<std::string> names;
    for (std::size_t i = 0; i < levels->size(); ++i) {
        LevelResult r;
        r.number = static_cast<int>(i + 1);
        CheckOne((*levels)[i], game, r);
        if (r.valid && !names.insert(r.name).second) {
            r.valid = false;
            r.solvable = false;
            r.tooLarge = false;
            r.fault = "another level of the list has the same name";
        }
        if (options.rising) {
            r.risingFault = RisingFault(results, r);
        }
        if (options.smooth) {
            r.smoothFault = SmoothFault(results, r);
        }
        PrintLine(r, out);
        ok = ok && r.passed();
        results.push_back(std::move(r));
    }
    engine::Scene::SetCurrent(previous);
    engine::Prefabs::Clear();
    return results;
}

// Each level is held to the one just before it in the list, whatever that one's own verdict; a
// level before it without a move count leaves nothing to compare with.
std::string RisingFault(const std::vector<LevelResult>& before, const LevelResult& r) {
    const LevelResult* last = before.empty() ? nullptr : &before.back();
    if (!r.solvable || last == nullptr || !last->solvable || r.fewestMoves >= last->fewestMoves) {
        return {};
    }
    return "breaks --rising: fewer moves than " + Named(*last) + " before it (" +
           std::to_string(last->fewestMoves) + ")";
}

// A rise is held to the level just before (when it was measured), a fall to the hardest
// measured level before it: a run of levels sliding slowly down fails as a single easy one does.
std::string SmoothFault(const std::vector<LevelResult>& before, const LevelResult& r) {
    if (!r.solvable || !r.measured() || before.empty()) {
        return {};
    }
    const LevelResult& last = before.back();
    // A hair of slack, so that a figure that sits on the bound as the line shows it passes.
    constexpr double kSlack = 1e-9;
    if (last.solvable && last.measured() && r.difficulty > kSmoothEasy + kSlack &&
        r.difficulty > last.difficulty + kSmoothRise + kSlack) {
        return "breaks --smooth: difficulty " + Figure(r.difficulty) + " rises more than " +
               Figure(kSmoothRise) + " above " + Named(last) + " just before it (" +
               Figure(last.difficulty) + ")";
    }
    const LevelResult* hardest = nullptr;
    for (const LevelResult& b : before) {
        if (b.solvable && b.measured() &&
            (hardest == nullptr || b.difficulty > hardest->difficulty)) {
            hardest = &b;
        }
    }
    if (hardest != nullptr && r.difficulty < hardest->difficulty - kSmoothFall - kSlack) {
        return "breaks --smooth: difficulty " + Figure(r.difficulty) + " falls more than " +
               Figure(kSmoothFall) + " below " + Named(*hardest) + " before it (" +
               Figure(hardest->difficulty) + ")";
    }
    return {};
}

int ExitCode(const std::vector<LevelResult>& results, bool ok) {
    if (ok) {
        return kExitPassed;
    }
    if (results.empty()) {
        return kExitFailed;
    }
    for (const LevelResult& r : results) {
        if (!r.passed() &&
            !(r.valid && r.tooLarge && r.risingFault.empty() && r.smoothFault.empty())) {
            return kExitFailed;
        }
    }
    return kExitTooLarge;
}

}  // namespace levelcheck
