/*
 * Keeps a listener registered with the audio layer for as long as it lives; lookups go to that
 * layer.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio.h"

namespace engine {

AudioListener::AudioListener() {
    Audio::AddListener(*this);
}

AudioListener::~AudioListener() {
    Audio::RemoveListener(*this);
}

AudioListener* AudioListener::main() {
    return Audio::mainListener();
}

int AudioListener::count() {
    return Audio::listenerCount();
}

}  // namespace engine
