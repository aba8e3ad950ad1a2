#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Parse.h"

namespace audio {

constexpr int kSampleRate = 22050;

enum class Wave { square, triangle, saw, sine, noise };

// One voice of the synthesizer: an oscillator, an envelope and its modulations.
struct Voice {
    Wave wave = Wave::square;
    double freq = 440.0;      // Hz; for noise, the shift-register clock is 16 times this
    bool noiseShort = false;  // the short 93-step register: metallic instead of hiss
    double duty = 0.5;        // square only: fraction of the period spent high
    double dutySlide = 0.0;   // per second
    double attack = 0.002;    // seconds, linear rise
    double decay = 0.0;       // seconds, curved fall to the sustain level
    double sustain = 1.0;     // level 0..1
    double hold = 0.1;        // effects: seconds at the sustain level before the release
    double release = 0.05;    // seconds, curved fall to silence
    double volume = 0.5;
    double slide = 0.0;         // semitones per second
    double slideAccel = 0.0;    // semitones per second squared
    double vibratoDepth = 0.0;  // semitones
    double vibratoRate = 6.0;   // Hz
    double vibratoDelay = 0.0;  // seconds before the vibrato sets in
    double tremoloDepth = 0.0;  // 0..1 of the level
    double tremoloRate = 8.0;   // Hz
    std::vector<double> arp;    // semitone offsets stepped through
    double arpStep = 0.05;      // seconds per arpeggio step
    bool arpLoop = true;        // false: stay on the last offset
    double lowpass = 0.0;       // Hz, 0 = off; one-pole
    double lowpassSlide = 0.0;  // semitones per second
    double repeat = 0.0;        // seconds: restart slide and arpeggio this often, 0 = never
};

// Reads the voice keys shared by effect recipes and score instruments; `wave` is the
// positional wave name. Leaves unknown keys for the caller.
Voice parseVoice(KeyValues& keys, const std::string& wave);

// One sounding of a voice: pitch, time until the release starts, and a chord that replaces
// the voice's own arpeggio when not empty.
struct Note {
    double freq = 440.0;
    double gate = 0.1;
    std::vector<double> chord;
};

std::size_t noteSamples(const Voice& voice, double gate);

// Adds the note into out[0..count) (count is the room left in the buffer), scaled by gain.
void renderNote(const Voice& voice, const Note& note, float* out, std::size_t count, float gain);

// Removes any constant offset. With `periodic`, the buffer is treated as one period of a loop
// and the filter runs over it twice, so its state at the start matches the end.
void dcBlock(std::vector<float>& samples, bool periodic);

// Scales so that the largest magnitude is `peak`; silence stays silence.
void normalize(std::vector<float>& samples, double peak);

std::vector<std::int16_t> toPcm16(const std::vector<float>& samples);

}  // namespace audio
