#pragma once

#include <string>
#include <vector>

#include "engine/audio/wav.h"

namespace sound_synth {

// Every sound of the game is rendered at this rate, in mono.
constexpr int kRate = 22050;

struct Sound {
    std::string file;  // name under the sounds folder
    engine::WavData wav;
};

// The game's sounds, rendered from the note lists in sound_synth.cpp. The same build gives the same
// samples every time, so the files under assets/sounds can be checked against a fresh render.
std::vector<Sound> RenderAll();

}  // namespace sound_synth
