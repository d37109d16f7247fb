#pragma once

#include <string>

class Contexts;

namespace Gameplay {

// A sound request: a new Audio entity with Volume, Pitch and RequestPlaySound carrying the clip
// at `clipPath` (none for an empty path or a clip that does not load).
void RequestSound(Contexts& contexts, float volume, float pitch, const std::string& clipPath);

}  // namespace Gameplay
