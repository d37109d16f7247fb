#pragma once

#include <string>
#include <vector>

#include "ecs/component.h"

namespace ecs {

// The static description of a context: its name and its component kinds in index order.
// componentNames and componentTypes have one entry per index.
struct ContextInfo {
    std::string name;                           // "Game"
    std::vector<std::string> componentNames;    // "PlayerMoney", without the record's suffix
    std::vector<ComponentType> componentTypes;  // the records, same order
};

}  // namespace ecs
