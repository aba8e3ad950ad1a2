/*
 * Splits recipe and score text into statements and turns single words into numbers, notes and
 * key=value settings. KeyValues expects an order: add every word, take the keys the caller knows,
 * then call finish, which rejects what is left. parseNumber and parseNote return nothing on bad
 * text, so that the caller can word the error; other errors are thrown as a ParseError that names
 * the file.
 */
#include "Parse.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace audio {

void fail(const std::filesystem::path& file, int line, const std::string& message) {
    throw ParseError(file.string() + ":" + std::to_string(line) + ": " + message);
}

std::vector<Statement> readStatements(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ParseError(file.string() + ": cannot be read");
    }
    std::vector<Statement> statements;
    std::string text;
    int lineNumber = 0;
    while (std::getline(in, text)) {
        // Blank and comment lines count too, so reported numbers match the file.
        ++lineNumber;
        // "#" opens a comment only at the start of a word, so "F#4" stays a note.
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '#' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t')) {
                text.erase(i);
                break;
            }
        }
        std::istringstream words(text);
        std::string word;
        std::vector<std::string> tokens;
        while (words >> word) {
            tokens.push_back(word);
        }
        if (tokens.empty()) {
            continue;
        }
        const bool continued = text[0] == ' ' || text[0] == '\t';
        if (continued) {
            if (statements.empty()) {
                fail(file, lineNumber, "indented line before any statement");
            }
            // The statement keeps the number of its first line, so errors in continued words point
            // there.
            statements.back().args.insert(statements.back().args.end(), tokens.begin(),
                                          tokens.end());
        } else {
            Statement s;
            s.keyword = tokens[0];
            s.args.assign(tokens.begin() + 1, tokens.end());
            s.line = lineNumber;
            statements.push_back(std::move(s));
        }
    }
    return statements;
}

std::optional<double> parseNumber(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "3x" is caught by ptr; it also
    // accepts "inf" and "nan", which isfinite refuses.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

void KeyValues::add(const std::string& token) {
    auto eq = token.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == token.size()) {
        fail("expected key=value, got \"" + token + "\"");
    }
    std::string key = token.substr(0, eq);
    if (_values.count(key)) {
        fail("\"" + key + "\" given twice");
    }
    _values[key] = token.substr(eq + 1);
}

std::optional<std::string> KeyValues::take(const std::string& key) {
    auto it = _values.find(key);
    if (it == _values.end()) {
        return std::nullopt;
    }
    // Marked instead of erased, so has() and a second take still find the key.
    _taken[key] = true;
    return it->second;
}

double KeyValues::number(const std::string& key, double fallback) {
    auto text = take(key);
    if (!text) {
        // Only a missing key gets the fallback; a malformed value fails.
        return fallback;
    }
    auto value = parseNumber(*text);
    if (!value) {
        fail("\"" + key + "\" needs a number, got \"" + *text + "\"");
    }
    return *value;
}

std::vector<double> KeyValues::numbers(const std::string& key) {
    std::vector<double> result;
    auto text = take(key);
    if (!text) {
        return result;
    }
    std::size_t start = 0;
    // The <= lets a trailing comma yield one last empty piece, which then fails: "1," is an error,
    // not a list of one.
    while (start <= text->size()) {
        auto comma = text->find(',', start);
        if (comma == std::string::npos) {
            comma = text->size();
        }
        auto value = parseNumber(text->substr(start, comma - start));
        if (!value) {
            fail("\"" + key + "\" needs comma-separated numbers, got \"" + *text + "\"");
        }
        result.push_back(*value);
        start = comma + 1;
    }
    return result;
}

void KeyValues::finish() const {
    for (const auto& [key, value] : _values) {
        if (!_taken.count(key)) {
            fail("unknown key \"" + key + "\"");
        }
    }
}

std::optional<int> parseNote(const std::string& text) {
    // Semitones above C, as octaves start at C and not at A.
    static const int offsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') {
        return std::nullopt;
    }
    int note = offsets[text[0] - 'A'];
    std::size_t i = 1;
    if (text[i] == '#') {
        ++note;
        ++i;
    } else if (text[i] == 'b') {
        --note;
        ++i;
    }
    // Exactly one character must remain, a digit. The length test comes first, so "C#" stops
    // before text[2] is compared.
    if (i + 1 != text.size() || text[i] < '0' || text[i] > '8') {
        return std::nullopt;
    }
    // F#3 gives 6 + 12 * 4 = 54.
    return note + 12 * (text[i] - '0' + 1);
}

double noteFrequency(double note) {
    return 440.0 * std::exp2((note - 69.0) / 12.0);
}

}  // namespace audio
