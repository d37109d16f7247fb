#pragma once

namespace engine {
class BehaviourRegistry;
}

// The UI's behaviour types, under the names scene files use.
void RegisterUiBehaviours(engine::BehaviourRegistry& registry);
