/*
 * Makes a fresh audio entity per call and adds the clip last, when volume and pitch are already in
 * place.
 */
#include "src/gameplay/sound_request.h"

#include "generated/contexts.h"

namespace Gameplay {

void RequestSound(Contexts& contexts, float volume, float pitch, engine::AudioClip* clip) {
    AudioEntity* sound = contexts.audio.CreateEntity();
    sound->AddVolume(volume);
    sound->AddPitch(pitch);
    sound->AddRequestPlaySound(clip);
}

}  // namespace Gameplay
