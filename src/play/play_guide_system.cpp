/*
 * Chooses one tip a frame and publishes it on the current level's entity, blank until the game is
 * started and LevelPlay exists. The opening gesture of level 1 comes first, then the stuck tip,
 * then the undo tip. The stuck tip has two sources: a level whose census finds dead positions,
 * while the player has not yet been taught, and a hint asked for on a board with no way out. The
 * solver is run for a newly settled board or a hint request, not on every frame.
 */
#include "src/play/play_guide_system.h"

#include "engine/assets/preferences.h"
#include "engine/scene/transform.h"
#include "generated/contexts.h"
#include "src/gameplay/game_started.h"
#include "src/gameplay/rail_joint.h"
#include "src/levels/level_census.h"
#include "src/levels/level_solver.h"

namespace Core::Play {
namespace {

// Made once: the guide is published every frame and must not allocate to say the same.
const std::string& Text(const char* words) {
    static const std::string drag = PlayGuideSystem::DragTip;
    static const std::string stuck = PlayGuideSystem::StuckTip;
    static const std::string undo = PlayGuideSystem::UndoTip;
    static const std::string none;
    // Compares addresses, not letters, so callers must pass the class's own constants; anything
    // else, null included, gives the blank text.
    return words == PlayGuideSystem::DragTip    ? drag
           : words == PlayGuideSystem::StuckTip ? stuck
           : words == PlayGuideSystem::UndoTip  ? undo
                                                : none;
}

}  // namespace

PlayGuideSystem::PlayGuideSystem(Contexts& contexts)
    : contexts_(contexts),
      travelling_(contexts.game.GetGroup(GameMatcher::TargetSet())),
      hintRequests_(contexts.input.GetGroup(InputMatcher::ButtonShowHint())) {}

void PlayGuideSystem::StartLevel() {
    teaching_ = false;
    remembered_ = false;
    // No move count equals -1, so the first resting board of the level is looked at.
    movesSeen_ = -1;
    deadHere_ = false;
    hintFoundNoWay_ = false;
    // Once the tip has been remembered the census is skipped and teaching stays off, but a hint
    // request on a dead board can still raise the tip.
    if (engine::Preferences::GetInt(StuckTipKey, 0) != 0) {
        return;
    }
    const Core::GameLevels::LevelCensus census =
        Core::GameLevels::TakeCensus(level_.reading().graph, CensusLimit);
    // A census cut off by its limit does not turn teaching on, even if it had met dead positions
    // by then.
    teaching_ = census.complete && census.dead > 0;
}

bool PlayGuideSystem::DeadHere() {
    Core::GameLevels::LevelGraph graph;
    if (!level_.Board(graph)) {
        return false;
    }
    Core::GameLevels::LevelSolver solver(graph);
    // Only a definite Unsolvable counts as dead; any other verdict leaves the player without the
    // warning.
    return solver.Solve().verdict == Core::GameLevels::LevelSolver::Verdict::Unsolvable;
}

void PlayGuideSystem::Execute() {
    GameEntity* holder = contexts_.game.currentGameLevelEntity();
    if (holder == nullptr) {
        return;
    }
    const bool following = level_.Follow(contexts_);
    if (level_.rebuilt()) {
        StartLevel();
    }
    const auto* play = holder->levelPlay();
    const bool started = Gameplay::IsGameStarted(contexts_);
    if (!following || play == nullptr || !started) {
        Publish(*holder, Text(nullptr), false, {}, {});
        return;
    }
    const bool resting = travelling_.count() == 0;

    // Judge the board once each time it comes to rest after a move or an undo.
    if (teaching_ && resting && play->movesMade != movesSeen_) {
        movesSeen_ = play->movesMade;
        // The starting board is not sent to the solver; with no moves made it is never marked
        // dead.
        deadHere_ = play->movesMade > 0 && DeadHere();
    }
    if (hintRequests_.count() > 0 && resting && DeadHere()) {
        hintFoundNoWay_ = true;
        // Remembers where the shapes stood, so the finding lasts only until one of them is on
        // another joint.
        level_.Joints(hintBoard_);
    }
    if (hintFoundNoWay_ && (!level_.Joints(joints_) || joints_ != hintBoard_)) {
        hintFoundNoWay_ = false;
    }

    // The gesture: the first shape toward the slot of its kind.
    if (play->levelNumber == 1 && play->movesMade == 0 && !level_.shapes().empty()) {
        GameEntity* shape = level_.shapes().front();
        const auto& graph = level_.reading().graph;
        const Shape* kind = shape->shapeReference()->shapeRef;
        for (std::size_t j = 0; j < graph.joints.size(); ++j) {
            const int accepts = graph.joints[j].finishTemplate;
            // A negative template means the joint is no slot for a kind, and it must be ruled out
            // before it is used as an index.
            if (accepts >= 0 &&
                level_.reading().templates[static_cast<std::size_t>(accepts)] == kind) {
                // The words stay while a shape travels; only the hand is hidden. If no slot fits
                // the first shape, the loop ends and the tips below are tried.
                Publish(*holder, Text(DragTip), resting, shape->transform()->value->position(),
                        level_.reading().joints[j]->transform().position());
                return;
            }
        }
    }
    // On a teaching level the tip shows before the first move, goes once a move is made, and
    // returns when a resting board turns out dead.
    const bool stuckTip = (teaching_ && (play->movesMade == 0 || deadHere_)) || hintFoundNoWay_;
    // Remembered at the first showing, yet teaching stays on, so the tip can return on this level
    // while later ones skip it. A tip raised by a hint alone is not remembered.
    if (stuckTip && teaching_ && !remembered_) {
        remembered_ = true;
        engine::Preferences::SetInt(StuckTipKey, 1);
    }
    const bool undoTip = play->levelNumber == UndoTipLevel && play->movesMade == 1;
    Publish(*holder, Text(stuckTip ? StuckTip : undoTip ? UndoTip : nullptr), false, {}, {});
}

void PlayGuideSystem::Publish(GameEntity& holder, const std::string& tip, bool hand,
                              const glm::vec3& from, const glm::vec3& to) {
    // Exact comparison of the positions is enough here, since shapes and slots that stay put give
    // the same values each frame.
    if (const auto* guide = holder.playGuide(); guide != nullptr && guide->tip == tip &&
                                                guide->handShown == hand &&
                                                guide->handFrom == from && guide->handTo == to) {
        return;
    }
    holder.ReplacePlayGuide(tip, hand, from, to);
}

}  // namespace Core::Play
