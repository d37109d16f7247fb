// Renders the game's sounds as WAV files: sound_synth FOLDER
#include <filesystem>
#include <fstream>
#include <iostream>

#include "sound_synth.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: sound_synth FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // With an error code, failure is reported here instead of thrown. A folder that already exists
    // is no error, so the tool can be run again over its own output.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::cerr << "sound_synth: cannot make " << folder << ": " << ec.message() << "\n";
        return 1;
    }
    for (const sound_synth::Sound& sound : sound_synth::RenderAll()) {
        const std::vector<std::uint8_t> bytes = engine::WriteWav(sound.wav);
        const std::filesystem::path file = folder / sound.file;
        // Binary mode matters on Windows, where text mode would insert a byte before each sample
        // byte equal to a newline.
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // The first failure ends the run; files written before it stay.
        if (!out) {
            std::cerr << "sound_synth: cannot write " << file << "\n";
            return 1;
        }
        std::cout << file.string() << ": " << sound.wav.frames() << " samples, "
                  << static_cast<double>(sound.wav.frames()) / sound.wav.frequency << " s\n";
    }
    return 0;
}
