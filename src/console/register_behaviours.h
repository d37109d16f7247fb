#pragma once

namespace engine {
class BehaviourRegistry;
}

// Registers the console's scene behaviours (Console, with its option fields) in the table that
// loads scenes and prefabs.
void RegisterConsoleBehaviours(engine::BehaviourRegistry& registry);
