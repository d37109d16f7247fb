#include "src/gameplay/sound_request.h"

#include "engine/audio_clip.h"
#include "generated/contexts.h"

namespace Gameplay {

void RequestSound(Contexts& contexts, float volume, float pitch, const std::string& clipPath) {
    AudioEntity* sound = contexts.audio.CreateEntity();
    sound->AddVolume(volume);
    sound->AddPitch(pitch);
    sound->AddRequestPlaySound(clipPath.empty() ? nullptr : engine::AudioClip::Load(clipPath));
}

}  // namespace Gameplay
