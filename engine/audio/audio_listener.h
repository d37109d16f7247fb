#pragma once

#include "engine/scene/behaviour.h"

namespace engine {

// The ears of the scene. Sounds of this engine are not placed in space, so the listener carries
// no settings; a scene has one, and the audio layer tells when it has none or several.
class AudioListener : public Behaviour {
public:
    AudioListener();
    ~AudioListener() override;

    // The first listener made among those alive, or null.
    static AudioListener* main();
    static int count();
};

}  // namespace engine
