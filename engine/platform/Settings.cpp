/*
 * Turns typed reads and writes into plain string traffic with the store behind the three hooks.
 * Each getter turns away an empty key, asks `readValue` for the text and answers the caller's
 * default when nothing usable comes back. The integer and bool setters build text and go through
 * `setString`, whose guard keeps an empty key away from `writeValue`.
 */
#include "engine/platform/Settings.h"

#include <charconv>

namespace engine {

namespace {

constexpr const char* kTrue = "true";
constexpr const char* kFalse = "false";

}  // namespace

std::string Settings::getString(const std::string& key, const std::string& defaultValue) const {
    if (key.empty()) {
        return defaultValue;
    }
    return readValue(key).value_or(defaultValue);
}

void Settings::setString(const std::string& key, const std::string& value) {
    if (key.empty()) {
        return;
    }
    writeValue(key, value);
}

int Settings::getInteger(const std::string& key, int defaultValue) const {
    if (key.empty()) {
        return defaultValue;
    }
    const std::optional<std::string> text = readValue(key);
    if (!text || text->empty()) {
        return defaultValue;
    }
    // The whole text must be a number in range; anything else was not stored as an integer.
    int value = 0;
    const char* first = text->data();
    const char* last = first + text->size();
    const auto [end, error] = std::from_chars(first, last, value);
    // `from_chars` takes no leading space or plus sign and stops at the first non-digit: "12abc"
    // yields 12 with `end` short of `last`, so the default is returned.
    if (error != std::errc() || end != last) {
        return defaultValue;
    }
    return value;
}

void Settings::setInteger(const std::string& key, int value) {
    setString(key, std::to_string(value));
}

bool Settings::getBool(const std::string& key, bool defaultValue) const {
    if (key.empty()) {
        return defaultValue;
    }
    const std::optional<std::string> text = readValue(key);
    // An optional without a value equals no string, so a missing key falls through to the default.
    if (text == kTrue) {
        return true;
    }
    if (text == kFalse) {
        return false;
    }
    return defaultValue;
}

void Settings::setBool(const std::string& key, bool value) {
    setString(key, value ? kTrue : kFalse);
}

bool Settings::hasKey(const std::string& key) const {
    return !key.empty() && readValue(key).has_value();
}

void Settings::deleteKey(const std::string& key) {
    if (key.empty()) {
        return;
    }
    eraseValue(key);
}

}  // namespace engine
