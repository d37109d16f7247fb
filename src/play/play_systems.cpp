#include "src/play/play_systems.h"

#include <memory>

#include "src/play/blocked_move_system.h"
#include "src/play/hint_arrow_system.h"
#include "src/play/hint_system.h"
#include "src/play/move_history_system.h"
#include "src/play/play_guide_system.h"
#include "src/play/showcase_look_system.h"

namespace Core::Play {

PlaySystems::PlaySystems(Contexts& contexts) {
    // The release's answer first: it compares with the shapes as the targeting left them.
    Add(std::make_unique<BlockedMoveSystem>(contexts));
    Add(std::make_unique<MoveHistorySystem>(contexts));
    // After the history, so a hint is asked of the board as this frame's undo left it.
    Add(std::make_unique<HintSystem>(contexts));
    Add(std::make_unique<HintArrowSystem>(contexts));
    Add(std::make_unique<PlayGuideSystem>(contexts));
    Add(std::make_unique<ShowcaseLookSystem>(contexts));
}

}  // namespace Core::Play
