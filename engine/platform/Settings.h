#pragma once

#include <optional>
#include <string>

namespace engine {

// A small key-value store for the player's progress. Keys and values are plain strings; the
// caller decides the type of each key. Integers are kept as decimal text and bools as "true" /
// "false", so a value read as another type than it was stored answers the caller's default
// (getInteger of "abc", getBool of "1").
//
// Writes and deletes must be durable as they happen: the game deletes a key when it goes to
// the background and the process may end right after, with no flush. `flush` only makes sure
// everything pending is written out.
//
// The typed accessors are fixed here so every store parses alike; a store implements the
// three string hooks and `flush`. An empty key is never stored and reads as absent.
class Settings {
public:
    virtual ~Settings() = default;

    std::string getString(const std::string& key, const std::string& defaultValue = {}) const;
    void setString(const std::string& key, const std::string& value);

    int getInteger(const std::string& key, int defaultValue = 0) const;
    void setInteger(const std::string& key, int value);

    bool getBool(const std::string& key, bool defaultValue = false) const;
    void setBool(const std::string& key, bool value);

    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);

    virtual void flush() = 0;

protected:
    virtual std::optional<std::string> readValue(const std::string& key) const = 0;
    virtual void writeValue(const std::string& key, const std::string& value) = 0;
    virtual void eraseValue(const std::string& key) = 0;
};

}  // namespace engine
