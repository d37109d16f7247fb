/*
 * Releases delayed play requests once their time has come, by raising the request again without
 * its delay.
 */
#include "src/audio/delay_counter_request_play_sound_system.h"

#include "engine/runtime/time.h"
#include "generated/contexts.h"

namespace Core::Audio {

DelayCounterRequestPlaySoundSystem::DelayCounterRequestPlaySoundSystem(AudioContext& audioContext)
    : _delayed(audioContext.GetGroup(AudioMatcher::AllOf(
          {AudioComponentsLookup::RequestPlaySound, AudioComponentsLookup::DelayPlay}))) {}

void DelayCounterRequestPlaySoundSystem::Execute() {
    const float now = engine::Time::time();
    // The loop works on a copy, because removing DelayPlay takes the entity out of this group.
    _delayed.GetEntities(_buffer);
    for (AudioEntity* request : _buffer) {
        if (now >= request->delayPlay()->value) {
            // The delay goes first, so the replace below announces a request that is no longer
            // waiting.
            request->RemoveDelayPlay();
            request->ReplaceRequestPlaySound(request->requestPlaySound()->value);
        }
    }
}

}  // namespace Core::Audio
