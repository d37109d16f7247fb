/*
 * Plays out a won level between the scheduling of its victory and the switch to the victory state.
 * Execute first drops a sequence whose source level has ended; then, while the current level
 * carries GoToVictoryTime, it collects the particle objects once, activates them in random order
 * with a pause between them, and finishes when the time is reached. Boom marks a sequence as
 * begun, and source_ is a retained level that Forget gives back.
 */
#include "src/gameplay/victory_checker_system.h"

#include "engine/runtime/random.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene_object.h"
#include "generated/contexts.h"
#include "src/gameplay/game_started.h"
#include "src/gameplay/win_condition_system.h"

VictoryCheckerSystem::VictoryCheckerSystem(Contexts& contexts)
    : _context(&contexts),
      _levelGroup(&contexts.game.GetGroup(GameMatcher::Level())),
      shapeSprites(&contexts.game.GetGroup(GameMatcher::ShapeSpriteName())) {}

VictoryCheckerSystem::~VictoryCheckerSystem() {
    Forget();
}

void VictoryCheckerSystem::Forget() {
    if (source_ != nullptr) {
        // Pairs with the Retain in Execute under the same owner; clearing the pointer keeps a
        // repeated call from releasing twice.
        source_->Release(this);
        source_ = nullptr;
    }
    _allPartSystem.clear();
}

void VictoryCheckerSystem::Execute() {
    // A level that went while its victory was pending (a restart, a load) takes its particle
    // objects with it, and its victory too: the victory was earned in that level, not in the one
    // built after it.
    if (source_ != nullptr && (!source_->isEnabled() || !source_->isLevel())) {
        Forget();
        Boom = false;
        GameEntity* current = _context->game.currentGameLevelEntity();
        if (current != nullptr && current->hasGoToVictoryTime()) {
            current->RemoveGoToVictoryTime();
        }
    }
    if (!Gameplay::IsGameStarted(*_context)) {
        return;
    }
    GameEntity* level = _context->game.currentGameLevelEntity();
    if (level == nullptr || !level->hasGoToVictoryTime()) {
        return;
    }
    WinConditionSystem::finished = true;
    if (!Boom) {
        Forget();
        for (ecs::Entity* e : *_levelGroup) {
            auto* levelEntity = static_cast<GameEntity*>(e);
            if (levelEntity->hasPuffGo()) {
                // If several levels hold PuffGo, the last one visited supplies the list, and the
                // reference to the earlier one is given back before the new one is taken.
                _allPartSystem.assign(levelEntity->puffGo()->_puffObj.begin(),
                                      levelEntity->puffGo()->_puffObj.end());
                if (source_ != nullptr) {
                    source_->Release(this);
                }
                source_ = levelEntity;
                source_->Retain(this);
            }
        }
        Boom = true;
        // The countdown starts full, so the first object waits 0.2 seconds too. With a victory
        // scheduled 2 seconds ahead, about ten objects at most can come out.
        _currDelay = _timeDelay;
    }
    if (!_allPartSystem.empty()) {
        _currDelay -= engine::Time::deltaTime();
        if (_currDelay <= 0.0f) {
            const int index = engine::Random::Range(0, static_cast<int>(_allPartSystem.size()));
            if (engine::SceneObject* object = _allPartSystem[static_cast<std::size_t>(index)]) {
                object->SetActive(true);
            }
            // Erasing the drawn entry keeps it from being drawn again. A null entry is erased as
            // well and still uses up its turn.
            _allPartSystem.erase(_allPartSystem.begin() + index);
            _currDelay = _timeDelay;
        }
    }
    // Objects still waiting do not delay the victory; Forget drops them when the next sequence
    // starts.
    if (engine::Time::time() >= level->goToVictoryTime()->value) {
        for (ecs::Entity* e : *shapeSprites) {
            auto* sprite = static_cast<GameEntity*>(e);
            sprite->ReplaceShapeColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
            sprite->isColoredSprite(false);
            sprite->ReplaceSceneObjectEnabled(false);
        }
        // Without the time, the next frame returns early, so the transition is requested once. The
        // finished latch stays set.
        level->RemoveGoToVictoryTime();
        Boom = false;
        if (StateEntity* state = _context->state.appStateEntity()) {
            state->transitionVictory(true);
        }
    }
}
