#pragma once

#include "ecs/systems.h"

class Contexts;

namespace Core::DeveloperMode {

// Development shortcuts: the digit keys 1, 2 and 3 of the main row force the game, victory and
// defeat transitions in the frame they go down. The keypad digits do not count. Each key is
// tested on its own, in that order, so 1 and 3 together set Game and then Defeat.
class EditorInputSystem : public ecs::IExecuteSystem {
public:
    explicit EditorInputSystem(Contexts& contexts);

    void Execute() override;

private:
    Contexts& _contexts;
};

}  // namespace Core::DeveloperMode
