/*
 * Builds clips from samples and loads them from WAV assets. Loading looks among the kept clips
 * first, then checks the path, reads the file, decodes it and hands the new clip to the audio
 * layer; a failure at any step keeps nothing, so the next call tries again. Destruction tells the
 * sources first and the device second.
 */
#include "engine/audio/audio_clip.h"

#include <memory>
#include <span>

#include "engine/assets/asset_file.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/wav.h"
#include "engine/runtime/log.h"

namespace engine {
namespace {

// Process-wide on purpose: ids stay unique across engine resets.
int g_nextClipId = 1;

}  // namespace

// Members initialize in declared order, so frames_ counts the samples before data_ takes them.
// Channels and frequency below 1 become 1, which keeps both divisions defined. 96000 stereo
// samples at 48000 give 48000 frames and 1 second.
AudioClip::AudioClip(std::string name, int channels, int frequency,
                     std::vector<std::int16_t> samples)
    : id_(g_nextClipId++),
      name_(std::move(name)),
      channels_(channels > 0 ? channels : 1),
      frequency_(frequency > 0 ? frequency : 1),
      frames_(static_cast<int>(samples.size()) / channels_),
      length_(static_cast<float>(static_cast<double>(frames_) / frequency_)),
      data_(std::move(samples)) {}

AudioClip::~AudioClip() {
    // Sources that hold the clip stop while it is still intact, before the device drops its data.
    Audio::ClipGoing(*this);
    if (IAudioDevice* device = Audio::device()) {
        device->Forget(*this);
    }
}

AudioClip* AudioClip::Load(const std::string& assetPath) {
    std::string error;
    AudioClip* clip = Load(assetPath, error);
    if (clip == nullptr) {
        Log::Error("AudioClip " + assetPath + ": " + error);
    }
    return clip;
}

AudioClip* AudioClip::Load(const std::string& assetPath, std::string& error) {
    if (AudioClip* loaded = Audio::FindLoaded(assetPath)) {
        return loaded;
    }
    std::string why;
    if (!Resources::IsValidAssetPath(assetPath, &why)) {
        error = "the path is refused: " + why;
        return nullptr;
    }
    const std::filesystem::path file = Resources::FullPath(assetPath);
    std::string text;
    if (!ReadRegularFile(file, text, why, kMaxWavBytes)) {
        error = why == "does not exist" ? "no such file " + file.string() : file.string() + " " + why;
        return nullptr;
    }
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    WavData wav;
    if (!ReadWav(bytes, wav, why)) {
        error = "not a sound that can be played: " + why;
        return nullptr;
    }
    return Audio::KeepLoaded(std::make_unique<AudioClip>(assetPath, wav.channels, wav.frequency,
                                                         std::move(wav.samples)));
}

}  // namespace engine
