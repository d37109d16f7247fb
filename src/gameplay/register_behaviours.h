#pragma once

namespace engine {
class BehaviourRegistry;
}

// Registers the level pieces and the showcase behaviours that scene and prefab files name.
void RegisterGameplayBehaviours(engine::BehaviourRegistry& registry);
