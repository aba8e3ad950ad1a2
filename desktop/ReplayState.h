#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where a replayed session ended, printed as one line and compared with what a replay file
// expects:
//   level L room R cell C W at X Y lives N coins N score N frame F
// `room` is the playable room's index (-1 when no room is being played, e.g. mid-transition);
// `cell` is the column and row of the cell holding the player's position (-1 -1 without a
// player); `at` is that position exactly, in room-layer points (shortest text that reads back
// to the same float; 0 0 without a player), so that any change to the path taken shows;
// `score` is in the game's own unit (tens of points); `frame` counts the frames run.
struct ReplayState {
    int level = 0;
    int room = -1;
    int column = -1;
    int row = -1;
    float x = 0.0f;
    float y = 0.0f;
    int lives = 0;
    int coins = 0;
    int score = 0;
    int frame = 0;

    bool operator==(const ReplayState&) const = default;

    std::string toString() const;
    // The exact field order of toString, single blanks or more between tokens.
    static std::optional<ReplayState> parse(std::string_view text);
    // The game as it stands after `frame` frames.
    static ReplayState ofRunningGame(int frame);
};
