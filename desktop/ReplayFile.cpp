/*
 * Turns replay text into a ReplayFile and back, and moves that text to and from disk. load()
 * passes the contents of a size-limited read to parse(), which goes line by line: header first,
 * then events gathered in `pending` until the next frame line takes them. save() writes what
 * toText() makes, and toText() folds neighbouring frames that read the same into one counted line.
 * parseFlags() and flagsText() must stay mirror images, since presses are partly derived from the
 * frame before instead of being written out.
 */
#include "desktop/ReplayFile.h"

#include <unistd.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/platform/BoundedFile.h"

namespace {

using Kind = ReplayFile::Event::Kind;

constexpr std::array<std::pair<Kind, const char*>, 4> kTouchPhases{{
    {Kind::Began, "began"},
    {Kind::Moved, "moved"},
    {Kind::Ended, "ended"},
    {Kind::Cancelled, "cancelled"},
}};

std::vector<std::string> splitBlanks(std::string_view line) {
    std::vector<std::string> tokens;
    std::istringstream in{std::string(line)};
    for (std::string token; in >> token;) {
        tokens.push_back(token);
    }
    return tokens;
}

// Succeeds only when the whole token is one number in range: "12x" stops short of the end, and
// from_chars refuses "+5" or a leading blank. `out` may already be written on failure (12 for
// "12x"), so callers must go by the result.
template <typename T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// from_chars also accepts "inf" and "nan" for floats, which would pass as locations without the
// finite check.
bool parseCoordinate(const std::string& text, float& out) {
    return parseNumber(text, out) && std::isfinite(out);
}

// The headless output is one pixel per point, so a side must be a drawable number of pixels.
bool isDesignSide(float side) {
    return side >= 1.0f && side <= float(ReplayFile::kMaxDesignSide);
}

// Shortest text that reads back to the same float, so locations survive the file exactly.
std::string floatText(float value) {
    char buffer[32];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string("0");
}

// FLAGS of a frame line: the buttons held, and those pressed within the frame whatever the
// frame before held (taps and presses again).
bool parseFlags(const std::string& text, uint8_t& held, uint8_t& pressedAnyway) {
    held = 0;
    pressedAnyway = 0;
    if (text == "-") {
        return true;
    }
    uint8_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // strchr would match the string's own terminator for a zero byte, so that one is turned
        // away first. The letter's place in kButtonLetters is its bit: J is at index 4, giving
        // 0x10.
        const char* letter =
            c == '\0' ? nullptr
                      : std::strchr(ReplayFile::kButtonLetters, std::toupper((unsigned char)c));
        if (letter == nullptr) {
            return false;
        }
        const uint8_t bit = uint8_t(1u << (letter - ReplayFile::kButtonLetters));
        if (seen & bit) {
            return false;
        }
        seen |= bit;
        if (std::islower((unsigned char)c)) {
            pressedAnyway |= bit;
        } else {
            held |= bit;
            // The star is used up here with its letter, and "R*" sets the bit in both masks. A
            // star met anywhere else, as in "r*", reaches the lookup and is refused.
            if (i + 1 < text.size() && text[i + 1] == '*') {
                pressedAnyway |= bit;
                ++i;
            }
        }
    }
    return true;
}

// Gives the spelling parseFlags() reads back. A held button marked pressed gets a star only if it
// was held before too, because otherwise parse() derives the press: R newly held writes "R", R let
// go and pressed again writes "R*", R tapped writes "r".
std::string flagsText(const ReplayFile::Frame& frame, uint8_t previousHeld) {
    std::string text;
    for (int i = 0; i < ReplayFile::kButtonCount; ++i) {
        const uint8_t bit = uint8_t(1u << i);
        const char letter = ReplayFile::kButtonLetters[i];
        if (frame.held & bit) {
            text += letter;
            if ((frame.pressed & bit) && (previousHeld & bit)) {
                text += '*';
            }
        } else if (frame.pressed & bit) {
            text += char(std::tolower((unsigned char)letter));
        }
    }
    return text.empty() ? "-" : text;
}

std::string eventText(const ReplayFile::Event& event) {
    if (event.kind == Kind::Background) {
        return "background";
    }
    if (event.kind == Kind::Foreground) {
        return "foreground";
    }
    for (const auto& [kind, name] : kTouchPhases) {
        if (kind == event.kind) {
            return std::string("touch ") + name + ' ' + std::to_string(event.touchId) + ' ' +
                   floatText(event.x) + ' ' + floatText(event.y);
        }
    }
    return {};
}

}  // namespace

