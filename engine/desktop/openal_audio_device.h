#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_device.h"

namespace engine::desktop {

// Sources sound through OpenAL Soft: one OpenAL source per engine source, made when it first
// plays, and one buffer per clip, filled when the clip first plays. Sounds are not placed in
// space (every source sits on the listener). Nothing outside this file sees OpenAL.
class OpenAlAudioDevice final : public IAudioDevice {
public:
    // The default output; null, with the reason in `error`, when no device or context opens.
    static std::unique_ptr<OpenAlAudioDevice> Open(std::string& error);
    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    void Play(const AudioSource& source) override;
    void Stop(const AudioSource& source) override;
    void Ended(const AudioSource& source) override;
    void Changed(const AudioSource& source, AudioSetting setting) override;
    void Forget(const AudioSource& source) override;
    void Forget(const AudioClip& clip) override;

    // The name of the output the device opened.
    const std::string& name() const { return name_; }

private:
    struct Handles;
    explicit OpenAlAudioDevice(std::unique_ptr<Handles> handles, std::string name);

    // 0 when OpenAL refuses; the failure is written to the log once.
    unsigned SourceOf(const AudioSource& source);
    unsigned BufferOf(const AudioClip& clip);
    void Apply(unsigned alSource, const AudioSource& source, AudioSetting setting);
    void Complain(const std::string& what);

    std::unique_ptr<Handles> handles_;
    std::string name_;
    std::unordered_map<int, unsigned> sources_;  // by the engine source's instance id
    std::unordered_map<int, unsigned> buffers_;  // by the clip's id
    bool complained_ = false;
};

}  // namespace engine::desktop
