#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/platform/Settings.h"

namespace engine {

// The settings store as a file, "settings.txt" in a data folder, in the text SettingsText
// describes.
//
// The whole file is read once, when the store is made, and only if it is a regular file of at
// most kMaxFileBytes (a FIFO, a device or a huge file is never waited on or read). Whatever
// can be read is kept: one bad line costs that line, not the file. A file that could not be
// read whole is kept beside as "settings.txt.N.bak" (the first free N) before the first save
// writes over it, with a warning through the platform log, so nothing saved is lost to a
// reader that did not understand it. A missing or empty file is a fresh start.
//
// Every change is saved at once, and a save replaces the file in one step: the new contents
// go to a temporary file in the same folder, which is synced to disk and renamed over the old
// one, then the folder itself is synced. A crash or kill at any moment leaves either the old
// file or the new one, never a part of one; the temporary file such a kill leaves is removed
// when the next store is made. When a save fails (full disk, no permission) the change is
// kept in memory, a warning is logged, and the next change or `flush` tries again. So is a
// save whose text would be longer than kMaxFileBytes: the file keeps its last contents, which
// the next run can read, rather than become one it cannot.
class FileSettings : public Settings {
public:
    static constexpr const char* kFileName = "settings.txt";
    // A few keys take a few bytes; far beyond that the file is not ours.
    static constexpr size_t kMaxFileBytes = size_t(4) << 20;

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
    void removeStaleTemporaryFiles() const;
    void load();
    void save();
    // Keeps the file not read whole beside, under a numbered name; false when it could not.
    bool keepBackup();
    // An empty answer means success; otherwise what went wrong.
    std::string replaceFile(const std::string& contents) const;

    std::string _folder;
    std::string _path;
    std::string _tempPath;
    std::map<std::string, std::string> _values;
    // The file is behind the values in memory (a save failed).
    bool _unsaved = false;
    // The file on disk holds more than was read: keep it before writing over it.
    bool _needsBackup = false;
};

}  // namespace engine
