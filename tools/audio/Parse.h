#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace audio {

// A recipe or score file is a list of statements. A statement starts on a line that begins
// in column 0; following indented lines continue it. A word starting with "#" starts a
// comment.
struct Statement {
    std::string keyword;
    std::vector<std::string> args;
    int line = 0;
};

class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::vector<Statement> readStatements(const std::filesystem::path& file);

// Throws a ParseError that names the file and line.
[[noreturn]] void fail(const std::filesystem::path& file, int line, const std::string& message);

// "key=value" arguments; every key must be consumed, so that a typo is an error.
class KeyValues {
public:
    KeyValues(const std::filesystem::path& file, int line) : _file(file), _line(line) {}

    void add(const std::string& token);
    bool has(const std::string& key) const { return _values.count(key) > 0; }
    std::optional<std::string> take(const std::string& key);
    double number(const std::string& key, double fallback);
    std::vector<double> numbers(const std::string& key);  // comma-separated
    // Fails on any key that was given but not taken.
    void finish() const;

    [[noreturn]] void fail(const std::string& message) const { audio::fail(_file, _line, message); }

private:
    std::filesystem::path _file;
    int _line;
    std::map<std::string, std::string> _values;
    std::map<std::string, bool> _taken;
};

// A note name such as "C4", "F#3" or "Bb5" (A4 = 440 Hz) as a MIDI-style number (C4 = 60).
std::optional<int> parseNote(const std::string& text);
double noteFrequency(double note);

std::optional<double> parseNumber(const std::string& text);

}  // namespace audio
