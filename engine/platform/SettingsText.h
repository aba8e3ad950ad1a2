#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The text of the settings file, kept apart from the file so it can be checked on its own.
//
//     bopwick-settings 1
//     CurrentLevel=level3
//     GameOvers=12
//     end
//
// One key per line, sorted by key. In keys and values a backslash, a line feed, a carriage
// return and '=' are written as "\\", "\n", "\r" and "\=", so every entry stays on one line
// and the first bare '=' ends the key; every other byte is written as it is.
//
// Reading keeps whatever can be kept. Line ends may be CRLF, and a file may lack its "end"
// line: neither loses anything. A line that is not an entry (no '=', an unknown escape, a
// backslash at its end, an empty key, a key seen before, a line cut off with no line feed) is
// dropped alone, as is a wrong first line and anything after "end"; the text then counts as
// not read whole.
class SettingsText {
public:
    static constexpr std::string_view kHeader = "bopwick-settings 1";
    static constexpr std::string_view kEnd = "end";

    struct Decoded {
        std::map<std::string, std::string> values;
        // What was dropped, one "line N: why" each; empty when the text was read whole.
        std::vector<std::string> dropped;
        bool sawHeader = false;
        bool sawEnd = false;

        bool readWhole() const { return dropped.empty(); }
    };

    static std::string encode(const std::map<std::string, std::string>& values);
    static Decoded decode(std::string_view text);
};

}  // namespace engine
