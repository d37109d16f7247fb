#include "src/play/play_systems.h"

#include <memory>

#include "src/play/move_history_system.h"

namespace Core::Play {

PlaySystems::PlaySystems(Contexts& contexts) {
    Add(std::make_unique<MoveHistorySystem>(contexts));
}

}  // namespace Core::Play
