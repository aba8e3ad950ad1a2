/*
 * Renders an effect recipe in three stages: read and check every statement, render the voices into
 * one shared buffer, then filter the sum and set its level. A recipe with a loop length takes one
 * path, where the voices are held steady and the ends are blended so that the sound can repeat.
 * Without one, each voice plays once from its own delay and the result fades out. A bad statement
 * stops the work with a ParseError before any rendering.
 */
#include "Effect.h"

#include <algorithm>
#include <cmath>

#include "Synth.h"

namespace audio {

namespace {

struct PlacedVoice {
    Voice voice;
    double delay = 0.0;
};

// A whole number of cycles per loop, so the modulation lines up at the seam.
double snapRate(double rate, double loopSeconds) {
    // A rate of zero or less stays as it is; the minimum below would turn it into one cycle per
    // loop.
    if (rate <= 0) {
        return rate;
    }
    // At 5.3 per second over a 2 second loop, 10.6 cycles round to 11, giving 5.5; a very slow
    // rate still gets one full cycle.
    return std::max(1.0, std::round(rate * loopSeconds)) / loopSeconds;
}

}  // namespace

std::vector<float> renderEffect(const std::filesystem::path& recipe) {
    std::vector<PlacedVoice> voices;
    double loopSeconds = 0.0;
    double peak = 0.8;
    for (const Statement& s : readStatements(recipe)) {
        if (s.keyword == "voice") {
            if (s.args.empty()) {
                fail(recipe, s.line, "voice needs a wave");
            }
            KeyValues keys(recipe, s.line);
            for (std::size_t i = 1; i < s.args.size(); ++i) {
                keys.add(s.args[i]);
            }
            PlacedVoice placed;
            placed.voice = parseVoice(keys, s.args[0]);
            placed.delay = keys.number("delay", 0.0);
            if (placed.delay < 0) {
                keys.fail("\"delay\" must not be negative");
            }
            // Has to follow parseVoice and the delay lookup, since a key not yet taken counts as
            // unknown.
            keys.finish();
            voices.push_back(std::move(placed));
        } else if (s.keyword == "loop" || s.keyword == "peak") {
            auto value = s.args.size() == 1 ? parseNumber(s.args[0]) : std::nullopt;
            // Refusing zero keeps a loop length of 0 free to mean that no loop was asked for.
            if (!value || *value <= 0) {
                fail(recipe, s.line, s.keyword + " needs one positive number");
            }
            (s.keyword == "loop" ? loopSeconds : peak) = *value;
        } else {
            fail(recipe, s.line, "unknown statement \"" + s.keyword + "\" (voice, loop, peak)");
        }
    }
    if (voices.empty()) {
        fail(recipe, 1, "no voice");
    }
    if (peak > 1.0) {
        fail(recipe, 1, "peak above 1 would clip");
    }

    std::vector<float> samples;
    if (loopSeconds > 0) {
        // A loop holds every voice at full level for the loop plus a crossfade, then mixes
        // the part past the end into the head: the last sample leads into the first.
        const auto length = static_cast<std::size_t>(std::lround(loopSeconds * kSampleRate));
        // A tenth of a second, or a quarter of the loop if that is shorter.
        const std::size_t fade = std::min<std::size_t>(kSampleRate / 10, length / 4);
        std::vector<float> raw(length + fade, 0.0f);
        for (PlacedVoice& p : voices) {
            Voice v = p.voice;
            v.attack = 0.0005;
            v.decay = 0.0;
            v.sustain = 1.0;
            v.vibratoDelay = 0.0;
            v.vibratoRate = snapRate(v.vibratoRate, loopSeconds);
            v.tremoloRate = snapRate(v.tremoloRate, loopSeconds);
            if (v.repeat > 0) {
                // Unlike the rates this is a period: 0.3 seconds in a 1 second loop becomes three
                // repeats of 0.333.
                v.repeat = loopSeconds / std::max(1.0, std::round(loopSeconds / v.repeat));
            }
            // Twice the loop outlasts the buffer, which is at most a quarter longer than the loop,
            // so the gate never closes inside it.
            Note note{v.freq, loopSeconds * 2.0, {}};
            renderNote(v, note, raw.data(), raw.size(), 1.0f);
        }
        samples.assign(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(length));
        for (std::size_t i = 0; i < fade; ++i) {
            const float w = static_cast<float>(i) / static_cast<float>(fade);
            // At i = 0 this is raw[length], the sample that naturally follows the last one kept.
            samples[i] = raw[i] * w + raw[length + i] * (1.0f - w);
        }
        dcBlock(samples, true);
        // A loop may start anywhere: start where the wave moves least, so that the cut
        // never lands on the steep edge of a saw or square.
        std::size_t start = 0;
        float smallest = std::abs(samples[0] - samples[length - 1]);
        for (std::size_t i = 1; i < length; ++i) {
            const float step = std::abs(samples[i] - samples[i - 1]);
            if (step < smallest) {
                smallest = step;
                start = i;
            }
        }
        std::rotate(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(start),
                    samples.end());
    } else {
        std::size_t length = 0;
        for (const PlacedVoice& p : voices) {
            const double gate = p.voice.attack + p.voice.decay + p.voice.hold;
            const auto start = static_cast<std::size_t>(std::lround(p.delay * kSampleRate));
            length = std::max(length, start + noteSamples(p.voice, gate));
        }
        length += kSampleRate / 50;  // room for the DC filter to settle
        samples.assign(length, 0.0f);
        for (const PlacedVoice& p : voices) {
            const double gate = p.voice.attack + p.voice.decay + p.voice.hold;
            const auto start = static_cast<std::size_t>(std::lround(p.delay * kSampleRate));
            Note note{p.voice.freq, gate, {}};
            renderNote(p.voice, note, samples.data() + start, length - start, 1.0f);
        }
        dcBlock(samples, false);
        const std::size_t fade = kSampleRate / 100;
        for (std::size_t i = 0; i < fade; ++i) {
            // Runs backwards from the last sample, which becomes exactly 0. The settling room
            // added above is twice this fade, so the index stays in range.
            samples[length - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
        }
    }
    normalize(samples, peak);
    return samples;
}

}  // namespace audio
