#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/platform/Settings.h"

namespace engine {

// The settings store as a file, "settings.txt" in a data folder.
//
// The file is text, one key per line, sorted by key:
//
//     bopwick-settings 1
//     CurrentLevel=level3
//     GameOvers=12
//     end
//
// In keys and values a backslash, a line feed, a carriage return and '=' are written as
// "\\", "\n", "\r" and "\=", so every entry stays on one line and the first bare '=' ends the
// key; every other byte is written as it is. A file without the header line or the closing
// "end" line, with a line that has no '=', an unknown escape, an empty or repeated key, or
// anything after "end" is corrupt.
//
// The whole file is read once, when the store is made. A missing, empty, unreadable or corrupt
// file reads as an empty store, with one warning line through the platform log.
//
// Every change is saved at once, and a save replaces the file in one step: the new contents
// go to a temporary file in the same folder, which is synced to disk and renamed over the old
// one, then the folder itself is synced. A crash or kill at any moment leaves either the old
// file or the new one, never a part of one. When a save fails (full disk, no permission) the
// change is kept in memory, a warning is logged, and the next change or `flush` tries again.
class FileSettings : public Settings {
public:
    static constexpr const char* kFileName = "settings.txt";

    // `folder` is made on the first save if it does not exist; empty means the working folder.
    explicit FileSettings(std::string folder);

    // Changes are already on disk; this only retries a save that failed.
    void flush() override;

    const std::string& filePath() const { return _path; }

protected:
    std::optional<std::string> readValue(const std::string& key) const override;
    void writeValue(const std::string& key, const std::string& value) override;
    void eraseValue(const std::string& key) override;

private:
    void load();
    void save();
    // An empty answer means success; otherwise what went wrong.
    std::string replaceFile(const std::string& contents) const;

    std::string _folder;
    std::string _path;
    std::string _tempPath;
    std::map<std::string, std::string> _values;
    // The file is behind the values in memory (a save failed).
    bool _unsaved = false;
};

}  // namespace engine
