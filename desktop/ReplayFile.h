#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "desktop/ReplayState.h"
#include "engine/platform/Renderer.h"

// The input of one session, frame by frame, as a small text file that is also easy to write
// by hand as a script. Lines, in this order:
//
//   bopwick-replay 1            format version
//   level 1                     the level played; written as "CurrentLevel" before start
//   design 640 360              the design size in points the session ran at (1 to 4096)
//   setting KEY VALUE           any number: settings-store values at the start (the rest of
//                               the line is the value, so it may hold blanks or '#')
//   then the frames, each line one of
//     N FLAGS                   N frames (N >= 1, all lines together at most kMaxFrames)
//                               holding FLAGS: "-" for nothing, else
//                               letters of the held buttons, L R U D J P S M (left, right,
//                               up, down, jump, punch, shop, menu). An upper-case letter is
//                               held; a lower-case one was tapped (went down and up again
//                               within the frame); an upper-case letter followed by '*' was
//                               let go and pressed again within the frame. A button that is
//                               held and was not held the frame before counts as pressed then.
//     touch PHASE ID X Y        before the next frame: a touch (PHASE began, moved, ended or
//                               cancelled) with its id, at X Y in design points (y up)
//     background | foreground   before the next frame: the game was paused (by the player, or
//                               by the window losing focus) and went to the background / came
//                               back from it; the frames in between do not step the game
//   expect STATE                optional, last: the final state (see ReplayState)
//
// '#' starts a comment anywhere but in a setting line; blank lines are ignored. Events after
// the last frame never reached the game and are not kept.
class ReplayFile {
public:
    static constexpr int kVersion = 1;
    static constexpr int kButtonCount = 8;
    static constexpr const char* kButtonLetters = "LRUDJPSM";
    // The design size a headless renderer can hold, in points each way.
    static constexpr int kMaxDesignSide = engine::Renderer::kMaxDesignSide;
    // Frames in one file: some 14 hours of play, far more than the whole game takes, and a
    // bound on memory whatever a line claims.
    static constexpr size_t kMaxFrames = 3000000;
    // Bytes of one file: hours of recorded play with touches take a few megabytes.
    static constexpr size_t kMaxFileBytes = size_t(64) << 20;

    struct Event {
        enum class Kind : uint8_t { Began, Moved, Ended, Cancelled, Background, Foreground };
        Kind kind = Kind::Began;
        int touchId = 0;
        float x = 0.0f;
        float y = 0.0f;
        bool operator==(const Event&) const = default;
    };

    // What the game read at one frame: the buttons held and those pressed since the frame
    // before (bit i is GameButton i), and what was dispatched before the frame ran.
    struct Frame {
        uint8_t held = 0;
        uint8_t pressed = 0;
        std::vector<Event> events;
        bool operator==(const Frame&) const = default;
    };

    int level = 1;
    float designWidth = 640.0f;
    float designHeight = 360.0f;
    std::vector<std::pair<std::string, std::string>> settings;
    std::vector<Frame> frames;
    std::optional<ReplayState> expected;

    bool operator==(const ReplayFile&) const = default;

    // On failure answers nothing and sets `error` to "line N: what is wrong".
    static std::optional<ReplayFile> parse(std::string_view text, std::string& error);
    std::string toText() const;

    // `error` names the file too.
    static std::optional<ReplayFile> load(const std::string& path, std::string& error);
    // Through a temporary file beside `path` and a rename: `path` is whole or untouched.
    bool save(const std::string& path) const;
};
