#pragma once

#include <memory>
#include <vector>

#include "ecs/reactive_system.h"
#include "generated/contexts.h"

namespace Core::Audio {
class AudioConfig;
}

// Counts completions as shapes reach their own finishes, and schedules victory two seconds
// after the count reaches the number of shapes.
class WinConditionSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    static constexpr float VictoryDelay = 2.0f;

    // Completions counted and not withdrawn; reset by each level assembly.
    static int completeCount;
    // The victory latch: while true, releases are ignored. Cleared by each level assembly.
    static bool finished;

    explicit WinConditionSystem(Contexts& contexts);
    using ecs::ReactiveSystem<GameEntity>::Execute;

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    Contexts* _context;
    ecs::Group* selectedShapeEntities;
    Core::Audio::AudioConfig* _audioConfig;
    std::vector<GameEntity*> shapes_;
};
