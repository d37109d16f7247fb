/*
 * Fills one registry by handing it first to the engine's registration and then to those of the
 * three game libraries.
 */
#include "app/behaviour_setup.h"

#include "engine/scene/engine_behaviours.h"
#include "src/console/register_behaviours.h"
#include "src/core/app/register_behaviours.h"
#include "src/gameplay/register_behaviours.h"

namespace app {

void RegisterAllBehaviours(engine::BehaviourRegistry& registry) {
    engine::RegisterEngineBehaviours(registry);
    RegisterGameBehaviours(registry);
    RegisterGameplayBehaviours(registry);
    RegisterConsoleBehaviours(registry);
}

}  // namespace app
