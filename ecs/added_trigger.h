#pragma once

#include <memory>

#include "ecs/collector.h"
#include "ecs/context.h"
#include "ecs/matcher.h"

namespace ecs {

// The trigger most reactive systems ask for: a collector of the entities that enter the
// context's group of `matcher` (a flag or a component added, or a member's component replaced).
inline std::unique_ptr<Collector> AddedOf(Context& context, const Matcher& matcher) {
    return std::make_unique<Collector>(context.GetGroup(matcher), GroupEvent::Added);
}

}  // namespace ecs
