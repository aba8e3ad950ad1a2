/*
 * Turns voice settings into sound samples. parseVoice reads and checks the settings, and
 * renderNote adds one note at a time into a caller's float buffer, so notes can overlap. dcBlock,
 * normalize and toPcm16 work on a whole buffer afterwards; clipping happens in toPcm16, so sums
 * beyond 1 survive until then. No state is kept between calls: each note starts with its own
 * phase, filter and noise register.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audio {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Pitch, duty and filter move slowly: recomputing them every 16 samples (0.7 ms) is
// inaudible and keeps the inner loop free of exp2 and sin calls.
constexpr std::size_t kControlBlock = 16;

// Band-limited step correction (polyBLEP): removes most of the aliasing of the hard edges
// of square and saw waves at our low sample rate.
double blep(double t, double dt) {
    // Just after the step the correction runs from -1 up to 0, just before it from 0 up to 1. With
    // dt = 0.1, phase 0.05 gives -0.25 and phase 0.95 gives 0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Level of the envelope `t` seconds into the note, before the release.
double envelopeBeforeRelease(const Voice& v, double t) {
    if (t < v.attack) {
        return t / v.attack;
    }
    t -= v.attack;
    // A decay of 0 skips this branch, so there is no division by zero. With sustain 0.5, halfway
    // through the decay gives 0.5 + 0.5 * 0.25 = 0.625.
    if (t < v.decay) {
        double rest = 1.0 - t / v.decay;
        return v.sustain + (1.0 - v.sustain) * rest * rest;
    }
    return v.sustain;
}

// Relies on keys.fail not returning, since no value is returned after it.
Wave parseWave(KeyValues& keys, const std::string& name) {
    if (name == "square")
        return Wave::square;
    if (name == "triangle")
        return Wave::triangle;
    if (name == "saw")
        return Wave::saw;
    if (name == "sine")
        return Wave::sine;
    if (name == "noise")
        return Wave::noise;
    keys.fail("unknown wave \"" + name + "\" (square, triangle, saw, sine or noise)");
}

double nonNegative(KeyValues& keys, const std::string& key, double fallback) {
    double value = keys.number(key, fallback);
    if (value < 0) {
        keys.fail("\"" + key + "\" must not be negative");
    }
    return value;
}

}  // namespace

Voice parseVoice(KeyValues& keys, const std::string& wave) {
    Voice v;
    v.wave = parseWave(keys, wave);
    if (auto note = keys.take("note")) {
        auto number = parseNote(*note);
        if (!number) {
            keys.fail("\"" + *note + "\" is not a note (such as C4, F#3, Bb5)");
        }
        v.freq = noteFrequency(*number);
    }
    // The note's frequency is the fallback here, so an explicit "freq" wins over "note".
    v.freq = keys.number("freq", v.freq);
    if (v.freq <= 0) {
        keys.fail("\"freq\" must be positive");
    }
    if (auto noise = keys.take("noise")) {
        if (*noise != "short" && *noise != "long") {
            keys.fail("\"noise\" is short or long");
        }
        v.noiseShort = *noise == "short";
    }
    v.duty = keys.number("duty", v.duty);
    if (v.duty <= 0 || v.duty >= 1) {
        keys.fail("\"duty\" lies between 0 and 1");
    }
    v.dutySlide = keys.number("duty_slide", v.dutySlide);
    v.attack = std::max(nonNegative(keys, "attack", v.attack), 0.0005);  // no click
    v.decay = nonNegative(keys, "decay", v.decay);
    v.sustain = nonNegative(keys, "sustain", v.sustain);
    v.hold = nonNegative(keys, "hold", v.hold);
    // The floor keeps the division by the release time in renderNote valid and avoids a click at
    // the end.
    v.release = std::max(nonNegative(keys, "release", v.release), 0.002);
    v.volume = nonNegative(keys, "volume", v.volume);
    v.slide = keys.number("slide", v.slide);
    v.slideAccel = keys.number("slide_accel", v.slideAccel);
    v.vibratoDepth = keys.number("vibrato", v.vibratoDepth);
    v.vibratoRate = nonNegative(keys, "vibrato_rate", v.vibratoRate);
    v.vibratoDelay = nonNegative(keys, "vibrato_delay", v.vibratoDelay);
    v.tremoloDepth = nonNegative(keys, "tremolo", v.tremoloDepth);
    v.tremoloRate = nonNegative(keys, "tremolo_rate", v.tremoloRate);
    v.arp = keys.numbers("arp");
    v.arpStep = keys.number("arp_step", v.arpStep);
    // renderNote divides by this step, for a note's chord as well as for the voice's own arpeggio.
    if (v.arpStep <= 0) {
        keys.fail("\"arp_step\" must be positive");
    }
    v.arpLoop = keys.number("arp_loop", 1) != 0;
    v.lowpass = nonNegative(keys, "lowpass", v.lowpass);
    v.lowpassSlide = keys.number("lowpass_slide", v.lowpassSlide);
    v.repeat = nonNegative(keys, "repeat", v.repeat);
    if (v.sustain > 1 || v.tremoloDepth > 1) {
        keys.fail("\"sustain\" and \"tremolo\" lie between 0 and 1");
    }
    return v;
}

// Rounds up so that the tail is not cut: gate 0.1 and release 0.05 give 3307.5, so 3308 samples.
std::size_t noteSamples(const Voice& voice, double gate) {
    return static_cast<std::size_t>(std::ceil((gate + voice.release) * kSampleRate));
}

void renderNote(const Voice& v, const Note& note, float* out, std::size_t count, float gain) {
    const std::size_t total = std::min(count, noteSamples(v, note.gate));
    const std::vector<double>& arp = note.chord.empty() ? v.arp : note.chord;
    const double dtSample = 1.0 / kSampleRate;
    // The release fades from the level reached at the gate, not from the sustain level. A gate of
    // 0.001 s in a 0.002 s attack starts the fade at 0.5, without a jump.
    const double releaseLevel = envelopeBeforeRelease(v, note.gate);
    const double level = v.volume * gain;

    double phase = 0.0;
    double filtered = 0.0;
    // The seed must not be 0, because a register of zeros would stay at zero.
    std::uint32_t lfsr = 1;  // fixed seed: every run and every note alike
    double noiseValue = 1.0;

    for (std::size_t block = 0; block < total; block += kControlBlock) {
        const double t = static_cast<double>(block) * dtSample;
        // Slide and arpeggio follow the repeating time `tp`; vibrato, duty, filter and tremolo
        // follow `t` and run on through a repeat.
        const double tp = v.repeat > 0 ? std::fmod(t, v.repeat) : t;

        double semitones = v.slide * tp + 0.5 * v.slideAccel * tp * tp;
        if (!arp.empty()) {
            // With 0.05 s steps, 0.17 s is step 3; of three offsets that is index 0 when looping
            // and index 2 when not.
            auto step = static_cast<std::size_t>(tp / v.arpStep);
            step = v.arpLoop ? step % arp.size() : std::min(step, arp.size() - 1);
            semitones += arp[step];
        }
        if (v.vibratoDepth != 0 && t > v.vibratoDelay) {
            semitones += v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * (t - v.vibratoDelay));
        }
        double freq = note.freq * std::exp2(semitones / 12.0);
        // Noise may clock its register up to 64 times per sample. The tones stay below half a
        // cycle per sample, so one subtraction wraps their phase, and above zero, because blep
        // divides by dt.
        const double dt = v.wave == Wave::noise ? std::min(freq * 16.0 * dtSample, 64.0)
                                                : std::clamp(freq * dtSample, 1e-5, 0.45);
        const double duty = std::clamp(v.duty + v.dutySlide * t, 0.05, 0.95);
        double lpCoeff = 1.0;
        if (v.lowpass > 0) {
            double cutoff = v.lowpass * std::exp2(v.lowpassSlide * t / 12.0);
            // One-pole coefficient: a 1000 Hz cutoff gives about 0.25. The lower bound keeps the
            // filter moving, and 1.0 passes the wave through.
            lpCoeff = std::clamp(1.0 - std::exp(-kTwoPi * cutoff * dtSample), 0.0005, 1.0);
        }
        double tremolo = 1.0;
        if (v.tremoloDepth > 0) {
            // Starts at full level and dips to 1 - depth, so tremolo never makes a note louder.
            tremolo = 1.0 - v.tremoloDepth * (0.5 - 0.5 * std::cos(kTwoPi * v.tremoloRate * t));
        }

        const std::size_t end = std::min(total, block + kControlBlock);
        // The envelope is computed per sample, as the default attack of 0.002 s lasts just 44
        // samples and would be audibly stepped in blocks of 16.
        for (std::size_t i = block; i < end; ++i) {
            const double ts = static_cast<double>(i) * dtSample;
            double env = ts < note.gate ? envelopeBeforeRelease(v, ts) : 0.0;
            if (ts >= note.gate) {
                double rest = 1.0 - (ts - note.gate) / v.release;
                env = rest > 0 ? releaseLevel * rest * rest : 0.0;
            }

            double value = 0.0;
            switch (v.wave) {
                case Wave::square: {
                    value = phase < duty ? 1.0 : -1.0;
                    value += blep(phase, dt);
                    // Shifts the phase so that the falling edge at `duty` lands on 0, where blep
                    // expects a step. With duty 0.25, phase 0.3 becomes 1.05 and wraps to 0.05.
                    double shifted = phase + 1.0 - duty;
                    value -= blep(shifted >= 1.0 ? shifted - 1.0 : shifted, dt);
                    break;
                }
                case Wave::saw:
                    // The saw drops at the wrap, so the correction is subtracted.
                    value = 2.0 * phase - 1.0 - blep(phase, dt);
                    break;
                case Wave::triangle:
                    value = 4.0 * std::abs(phase - 0.5) - 1.0;
                    break;
                case Wave::sine:
                    value = std::sin(kTwoPi * phase);
                    break;
                case Wave::noise:
                    value = noiseValue;
                    break;
            }
            phase += dt;
            if (v.wave == Wave::noise) {
                while (phase >= 1.0) {
                    // 15-bit shift register, feedback from bit 1 (long) or bit 6 (short).
                    std::uint32_t tap = v.noiseShort ? 6 : 1;
                    // From the seed 1 the long register feeds back 1 and becomes 16384; its low
                    // bit is then 0, so the output is -1.
                    std::uint32_t bit = (lfsr ^ (lfsr >> tap)) & 1u;
                    lfsr = (lfsr >> 1) | (bit << 14);
                    noiseValue = (lfsr & 1u) ? 1.0 : -1.0;
                    phase -= 1.0;
                }
            } else if (phase >= 1.0) {
                phase -= 1.0;
            }
            filtered += lpCoeff * (value - filtered);
            out[i] += static_cast<float>(filtered * env * tremolo * level);
        }
    }
}

// The output goes to a second buffer because the periodic second pass must read the unfiltered
// input again. That pass carries on from the first one's state and overwrites its result.
void dcBlock(std::vector<float>& samples, bool periodic) {
    if (samples.empty()) {
        return;
    }
    // y[n] = x[n] - x[n-1] + r * y[n-1]: a high-pass near 20 Hz.
    const double r = 1.0 - kTwoPi * 20.0 / kSampleRate;
    // In a loop, the sample before the first one is the last one.
    double previousIn = periodic ? samples.back() : 0.0;
    double previousOut = 0.0;
    const int passes = periodic ? 2 : 1;
    std::vector<float> result(samples.size());
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < samples.size(); ++i) {
            double x = samples[i];
            previousOut = x - previousIn + r * previousOut;
            previousIn = x;
            result[i] = static_cast<float>(previousOut);
        }
    }
    samples.swap(result);
}

void normalize(std::vector<float>& samples, double peak) {
    float largest = 0.0f;
    for (float s : samples) {
        largest = std::max(largest, std::abs(s));
    }
    // Silence has no peak to scale by and would divide by zero.
    if (largest <= 0.0f) {
        return;
    }
    const double scale = peak / largest;
    for (float& s : samples) {
        s = static_cast<float>(s * scale);
    }
}

std::vector<std::int16_t> toPcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Scaling by 32767 on both sides keeps the range symmetric, so -32768 does not occur. 0.5
        // becomes 16383.5 and rounds to 16384.
        double value = std::clamp(static_cast<double>(samples[i]), -1.0, 1.0) * 32767.0;
        pcm[i] = static_cast<std::int16_t>(std::lround(value));
    }
    return pcm;
}

}  // namespace audio
