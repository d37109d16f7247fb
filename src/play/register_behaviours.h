#pragma once

namespace engine {
class BehaviourRegistry;
}

// The scene behaviours of the play features: the game screen's views of the level being played.
void RegisterPlayBehaviours(engine::BehaviourRegistry& registry);
