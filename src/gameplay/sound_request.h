#pragma once

#include <string>

class Contexts;
namespace engine {
class AudioClip;
}

namespace Gameplay {

// Turns a clip's asset path into the clip the audio layer plays. The audio subsystem sets it;
// until then (and in tests) requests carry no clip.
using ClipResolver = engine::AudioClip* (*)(const std::string& assetPath);
void SetClipResolver(ClipResolver resolver);

// A sound request: a new Audio entity with Volume, Pitch and RequestPlaySound.
void RequestSound(Contexts& contexts, float volume, float pitch, const std::string& clipPath);

}  // namespace Gameplay
