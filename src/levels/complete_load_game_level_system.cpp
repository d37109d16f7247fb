/*
 * Turns waiting clean-up events into one newly built level. Execute uses up every event before it
 * builds, so a frame makes at most one level however many events were queued. Build goes from the
 * player's index through the level order rule to a template, and reads that template into a
 * LevelReading before it copies anything into the scene. The same reading then places the camera,
 * after the copy has been set up by Init.
 */
#include "src/levels/complete_load_game_level_system.h"

#include <exception>

#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "generated/contexts.h"
#include "src/gameplay/level_schema.h"
#include "src/levels/game_levels_load_rule.h"
#include "src/levels/level_framing.h"
#include "src/levels/level_reading.h"
#include "src/levels/level_select_systems.h"
#include "src/levels/level_templates.h"

namespace Core::GameLevels {

CompleteLoadGameLevelSystem::CompleteLoadGameLevelSystem(GameContext& gameContext,
                                                         LevelContext& levelContext)
    : _gameContext(gameContext),
      _cleanUpGameLevelCompletedEventGroup(
          levelContext.GetGroup(LevelMatcher::CleanUpGameLevelCompleted())) {}

void CompleteLoadGameLevelSystem::Execute() {
    if (_cleanUpGameLevelCompletedEventGroup.count() == 0) {
        return;
    }
    // The events are destroyed from a list of their own, so the loop does not walk the group while
    // its members go away.
    _cleanUpGameLevelCompletedEventGroup.GetEntities(events_);
    for (LevelEntity* event : events_) {
        event->Destroy();
    }
    events_.clear();
    // Cleared before the build and set again only after Init has returned, so a refusal or an
    // exception leaves builtLevel() at null instead of at the level before.
    built_ = nullptr;
    // The errors of a build are the level data's: they are told once and the game goes on
    // without a level rather than stopping its frames.
    try {
        Build();
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "CompleteLoadGameLevelSystem: building the level");
    }
}

void CompleteLoadGameLevelSystem::Build() {
    GameEntity* player = _gameContext.currentPlayerDataEntity();
    if (player == nullptr || !player->hasPlayerCurrentGameLevel()) {
        engine::Log::Error(
            "CompleteLoadGameLevelSystem: there is no player record with a level index; no "
            "level is built");
        return;
    }
    // A level played again from the level select is built in place of the player's own.
    const int index = LevelIndexToBuild(_gameContext, player->playerCurrentGameLevel()->value);
    GameEntity* levelHolder = _gameContext.currentGameLevelEntity();
    if (levelHolder == nullptr || !levelHolder->hasGameLevelsLoadRule()) {
        engine::Log::Error(
            "CompleteLoadGameLevelSystem: the level order rule is not set up; no level is built");
        return;
    }
    const auto& ref = levelHolder->gameLevelsLoadRule()->value->GetNextLevel(index);

    std::string fault;
    // Find and ReadLevel report through the same `fault`. A template that is found but cannot be
    // read is turned into null, so both cases end in the one refusal below.
    const LevelSchema* schemaTemplate = LevelTemplates::Find(ref, fault);
    LevelReading reading;
    if (schemaTemplate != nullptr && !ReadLevel(*schemaTemplate, reading, fault)) {
        schemaTemplate = nullptr;
    }
    if (schemaTemplate == nullptr) {
        engine::Log::Error("Level " + LevelTemplates::Describe(ref) + " (index " +
                           std::to_string(index) + ") is refused: " + fault +
                           ". No level is built.");
        return;
    }

    // Nothing is created before this point, so a refused level leaves no entity and no scene
    // object behind.
    GameEntity* level = _gameContext.CreateEntity();
    const engine::Transform& from = schemaTemplate->transform();
    engine::SceneObject& copy = engine::Scene::current().Instantiate(
        schemaTemplate->sceneObject(), from.position(), from.rotation(), nullptr);
    auto* schema = copy.GetBehaviour<LevelSchema>();
    schema->SceneObjectName(schemaTemplate->name());
    schema->Init(level);
    built_ = schema;
    // The camera shows the new level from its first frame on.
    if (LevelCameraFraming* framing = LevelCameraFraming::Find()) {
        framing->Frame(reading);
    }
}

}  // namespace Core::GameLevels
