/*
 * Fills the audio settings from a config asset and turns play requests into entities. Read() loads
 * the clips as it goes, so a missing or broken one fails there and not at play time. ButtonSound()
 * clamps its delay and passes it to CreateSound(), which plays nothing itself: it adds an entity
 * to the shared audio context, carrying the clip, volume and pitch, plus loop and delay components
 * when they apply.
 */
#include "src/core/configs/audio_config.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/assets/asset_ref.h"
#include "engine/audio/audio_clip.h"
#include "engine/runtime/time.h"
#include "generated/contexts.h"

namespace Core::Audio {
namespace {

// A clip field: null, "" (no clip), "path" or {"asset": "path"} naming a WAV asset, which must
// load. The audio layer owns the clip; the components that carry it take it as a plain pointer.
void ReadClip(const nlohmann::json& data, const char* member, const std::string& fieldName,
              engine::AudioClip*& clip) {
    auto it = data.find(member);
    if (it == data.end()) {
        return;
    }
    engine::AssetRef<engine::AudioClip> ref;
    if (const std::string error = ref.Read(*it); !error.empty()) {
        throw std::runtime_error("field \"" + fieldName + "\": " + error);
    }
    // The reference yields a pointer to const, but the clip fields are pointers to non-const.
    clip = const_cast<engine::AudioClip*>(ref.get());
}

void ReadSoundClip(const nlohmann::json& data, const char* member,
                   AudioConfig::SoundClip& soundClip) {
    auto it = data.find(member);
    if (it == data.end() || it->is_null()) {
        return;
    }
    if (!it->is_object()) {
        throw std::runtime_error(std::string("field \"") + member +
                                 "\" must be an object with \"clip\", \"volume\", \"pitch\" and "
                                 "\"loop\"");
    }
    // Kept outside the try because the dotted name, such as buttonSound.clip, already tells where
    // the error is; the fields below know only their own name and need the prefix.
    ReadClip(*it, "clip", std::string(member) + ".clip", soundClip.clip);
    try {
        Core::Configs::ReadField(*it, "volume", soundClip.volume);
        Core::Configs::ReadField(*it, "pitch", soundClip.pitch);
        Core::Configs::ReadField(*it, "loop", soundClip.loop);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("field \"") + member + "\": " + e.what());
    }
}

}  // namespace

void AudioConfig::Read(const nlohmann::json& data) {
    ReadSoundClip(data, "buttonSound", buttonSound);
    ReadClip(data, "mainThemeMusic", "mainThemeMusic", mainThemeMusic);
    Core::Configs::ReadField(data, "fadeInTime", fadeInTime);
    Core::Configs::ReadField(data, "fadeInVolume", fadeInVolume);
    Core::Configs::ReadField(data, "fadeOutTime", fadeOutTime);
    Core::Configs::ReadField(data, "fadeOutVolume", fadeOutVolume);
    ReadClip(data, "winMusic", "winMusic", winMusic);
    ReadClip(data, "failMusic", "failMusic", failMusic);
    ReadClip(data, "finishBad", "finishBad", finishBad);
    ReadClip(data, "finishGood", "finishGood", finishGood);
    ReadClip(data, "go", "go", go);
}

void AudioConfig::ButtonSound(float delay) const {
    // A delay of -2 becomes 0, which CreateSound() treats as no delay at all.
    CreateSound(buttonSound, std::max(0.0f, delay));
}

void AudioConfig::CreateSound(const SoundClip& soundClip, float delayPlay) {
    AudioEntity* e = Contexts::sharedInstance().audio.CreateEntity();
    e->AddRequestPlaySound(soundClip.clip);
    e->AddVolume(soundClip.volume);
    e->AddPitch(soundClip.pitch);
    if (soundClip.loop) {
        e->isLoop(true);
    }
    if (delayPlay > 0.0f) {
        // Stored as a point in time, not a duration: with the clock at 12.0 and a delay of 0.5 the
        // component holds 12.5.
        e->AddDelayPlay(engine::Time::time() + delayPlay);
    }
}

}  // namespace Core::Audio
