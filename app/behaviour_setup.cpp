#include "app/behaviour_setup.h"

#include "engine/engine_behaviours.h"

#ifdef RS_HAVE_GAME_CORE
#include "src/core/register_behaviours.h"
#endif
#ifdef RS_HAVE_GAMEPLAY
#include "src/gameplay/register_behaviours.h"
#endif
#ifdef RS_HAVE_CONSOLE
#include "src/console/register_behaviours.h"
#endif

namespace app {

void RegisterAllBehaviours(engine::BehaviourRegistry& registry) {
    engine::RegisterEngineBehaviours(registry);
#ifdef RS_HAVE_GAME_CORE
    RegisterGameBehaviours(registry);
#endif
#ifdef RS_HAVE_GAMEPLAY
    RegisterGameplayBehaviours(registry);
#endif
#ifdef RS_HAVE_CONSOLE
    RegisterConsoleBehaviours(registry);
#endif
}

}  // namespace app
