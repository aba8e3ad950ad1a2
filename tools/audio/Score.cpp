/*
 * Renders a score to one loop of samples whose end runs on into its start. All statements are read
 * first into settings and tables of instruments, patterns and channels, so a channel may name
 * things defined further down. Each channel is then expanded into a flat list of steps, one token
 * per step, and all lists must match in length. Rendering goes channel by channel into a buffer
 * whose overhang is folded back to the start, and the result feeds both the dry mix and the echo
 * send. The echo, the DC filter and the level come last, on the sum.
 */
#include "Score.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Synth.h"

namespace audio {

namespace {

struct Instrument {
    Voice voice;
    double gate = 1.0;    // part of the written length before the release starts
    bool pitched = true;  // false: a drum that always sounds at its own pitch and length
};

// The words are kept as written, bar lines included, and are interpreted each time a channel plays
// the pattern, since the channel supplies the instrument and the transposition.
struct Pattern {
    std::vector<std::string> tokens;
    int line = 0;
};

struct Channel {
    std::string instrument;
    // Share of the channel's signal, after volume, that also goes to the echo; the dry sound is
    // not reduced.
    double echo = 0.0;
    double volume = 1.0;
    std::vector<std::string> parts;
    int line = 0;
};

// Semitones above the written note; each chord starts with 0, the written note itself.
const std::map<std::string, std::vector<double>>& chords() {
    static const std::map<std::string, std::vector<double>> table = {
        {"maj", {0, 4, 7}},      {"min", {0, 3, 7}}, {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"dim", {0, 3, 6}}, {"aug", {0, 4, 8}},   {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},     {"5", {0, 7}},      {"oct", {0, 12}},     {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},
    };
    return table;
}

// One step of a channel. A note carries its transposed pitch and the channel's instrument, with an
// empty chord for a single note; a drum carries only its own instrument; rest and tie use neither.
struct Token {
    enum Kind { rest, tie, note, drum } kind = rest;
    int pitch = 0;
    std::vector<double> chord;
    // Points into the instruments map of renderScore, which is complete before tokens are made,
    // and whose elements do not move.
    const Instrument* instrument = nullptr;
};

// "verse", "verse*2", "verse+5", "verse-3*2": a pattern name, transposition and repeat.
struct PartRef {
    std::string name;
    int transpose = 0;
    int repeat = 1;
};

// Cuts the text from the right. For "verse-3*2" the star gives repeat 2 and leaves "verse-3", then
// the sign gives transpose -3 and leaves "verse"; the other way round, "3*2" would not parse as a
// number.
PartRef parsePartRef(const std::filesystem::path& file, int line, const std::string& text) {
    PartRef ref;
    std::string rest = text;
    if (auto star = rest.find('*'); star != std::string::npos) {
        auto count = parseNumber(rest.substr(star + 1));
        if (!count || *count < 1 || *count != std::floor(*count)) {
            fail(file, line, "bad repeat in \"" + text + "\"");
        }
        ref.repeat = static_cast<int>(*count);
        rest.erase(star);
    }
    // Starts at 1, so a leading sign stays in the name and the pattern lookup then fails, as no
    // pattern name may hold one.
    if (auto sign = rest.find_first_of("+-", 1); sign != std::string::npos) {
        auto amount = parseNumber(rest.substr(sign + 1));
        if (!amount || *amount != std::floor(*amount)) {
            fail(file, line, "bad transposition in \"" + text + "\"");
        }
        ref.transpose = static_cast<int>(rest[sign] == '-' ? -*amount : *amount);
        rest.erase(sign);
    }
    ref.name = rest;
    return ref;
}

double positiveArg(const std::filesystem::path& file, const Statement& s) {
    auto value = s.args.size() == 1 ? parseNumber(s.args[0]) : std::nullopt;
    if (!value || *value <= 0) {
        fail(file, s.line, s.keyword + " needs one positive number");
    }
    return *value;
}

}  // namespace

std::vector<float> renderScore(const std::filesystem::path& file) {
    double tempo = 120.0;
    int stepsPerBeat = 4;
    int beatsPerBar = 4;
    double swing = 0.0;
    double peak = 0.85;
    double echoBeats = 0.75;
    double echoFeedback = 0.3;
    std::map<std::string, Instrument> instruments;
    std::map<std::string, Pattern> patterns;
    std::vector<Channel> channels;

    for (const Statement& s : readStatements(file)) {
        if (s.keyword == "tempo") {
            tempo = positiveArg(file, s);
        } else if (s.keyword == "steps" || s.keyword == "bar") {
            double value = positiveArg(file, s);
            // Steps and bars are counted in integers and used as a divisor; positiveArg has
            // already ruled out zero.
            if (value != std::floor(value)) {
                fail(file, s.line, s.keyword + " needs a whole number");
            }
            (s.keyword == "steps" ? stepsPerBeat : beatsPerBar) = static_cast<int>(value);
        } else if (s.keyword == "peak") {
            peak = positiveArg(file, s);
            if (peak > 1.0) {
                fail(file, s.line, "peak above 1 would clip");
            }
        } else if (s.keyword == "swing") {
            auto value = s.args.size() == 1 ? parseNumber(s.args[0]) : std::nullopt;
            if (!value || *value < 0 || *value >= 1) {
                fail(file, s.line, "swing lies between 0 and 1");
            }
            swing = *value;
        } else if (s.keyword == "echo") {
            KeyValues keys(file, s.line);
            for (const auto& a : s.args) {
                keys.add(a);
            }
            // The current values serve as fallbacks, so a second echo statement can change one and
            // keep the other.
            echoBeats = keys.number("beats", echoBeats);
            echoFeedback = keys.number("feedback", echoFeedback);
            keys.finish();
            if (echoBeats <= 0 || echoFeedback < 0 || echoFeedback >= 0.95) {
                fail(file, s.line, "echo needs beats > 0 and feedback in 0..0.95");
            }
        } else if (s.keyword == "instrument") {
            if (s.args.size() < 2) {
                fail(file, s.line, "instrument needs a name and a wave");
            }
            const std::string& name = s.args[0];
            // Pattern words are looked up as instruments before they are parsed as notes, so a
            // drum called "C4" would hide that note.
            if (parseNote(name) || name == "-" || name == "." || name == "|" ||
                instruments.count(name)) {
                fail(file, s.line,
                     "instrument name \"" + name + "\" is taken or looks like a note");
            }
            KeyValues keys(file, s.line);
            for (std::size_t i = 2; i < s.args.size(); ++i) {
                keys.add(s.args[i]);
            }
            Instrument instrument;
            // has() does not mark a key as taken, so parseVoice still has to take note= or freq=
            // for finish to pass.
            instrument.pitched = !keys.has("note") && !keys.has("freq");
            instrument.voice = parseVoice(keys, s.args[1]);
            instrument.gate = keys.number("gate", 1.0);
            if (instrument.gate <= 0) {
                keys.fail("\"gate\" must be positive");
            }
            keys.finish();
            instruments[name] = std::move(instrument);
        } else if (s.keyword == "pattern") {
            if (s.args.size() < 2) {
                fail(file, s.line, "pattern needs a name and steps");
            }
            const std::string& name = s.args[0];
            // These characters belong to part references: a pattern named "verse-2" would be read
            // as "verse" two semitones down.
            if (name.find_first_of("+-*") != std::string::npos || patterns.count(name)) {
                fail(file, s.line, "pattern name \"" + name + "\" is taken or has + - *");
            }
            patterns[name] = Pattern{{s.args.begin() + 1, s.args.end()}, s.line};
        } else if (s.keyword == "channel") {
            if (s.args.size() < 2) {
                fail(file, s.line, "channel needs an instrument and patterns");
            }
            Channel channel;
            channel.instrument = s.args[0];
            channel.line = s.line;
            KeyValues keys(file, s.line);
            for (std::size_t i = 1; i < s.args.size(); ++i) {
                if (s.args[i].find('=') != std::string::npos) {
                    keys.add(s.args[i]);
                } else {
                    channel.parts.push_back(s.args[i]);
                }
            }
            channel.echo = keys.number("echo", 0.0);
            channel.volume = keys.number("volume", 1.0);
            keys.finish();
            channels.push_back(std::move(channel));
        } else {
            fail(file, s.line,
                 "unknown statement \"" + s.keyword +
                     "\" (tempo, steps, bar, swing, echo, peak, instrument, pattern, channel)");
        }
    }
    if (channels.empty()) {
        fail(file, 1, "no channel");
    }

    // With the defaults this is 60 / 120 / 4 = 0.125 seconds, and a bar has 16 steps.
    const double stepSeconds = 60.0 / tempo / stepsPerBeat;
    const int stepsPerBar = stepsPerBeat * beatsPerBar;

    // Every channel becomes one list of steps; all must be equally long.
    std::vector<std::vector<Token>> channelSteps;
    for (const Channel& channel : channels) {
        auto found = instruments.find(channel.instrument);
        if (found == instruments.end()) {
            fail(file, channel.line, "unknown instrument \"" + channel.instrument + "\"");
        }
        std::vector<Token> steps;
        for (const std::string& part : channel.parts) {
            PartRef ref = parsePartRef(file, channel.line, part);
            auto pattern = patterns.find(ref.name);
            if (pattern == patterns.end()) {
                fail(file, channel.line, "unknown pattern \"" + ref.name + "\"");
            }
            const int line = pattern->second.line;
            for (int r = 0; r < ref.repeat; ++r) {
                int sinceBar = 0;
                int total = 0;
                for (const std::string& text : pattern->second.tokens) {
                    if (text == "|") {
                        if (sinceBar != 0 && sinceBar != stepsPerBar) {
                            fail(file, line,
                                 "pattern \"" + ref.name + "\": a bar of " +
                                     std::to_string(sinceBar) + " steps, not " +
                                     std::to_string(stepsPerBar));
                        }
                        sinceBar = 0;
                        continue;
                    }
                    ++sinceBar;
                    ++total;
                    Token token;
                    if (text == ".") {
                        token.kind = Token::rest;
                    } else if (text == "-") {
                        token.kind = Token::tie;
                    } else if (auto drum = instruments.find(text); drum != instruments.end()) {
                        if (drum->second.pitched) {
                            fail(file, line,
                                 "\"" + text +
                                     "\" has no note= or freq=, so it is "
                                     "not a drum");
                        }
                        token.kind = Token::drum;
                        token.instrument = &drum->second;
                    } else {
                        std::string noteText = text;
                        if (auto colon = text.find(':'); colon != std::string::npos) {
                            auto chord = chords().find(text.substr(colon + 1));
                            if (chord == chords().end()) {
                                fail(file, line, "unknown chord in \"" + text + "\"");
                            }
                            token.chord = chord->second;
                            noteText = text.substr(0, colon);
                        }
                        auto pitch = parseNote(noteText);
                        if (!pitch) {
                            fail(file, line, "\"" + text + "\" is no note, drum, - . or |");
                        }
                        token.kind = Token::note;
                        token.pitch = *pitch + ref.transpose;
                        token.instrument = &found->second;
                    }
                    steps.push_back(std::move(token));
                }
                // Bar lines are optional, so the total is checked as well: it catches a last bar
                // with no line after it.
                if (total % stepsPerBar != 0) {
                    fail(file, line, "pattern \"" + ref.name + "\" is not a whole number of bars");
                }
            }
        }
        if (!channelSteps.empty() && steps.size() != channelSteps.front().size()) {
            fail(file, channel.line,
                 "channel of " + std::to_string(steps.size()) + " steps; the first has " +
                     std::to_string(channelSteps.front().size()));
        }
        channelSteps.push_back(std::move(steps));
    }

    const std::size_t totalSteps = channelSteps.front().size();
    // Reached when the channels name no pattern, or patterns of bar lines only. An empty loop must
    // stop here because loopLength is later used as a modulus.
    if (totalSteps == 0) {
        fail(file, channels.front().line, "the channels play no steps");
    }
    const auto loopLength = static_cast<std::size_t>(
        std::lround(static_cast<double>(totalSteps) * stepSeconds * kSampleRate));
    // With swing 0.5 and steps of 0.125 seconds, step 1 starts at 0.1875 and step 2 at 0.25 as
    // usual. Swing below 1 keeps the steps in order.
    auto stepStart = [&](std::size_t step) {
        double t = (static_cast<double>(step) + (step % 2 == 1 ? swing : 0.0)) * stepSeconds;
        return static_cast<std::size_t>(std::lround(t * kSampleRate));
    };

    std::vector<float> mix(loopLength, 0.0f);
    std::vector<float> send(loopLength, 0.0f);
    std::vector<float> buffer;
    for (std::size_t c = 0; c < channels.size(); ++c) {
        const std::vector<Token>& steps = channelSteps[c];
        // Also cuts the buffer back to the loop length after a channel whose tail made it grow.
        buffer.assign(loopLength, 0.0f);
        auto play = [&](const Voice& voice, const Note& note, std::size_t start) {
            // The buffer grows instead of cutting a tail off; the overhang is folded in after the
            // last step.
            const std::size_t end = start + noteSamples(voice, note.gate);
            if (end > buffer.size()) {
                buffer.resize(end, 0.0f);
            }
            renderNote(voice, note, buffer.data() + start, buffer.size() - start,
                       static_cast<float>(channels[c].volume));
        };
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Token& token = steps[i];
            // A tie after a tie or a drum passes. Step 0 has no predecessor, so a note cannot be
            // held across the loop point, though it can across patterns, which are joined by now.
            if (token.kind == Token::tie && (i == 0 || steps[i - 1].kind == Token::rest)) {
                fail(file, channels[c].line,
                     "a tie (-) at step " + std::to_string(i) + " follows no note");
            }
            if (token.kind == Token::drum) {
                const Voice& v = token.instrument->voice;
                // The drum's own envelope sets its length, so ties after it change nothing.
                play(v, Note{v.freq, v.attack + v.decay + v.hold, {}}, stepStart(i));
            } else if (token.kind == Token::note) {
                std::size_t length = 1;
                while (i + length < steps.size() && steps[i + length].kind == Token::tie) {
                    ++length;
                }
                // Taken between swung starts, so the swing lengthens or shortens the note too. "C4
                // - -" at 0.125 seconds a step lasts 0.375 without swing, and a gate of 0.5 halves
                // that to 0.1875.
                const double seconds = (static_cast<double>(stepStart(i + length)) -
                                        static_cast<double>(stepStart(i))) /
                                       kSampleRate;
                Note note{noteFrequency(token.pitch), seconds * token.instrument->gate,
                          token.chord};
                play(token.instrument->voice, note, stepStart(i));
            }
        }
        // What rings past the end belongs to the start of the next time round.
        for (std::size_t i = loopLength; i < buffer.size(); ++i) {
            // The modulus handles a tail longer than the whole loop: with 1000 samples, index 2300
            // lands on 300.
            buffer[i % loopLength] += buffer[i];
        }
        for (std::size_t i = 0; i < loopLength; ++i) {
            mix[i] += buffer[i];
            send[i] += static_cast<float>(buffer[i] * channels[c].echo);
        }
    }