std::optional<ReplayFile> ReplayFile::parse(std::string_view text, std::string& error) {
    ReplayFile file;
    std::vector<Event> pending;
    bool sawVersion = false;
    bool sawLevel = false;
    bool sawDesign = false;
    bool sawExpect = false;
    int lineNumber = 0;
    std::istringstream in{std::string(text)};
    auto bodyStarted = [&] { return !file.frames.empty() || !pending.empty(); };
    auto fail = [&](const std::string& message) {
        error = "line " + std::to_string(lineNumber) + ": " + message;
        return std::nullopt;
    };
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        // CRLF line ends, or several of them: no value may end in a carriage return, or it
        // would not come back the same from the text the recorder writes.
        while (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::vector<std::string> tokens = splitBlanks(line);
        // Setting lines are handled before the '#' cut below, because their value may contain that
        // character.
        if (!tokens.empty() && tokens[0] == "setting") {
            if (!sawVersion || bodyStarted()) {
                return fail("settings belong in the header, before the frames");
            }
            // The value is the rest of the line after one blank.
            const size_t keyStart = line.find_first_not_of(" \t", line.find("setting") + 7);
            if (tokens.size() < 2 || keyStart == std::string::npos) {
                return fail("a setting needs a key");
            }
            const size_t keyEnd = line.find_first_of(" \t", keyStart);
            std::string value;
            // Just one blank is dropped, so two blanks after the key leave one at the start of the
            // value. When the single blank ends the line, keyEnd + 1 equals the size and substr
            // gives an empty value.
            if (keyEnd != std::string::npos && keyEnd + 1 <= line.size()) {
                value = line.substr(keyEnd + 1);
            }
            file.settings.emplace_back(tokens[1], value);
            continue;
        }
        tokens = splitBlanks(line.substr(0, line.find('#')));
        if (tokens.empty()) {
            continue;
        }
        const std::string& word = tokens[0];
        if (sawExpect) {
            return fail("nothing may follow the expect line");
        }
        if (!sawVersion) {
            int version = 0;
            if (word != "bopwick-replay" || tokens.size() != 2 ||
                !parseNumber(tokens[1], version)) {
                return fail("a replay starts with \"bopwick-replay " + std::to_string(kVersion) +
                            "\"");
            }
            if (version != kVersion) {
                return fail("format version " + tokens[1] + " is not known (this program reads " +
                            std::to_string(kVersion) + ")");
            }
            sawVersion = true;
        } else if (word == "level") {
            if (sawLevel || tokens.size() != 2 || !parseNumber(tokens[1], file.level) ||
                file.level < 1 || file.level > 16) {
                return fail("the header takes one \"level N\" with N from 1 to 16");
            }
            sawLevel = true;
        } else if (word == "design") {
            if (sawDesign || bodyStarted() || tokens.size() != 3 ||
                !parseCoordinate(tokens[1], file.designWidth) ||
                !parseCoordinate(tokens[2], file.designHeight) || !isDesignSide(file.designWidth) ||
                !isDesignSide(file.designHeight)) {
                return fail("the header takes one \"design WIDTH HEIGHT\" with sizes from 1 to " +
                            std::to_string(kMaxDesignSide));
            }
            sawDesign = true;
        } else if (!sawLevel) {
            // The branches below rely on the level having been read; after the version, only
            // design and setting lines may come before it.
            return fail("the header needs \"level N\" before the frames");
        } else if (word == "touch") {
            Event event;
            bool known = false;
            for (const auto& [kind, name] : kTouchPhases) {
                if (tokens.size() > 1 && tokens[1] == name) {
                    event.kind = kind;
                    known = true;
                }
            }
            if (!known || tokens.size() != 5 || !parseNumber(tokens[2], event.touchId) ||
                event.touchId < 0 || !parseCoordinate(tokens[3], event.x) ||
                !parseCoordinate(tokens[4], event.y)) {
                return fail("a touch is \"touch began|moved|ended|cancelled ID X Y\"");
            }
            pending.push_back(event);
        } else if (word == "background" || word == "foreground") {
            if (tokens.size() != 1) {
                return fail(word + " takes nothing after it");
            }
            Event event;
            event.kind = word == "background" ? Kind::Background : Kind::Foreground;
            pending.push_back(event);
        } else if (word == "expect") {
            const std::string content = line.substr(0, line.find('#'));
            // The 6 skips the word "expect" itself; the rest must be a full state, as
            // ReplayState::parse() allows no missing or extra tokens.
            std::optional<ReplayState> state =
                ReplayState::parse(content.substr(content.find("expect") + 6));
            if (!state) {
                return fail("an expect line is \"expect " + ReplayState{}.toString() + "\"");
            }
            file.expected = state;
            sawExpect = true;
        } else {
            // With no other word matching, the line must start with a frame count. A signed type
            // lets "-3" parse and then fail the test for at least 1, with the message about frame
            // lines.
            long count = 0;
            if (!parseNumber(word, count)) {
                return fail("unknown line \"" + word + "\"");
            }
            uint8_t held = 0;
            uint8_t pressedAnyway = 0;
            if (tokens.size() != 2 || count < 1 || !parseFlags(tokens[1], held, pressedAnyway)) {
                return fail(
                    "a frame line is \"COUNT FLAGS\": COUNT at least 1, FLAGS \"-\" or letters "
                    "of LRUDJPSM, each once");
            }
            // Checked before the loop, so a huge count allocates nothing. Stored frames never
            // exceed kMaxFrames, so the subtraction cannot wrap; with 2999990 stored, a count of
            // 10 fits and 11 fails.
            if (size_t(count) > kMaxFrames - file.frames.size()) {
                return fail("more than " + std::to_string(kMaxFrames) + " frames in all");
            }
            for (long i = 0; i < count; ++i) {
                // Read anew for each frame, so a press is derived only where a button goes down:
                // "3 R" after "1 -" marks R pressed in the first frame and just held in the other
                // two. Lower-case and starred letters press in each frame of the run, so "3 j" is
                // three taps.
                const uint8_t previous = file.frames.empty() ? 0 : file.frames.back().held;
                Frame frame;
                frame.held = held;
                frame.pressed = uint8_t(pressedAnyway | (held & ~previous));
                file.frames.push_back(frame);
            }
            // Events go to the first frame of the run: with 5 frames stored before and a count of
            // 3, that is index 5. A moved-from vector has no promised contents, hence the clear
            // after it.
            file.frames[file.frames.size() - size_t(count)].events = std::move(pending);
            pending.clear();
        }
    }
    if (!sawVersion) {
        error = "line " + std::to_string(lineNumber) + ": the file is empty";
        return std::nullopt;
    }
    if (!sawLevel) {
        return fail("the header has no \"level N\"");
    }
    return file;
}

