#include "src/gameplay/sound_request.h"

#include "generated/contexts.h"

namespace Gameplay {
namespace {

ClipResolver g_resolver = nullptr;

}  // namespace

void SetClipResolver(ClipResolver resolver) {
    g_resolver = resolver;
}

void RequestSound(Contexts& contexts, float volume, float pitch, const std::string& clipPath) {
    AudioEntity* sound = contexts.audio.CreateEntity();
    sound->AddVolume(volume);
    sound->AddPitch(pitch);
    sound->AddRequestPlaySound(g_resolver != nullptr && !clipPath.empty() ? g_resolver(clipPath)
                                                                          : nullptr);
}

}  // namespace Gameplay
