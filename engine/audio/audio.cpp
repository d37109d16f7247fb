#include "engine/audio/audio.h"

#include <algorithm>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/runtime/engine_state.h"

namespace engine {
namespace {

struct AudioState {
    IAudioDevice* device = nullptr;
    std::vector<AudioSource*> sources;
    // Kept in the order they started; a source is in here exactly while it plays.
    std::vector<AudioSource*> playing;
    std::vector<std::unique_ptr<AudioClip>> loaded;
    std::vector<AudioListener*> listeners;

    // On an engine reset, while the sources are still registered: the device may be gone already
    // (it belongs to whoever set it), so it is forgotten before anything is stopped; loaded clips
    // go while the sources can still be told.
    void TearDown() {
        device = nullptr;
        while (!playing.empty()) {
            playing.back()->Stop();
        }
        loaded.clear();
    }
};

AudioState& State() {
    return EngineState::Slot<AudioState>();
}

}  // namespace

void Audio::SetDevice(IAudioDevice* device) {
    State().device = device;
}

IAudioDevice* Audio::device() {
    return State().device;
}

void Audio::Step(float seconds) {
    std::vector<AudioSource*>& playing = State().playing;
    // A source that reaches its end takes itself out of the list: move on only when it stayed.
    std::size_t i = 0;
    while (i < playing.size()) {
        AudioSource* source = playing[i];
        source->Advance(seconds);
        if (i < playing.size() && playing[i] == source) {
            ++i;
        }
    }
}

int Audio::playingCount() {
    return static_cast<int>(State().playing.size());
}

void Audio::AddSource(AudioSource& source) {
    State().sources.push_back(&source);
}

void Audio::RemoveSource(AudioSource& source) {
    std::vector<AudioSource*>& sources = State().sources;
    sources.erase(std::remove(sources.begin(), sources.end(), &source), sources.end());
}

void Audio::ClipGoing(const AudioClip& clip) {
    for (AudioSource* source : State().sources) {
        if (source->clip() == &clip) {
            source->clip(nullptr);
        }
    }
}

void Audio::Started(AudioSource& source) {
    std::vector<AudioSource*>& playing = State().playing;
    if (std::find(playing.begin(), playing.end(), &source) == playing.end()) {
        playing.push_back(&source);
    }
}

void Audio::Stopped(AudioSource& source) {
    std::vector<AudioSource*>& playing = State().playing;
    auto it = std::find(playing.begin(), playing.end(), &source);
    if (it != playing.end()) {
        playing.erase(it);
    }
}

AudioClip* Audio::FindLoaded(const std::string& assetPath) {
    for (const auto& clip : State().loaded) {
        if (clip->name() == assetPath) {
            return clip.get();
        }
    }
    return nullptr;
}

AudioClip* Audio::KeepLoaded(std::unique_ptr<AudioClip> clip) {
    State().loaded.push_back(std::move(clip));
    return State().loaded.back().get();
}

void Audio::AddListener(AudioListener& listener) {
    State().listeners.push_back(&listener);
}

void Audio::RemoveListener(AudioListener& listener) {
    std::vector<AudioListener*>& listeners = State().listeners;
    listeners.erase(std::remove(listeners.begin(), listeners.end(), &listener), listeners.end());
}

AudioListener* Audio::mainListener() {
    return State().listeners.empty() ? nullptr : State().listeners.front();
}

int Audio::listenerCount() {
    return static_cast<int>(State().listeners.size());
}

}  // namespace engine
