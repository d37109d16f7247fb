/*
 * Tests each joint only against the ones after it, so a pair is compared once and an empty board
 * passes.
 */
#include "src/play/board_snapshot.h"

#include <algorithm>

namespace Core::Play {

bool BoardSnapshot::Consistent() const {
    for (std::size_t i = 0; i < joints.size(); ++i) {
        if (std::find(joints.begin() + static_cast<std::ptrdiff_t>(i) + 1, joints.end(),
                      joints[i]) != joints.end()) {
            return false;
        }
    }
    return true;
}

}  // namespace Core::Play
