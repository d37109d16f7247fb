#pragma once

class Contexts;
namespace engine {
class AudioClip;
}

namespace Gameplay {

// A sound request: a new Audio entity with Volume, Pitch and RequestPlaySound carrying `clip`, one
// the audio config holds (null: a request the sound player drops without a sound).
void RequestSound(Contexts& contexts, float volume, float pitch, engine::AudioClip* clip);

}  // namespace Gameplay
