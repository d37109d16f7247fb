#pragma once

#include "generated/contexts.h"
#include "src/core/extension/beh_adv.h"

namespace engine {
class Animator;
}
class FinishConfig;

// The goal slot of one shape. When its entity gains Completed it plays "ShapeScale" and starts
// a particle effect under itself; the effect stays until the level goes.
class Finish : public Core::Extension::BehAdvGameLevelCleanup, public ICompletedListener {
public:
    static constexpr const char* CompletedState = "ShapeScale";

    engine::Animator* animator = nullptr;
    FinishConfig* finishConfig = nullptr;

    void Init(ecs::Entity* iEntity) override;
    void OnCompleted(::GameEntity& entity) override;
};
