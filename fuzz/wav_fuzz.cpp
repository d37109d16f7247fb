// The WAV reader on any bytes: a bad file is refused with a reason, never a crash or a read past
// its end; what it accepts is a consistent sound that writes and reads back the same.
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/wav.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::WavData wav;
    std::string error;
    if (!engine::ReadWav(std::span<const std::uint8_t>(data, size), wav, error)) {
        if (error.empty()) {
            fuzz::Fail("a refused file without a reason");
        }
        return 0;
    }
    if (wav.channels < 1 || wav.channels > 2 || wav.frequency <= 0 || wav.frames() <= 0 ||
        wav.samples.size() != static_cast<std::size_t>(wav.frames() * wav.channels)) {
        fuzz::Fail("an accepted file that is not a consistent sound");
    }
    engine::WavData again;
    if (!engine::ReadWav(engine::WriteWav(wav), again, error) || again.samples != wav.samples ||
        again.channels != wav.channels || again.frequency != wav.frequency) {
        fuzz::Fail("a sound that does not read back as it was written");
    }
    return 0;
}
