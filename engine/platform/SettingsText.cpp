/*
 * Converts between a map of settings and its line-based text. Encoding walks the map in key order
 * and escapes both halves of each entry. Decoding eats the text line by line, lets `decodeLine`
 * undo the escapes, and notes each rejected line in `dropped` while it goes on collecting the
 * others.
 */
#include "engine/platform/SettingsText.h"

#include <utility>

namespace engine {

namespace {

void appendEscaped(std::string& out, std::string_view text) {
    // Copied in runs: the values can be large and escapes are rare.
    for (;;) {
        // For "a=b" the first round appends "a" and "\=", the second finds nothing special and
        // appends "b". With `npos` as the count, `substr` gives the whole rest.
        const size_t special = text.find_first_of("\\\n\r=");
        out.append(text.substr(0, special));
        if (special == std::string_view::npos) {
            return;
        }
        switch (text[special]) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += "\\=";
                break;
        }
        text.remove_prefix(special + 1);
    }
}

// One entry line (without its line end) into key and value; an empty answer means success.
std::string decodeLine(std::string_view line, std::string& key, std::string& value) {
    // Characters go to the key until the first bare '=', then to the value. A later bare '=' is
    // ordinary text: "a=b=c" gives key "a" and value "b=c".
    std::string* target = &key;
    bool sawSeparator = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '=' && !sawSeparator) {
            sawSeparator = true;
            target = &value;
            continue;
        }
        if (c != '\\') {
            *target += c;
            continue;
        }
        // Steps onto the escaped character, and must check for the end before `line[i]` is read
        // below.
        if (++i == line.size()) {
            return "a backslash ends the line";
        }
        switch (line[i]) {
            case '\\':
                *target += '\\';
                break;
            case 'n':
                *target += '\n';
                break;
            case 'r':
                *target += '\r';
                break;
            case '=':
                *target += '=';
                break;
            default:
                return "unknown escape";
        }
    }
    if (!sawSeparator) {
        return "no '='";
    }
    if (key.empty()) {
        return "empty key";
    }
    return {};
}

}  // namespace

// Keys must not be empty: such an entry would be written as "=value", which `decode` drops.
std::string SettingsText::encode(const std::map<std::string, std::string>& values) {
    std::string out;
    out.append(kHeader).push_back('\n');
    for (const auto& [key, value] : values) {
        appendEscaped(out, key);
        out += '=';
        appendEscaped(out, value);
        out += '\n';
    }
    out.append(kEnd).push_back('\n');
    return out;
}

// Empty text never enters the loop, so it gives no values and no drops, with both flags false.
SettingsText::Decoded SettingsText::decode(std::string_view text) {
    Decoded decoded;
    size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        const size_t feed = text.find('\n');
        const bool cutOff = feed == std::string_view::npos;
        std::string_view line = text.substr(0, feed);
        text.remove_prefix(cutOff ? text.size() : feed + 1);
        // The writer escapes every carriage return, so one before the feed is a CRLF line end.
        if (!cutOff && !line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Even a blank line after the end line counts here. One note stands for all the remaining
        // text.
        if (decoded.sawEnd) {
            decoded.dropped.push_back(where + "text after the end line");
            break;
        }
        if (cutOff) {
            // Possibly a value cut short: not to be trusted, and kept in the backup.
            decoded.dropped.push_back(where + "cut off");
            break;
        }
        if (lineNumber == 1) {
            if (line == kHeader) {
                decoded.sawHeader = true;
                continue;
            }
            // Perhaps a file that lost its first line: its entries are still worth reading.
            decoded.dropped.push_back(where + "not the settings header");
        }
        // Cannot be mistaken for an entry, because `encode` puts a bare '=' in every entry line.
        if (line == kEnd) {
            decoded.sawEnd = true;
            continue;
        }
        std::string key;
        std::string value;
        std::string error = decodeLine(line, key, value);
        // The first value of a key wins; a later one is only reported.
        if (error.empty() && decoded.values.count(key) != 0) {
            error = "repeated key";
        }
        if (!error.empty()) {
            // A wrong first line was already noted above, so a second note for it is held back.
            if (lineNumber != 1) {
                decoded.dropped.push_back(where + error);
            }
            continue;
        }
        decoded.values.emplace(std::move(key), std::move(value));
    }
    return decoded;
}

}  // namespace engine