    // The echo of a loop is itself periodic: run the delay line round twice and keep the
    // second time, when the echoes of the end have reached the start.
    const auto delay = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::lround(echoBeats * 60.0 / tempo * kSampleRate)));
    std::vector<float> wet(loopLength, 0.0f);
    // A ring as long as the echo time: the slot at the cursor was written delay samples ago, so it
    // is read before it is overwritten. 0.75 beats at tempo 120 are 0.375 seconds.
    std::vector<float> line(delay, 0.0f);
    std::size_t cursor = 0;
    // line and cursor carry over between the passes, while wet is overwritten by the second.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < loopLength; ++i) {
            const float delayed = line[cursor];
            // Feedback below 0.95 makes the repeats die away: at 0.3 a sound returns at 1, 0.3,
            // then 0.09 of its send level.
            line[cursor] = send[i] + static_cast<float>(echoFeedback) * delayed;
            cursor = (cursor + 1) % delay;
            wet[i] = delayed;
        }
    }
    for (std::size_t i = 0; i < loopLength; ++i) {
        mix[i] += wet[i];
    }

    // Filtered as a loop, and levelled last because the sum of channels and echo has no fixed
    // bound.
    dcBlock(mix, true);
    normalize(mix, peak);
    return mix;
}

}  // namespace audio
