#pragma once

namespace engine {
class BehaviourRegistry;
}

// Registers the application core's scene behaviours in the table that loads scenes and prefabs.
void RegisterGameBehaviours(engine::BehaviourRegistry& registry);
