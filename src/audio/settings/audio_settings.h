#pragma once

class AudioContext;

namespace Core::Audio {

// The player's two sound switches, kept in the preferences ("settings.sound" and
// "settings.music", 1 on and 0 off; absent means on) and applied to the channel pool: sound off
// mutes the sound and ambient channels, music off the music channels. A muted channel still plays
// what it was asked to, unheard, so switching back on mid-tune goes on where the tune is.
struct AudioSettings {
    static constexpr const char* kSoundKey = "settings.sound";
    static constexpr const char* kMusicKey = "settings.music";

    // A stored value other than 0 or 1 (a hand-edited file) reads as on.
    static bool sound();
    static bool music();
    static void sound(bool on);
    static void music(bool on);

    // Mutes or unmutes every channel of the pool as the switches stand.
    static void Apply(AudioContext& context);
};

}  // namespace Core::Audio