std::string ReplayFile::toText() const {
    std::ostringstream out;
    out << "bopwick-replay " << kVersion << '\n';
    out << "level " << level << '\n';
    out << "design " << floatText(designWidth) << ' ' << floatText(designHeight) << '\n';
    for (const auto& [key, value] : settings) {
        out << "setting " << key << ' ' << value << '\n';
    }
    uint8_t previousHeld = 0;
    for (size_t i = 0; i < frames.size();) {
        const Frame& first = frames[i];
        for (const Event& event : first.events) {
            out << eventText(event) << '\n';
        }
        const std::string flags = flagsText(first, previousHeld);
        // A run goes on while frames read the same and nothing is dispatched between them.
        size_t end = i + 1;
        // Frames are compared by their text, each against the frame before it, and not by raw
        // masks: a first frame with R pressed and later ones with R just held all read "R" and
        // fold into one line. A frame with events ends the run, as its events must be written
        // ahead of it.
        while (end < frames.size() && frames[end].events.empty() &&
               flagsText(frames[end], frames[end - 1].held) == flags) {
            ++end;
        }
        out << (end - i) << ' ' << flags << '\n';
        previousHeld = frames[end - 1].held;
        i = end;
    }
    if (expected) {
        out << "expect " << expected->toString() << '\n';
    }
    return out.str();
}

std::optional<ReplayFile> ReplayFile::load(const std::string& path, std::string& error) {
    const engine::BoundedFile read = engine::BoundedFile::read(path, kMaxFileBytes);
    if (!read.ok()) {
        error = path + " " + read.problem();
        return std::nullopt;
    }
    std::optional<ReplayFile> file = parse(read.contents, error);
    if (!file) {
        error = path + ": " + error;
    }
    return file;
}

bool ReplayFile::save(const std::string& path) const {
    // Written beside and renamed into place, so a stop at any moment leaves no part of a file.
    const std::string temporary = path + "." + std::to_string(::getpid()) + ".tmp";
    // The process id in the name keeps two programs saving to one path off each other's temporary.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << toText();
    out.close();
    // Closing first flushes the buffer, so a failed last write shows in the stream state and the
    // rename is not tried.
    if (!out || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
