#include "engine/desktop/openal_audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>
// The browser's OpenAL (over Web Audio) has no extension header and no resamplers to choose.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define RS_OPENAL_RESAMPLERS 1
#endif

#include <cmath>
#include <cstring>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/runtime/log.h"

namespace engine::desktop {

struct OpenAlAudioDevice::Handles {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ALint resampler = -1;  // -1: the library's default
};

namespace {

// The clips are mixed up to the output's rate; the plain default resampler leaves faint mirror
// tones above the clips' top frequency. The last windowed-sinc resampler on offer is the finest.
ALint FinestResampler() {
#ifndef RS_OPENAL_RESAMPLERS
    return -1;
#else
    if (alIsExtensionPresent("AL_SOFT_source_resampler") != AL_TRUE) {
        return -1;
    }
    auto getStringi = reinterpret_cast<LPALGETSTRINGISOFT>(alGetProcAddress("alGetStringiSOFT"));
    if (getStringi == nullptr) {
        return -1;
    }
    ALint best = -1;
    const ALint count = alGetInteger(AL_NUM_RESAMPLERS_SOFT);
    for (ALint i = 0; i < count; ++i) {
        const ALchar* name = getStringi(AL_RESAMPLER_NAME_SOFT, i);
        if (name != nullptr && std::strstr(name, "inc") != nullptr) {
            best = i;
        }
    }
    return best;
#endif
}

}  // namespace

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        error = "no audio output device opens";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        error =
            "the audio device gives no context (error " + std::to_string(alcGetError(device)) + ")";
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    auto handles = std::make_unique<Handles>();
    handles->device = device;
    handles->context = context;
    handles->resampler = FinestResampler();
    return std::unique_ptr<OpenAlAudioDevice>(
        new OpenAlAudioDevice(std::move(handles), name != nullptr ? name : "?"));
}

OpenAlAudioDevice::OpenAlAudioDevice(std::unique_ptr<Handles> handles, std::string name)
    : handles_(std::move(handles)), name_(std::move(name)) {}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    for (const auto& [id, alSource] : sources_) {
        alSourceStop(alSource);
        alDeleteSources(1, &alSource);
    }
    for (const auto& [id, buffer] : buffers_) {
        alDeleteBuffers(1, &buffer);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(handles_->context);
    // Closing is what finishes the output: a file writer completes its file here.
    alcCloseDevice(handles_->device);
}

void OpenAlAudioDevice::Complain(const std::string& what) {
    if (!complained_) {
        complained_ = true;
        Log::Warning("Audio: " + what + "; that sound stays silent");
    }
}

unsigned OpenAlAudioDevice::SourceOf(const AudioSource& source) {
    if (auto it = sources_.find(source.GetInstanceID()); it != sources_.end()) {
        return it->second;
    }
    alGetError();
    ALuint alSource = 0;
    alGenSources(1, &alSource);
    if (alGetError() != AL_NO_ERROR) {
        Complain("OpenAL gives no more sources");
        return 0;
    }
    // Sounds are not placed: the source stays on the listener whatever moves.
    alSourcei(alSource, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(alSource, AL_POSITION, 0.0f, 0.0f, 0.0f);
#ifdef RS_OPENAL_RESAMPLERS
    if (handles_->resampler >= 0) {
        alSourcei(alSource, AL_SOURCE_RESAMPLER_SOFT, handles_->resampler);
    }
#endif
    sources_.emplace(source.GetInstanceID(), alSource);
    return alSource;
}

unsigned OpenAlAudioDevice::BufferOf(const AudioClip& clip) {
    if (auto it = buffers_.find(clip.id()); it != buffers_.end()) {
        return it->second;
    }
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, clip.data().data(),
                 static_cast<ALsizei>(clip.data().size() * sizeof(std::int16_t)), clip.frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        Complain("OpenAL refuses the samples of " + clip.name());
        return 0;
    }
    buffers_.emplace(clip.id(), buffer);
    return buffer;
}

void OpenAlAudioDevice::Apply(unsigned alSource, const AudioSource& source, AudioSetting setting) {
    switch (setting) {
        case AudioSetting::Volume:
            alSourcef(alSource, AL_GAIN, source.audibleVolume());
            break;
        case AudioSetting::Pitch:
            // OpenAL plays forward only; the source's clock also runs at the pitch's size. At 0 the
            // sound holds, as the clock does.
            alSourcef(alSource, AL_PITCH, std::fabs(source.pitch()));
            break;
        case AudioSetting::Loop:
            alSourcei(alSource, AL_LOOPING, source.loop() ? AL_TRUE : AL_FALSE);
            break;
    }
}

void OpenAlAudioDevice::Play(const AudioSource& source) {
    if (source.clip() == nullptr) {
        return;
    }
    const unsigned alSource = SourceOf(source);
    const unsigned buffer = alSource != 0 ? BufferOf(*source.clip()) : 0;
    if (buffer == 0) {
        return;
    }
    alSourceStop(alSource);
    alSourcei(alSource, AL_BUFFER, static_cast<ALint>(buffer));
    Apply(alSource, source, AudioSetting::Volume);
    Apply(alSource, source, AudioSetting::Pitch);
    Apply(alSource, source, AudioSetting::Loop);
    alSourcePlay(alSource);
}

void OpenAlAudioDevice::Stop(const AudioSource& source) {
    if (auto it = sources_.find(source.GetInstanceID()); it != sources_.end()) {
        alSourceStop(it->second);
    }
}

void OpenAlAudioDevice::Ended(const AudioSource& source) {
    // The output has played the clip out by now, or is within a frame of it; stopping keeps
    // the two clocks from drifting apart over a long run.
    Stop(source);
}

void OpenAlAudioDevice::Changed(const AudioSource& source, AudioSetting setting) {
    if (auto it = sources_.find(source.GetInstanceID()); it != sources_.end()) {
        Apply(it->second, source, setting);
    }
}

void OpenAlAudioDevice::Forget(const AudioSource& source) {
    if (auto it = sources_.find(source.GetInstanceID()); it != sources_.end()) {
        alSourceStop(it->second);
        alDeleteSources(1, &it->second);
        sources_.erase(it);
    }
}

void OpenAlAudioDevice::Forget(const AudioClip& clip) {
    auto it = buffers_.find(clip.id());
    if (it == buffers_.end()) {
        return;
    }
    // A buffer still attached to a source cannot be deleted: detach it wherever it is.
    for (const auto& [id, alSource] : sources_) {
        ALint attached = 0;
        alGetSourcei(alSource, AL_BUFFER, &attached);
        if (static_cast<ALuint>(attached) == it->second) {
            alSourceStop(alSource);
            alSourcei(alSource, AL_BUFFER, 0);
        }
    }
    alDeleteBuffers(1, &it->second);
    buffers_.erase(it);
}

}  // namespace engine::desktop
