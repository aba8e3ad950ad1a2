/*
 * Writes a ReplayState as one line of text, reads such a line back, and takes a state from the
 * running game. toString and parse rely on the same names in the same order, so a change to one
 * needs the same change in the other. The counters come from the global data, the room and
 * position from the running scene.
 */
#include "desktop/ReplayState.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/scene/Director.h"
#include "level/BWRoom.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUGameScenePlay.h"
#include "state/ZUGlobalData.h"

namespace {

std::string floatText(float value) {
    char buffer[32];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string("0");
}

template <typename T>
bool parseNumber(const std::string& text, T& out) {
    // from_chars stops at the first character that does not fit, so the whole text must be used
    // up: "12x" fails, as does a number out of range.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

std::string ReplayState::toString() const {
    std::ostringstream out;
    out << "level " << level << " room " << room << " cell " << column << ' ' << row << " at "
        << floatText(x) << ' ' << floatText(y) << " lives " << lives << " coins " << coins
        << " score " << score << " frame " << frame;
    return out.str();
}

std::optional<ReplayState> ReplayState::parse(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> tokens;
    for (std::string token; in >> token;) {
        tokens.push_back(token);
    }
    ReplayState state;
    // Each name is followed by as many numbers as its fields.
    struct Field {
        const char* name;
        std::vector<int*> values;
        std::vector<float*> coordinates;
    };
    // The pointers lead into the local state, so "cell 3 4" sets column to 3, then row to 4. A
    // failure part way returns nothing and the half-filled state is dropped.
    const Field fields[] = {
        {"level", {&state.level}, {}},
        {"room", {&state.room}, {}},
        {"cell", {&state.column, &state.row}, {}},
        {"at", {}, {&state.x, &state.y}},
        {"lives", {&state.lives}, {}},
        {"coins", {&state.coins}, {}},
        {"score", {&state.score}, {}},
        {"frame", {&state.frame}, {}},
    };
    size_t at = 0;
    for (const Field& field : fields) {
        if (at >= tokens.size() || tokens[at] != field.name) {
            return std::nullopt;
        }
        ++at;
        for (int* value : field.values) {
            if (at >= tokens.size()) {
                return std::nullopt;
            }
            if (!parseNumber(tokens[at++], *value)) {
                return std::nullopt;
            }
        }
        for (float* value : field.coordinates) {
            // from_chars also reads "inf" and "nan" as floats; neither is a usable position.
            if (at >= tokens.size() || !parseNumber(tokens[at++], *value) ||
                !std::isfinite(*value)) {
                return std::nullopt;
            }
        }
    }
    // Extra tokens after the last field make the line invalid.
    if (at != tokens.size()) {
        return std::nullopt;
    }
    return state;
}

ReplayState ReplayState::ofRunningGame(int frame) {
    const ZUGlobalData& globals = *ZUGlobalData::getInstance();
    ReplayState state;
    state.level = globals.getCurrentLevelNumber();
    state.lives = globals._lives;
    state.coins = globals._coins;
    state.score = globals._score;
    state.frame = frame;
    // Null when the running scene is of another type; room, cell and position then keep their
    // defaults.
    const auto* play =
        dynamic_cast<const ZUGameScenePlay*>(engine::Director::instance().getRunningScene());
    if (play != nullptr && play->_room != nullptr) {
        state.room = play->_room->_index;
    }
    if (play != nullptr && play->_player != nullptr) {
        // A cell is 16 points; rows grow downwards while y grows upwards.
        const engine::Vec2 position = play->_player->getPosition();
        state.x = position.x;
        state.y = position.y;
        // floor, not a plain cast, which would round towards zero: x = -0.5 belongs to column -1,
        // not 0. With y = -40 the row is floor(2.5) = 2.
        state.column = int(std::floor(position.x / 16.0f));
        state.row = int(std::floor(-position.y / 16.0f));
    }
    return state;
}
