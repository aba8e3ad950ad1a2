/*
 * Keeps settings in a map and mirrors them to one text file, which is rewritten whole on a change.
 * The constructor loads the file; a write or erase updates the map and then saves, and a save goes
 * through a backup if one is due, a size check and a replacement by rename. Two flags carry state
 * between calls: _needsBackup guards a file that was not read whole, and _unsaved marks changes
 * that have not reached the disk, which flush or the next write or erase tries again.
 */
#include "engine/platform/FileSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <signal.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "engine/platform/BoundedFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SettingsText.h"

namespace engine {

namespace {

constexpr const char* kLogTag = "Settings";

void note(const std::string& message) {
    Platform::instance().log().debug(kLogTag, message);
}

void warn(const std::string& message) {
    Platform::instance().log().warning(kLogTag, message);
}

std::string errnoText() {
    return std::strerror(errno);
}

// "settings.txt.<pid>.tmp": the pid of the writer it belongs to, or 0 for any other name.
pid_t temporaryFileOwner(const std::string& name) {
    const std::string prefix = std::string(FileSettings::kFileName) + ".";
    const std::string suffix = ".tmp";
    // The length test leaves room for at least one digit: "settings.txt.412.tmp" gives 412, while
    // a backup such as "settings.txt.1.bak" gives 0 and so is left alone.
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return 0;
    }
    const std::string digits =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // Nine digits are at most 999999999, which fits a 32-bit pid_t and keeps stol from throwing.
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) {
        return 0;
    }
    return pid_t(std::stol(digits));
}

// write may take only part of the data, so the loop goes on from where it stopped, and it repeats
// a call interrupted by a signal. On failure errno is left for the caller's message.
bool writeAll(int fd, const std::string& contents) {
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

// Each path is built from the member before it, so _folder, _path and _tempPath must be declared
// in that order. An empty folder becomes "." because "/" plus the name would point at the file
// system root.
FileSettings::FileSettings(std::string folder)
    : _folder(folder.empty() ? std::string(".") : std::move(folder)),
      _path(_folder + "/" + kFileName),
      _tempPath(_path + "." + std::to_string(::getpid()) + ".tmp") {
    load();
}

void FileSettings::flush() {
    if (_unsaved) {
        save();
    }
}

std::optional<std::string> FileSettings::readValue(const std::string& key) const {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return std::nullopt;
    }
    return found->second;
}

void FileSettings::writeValue(const std::string& key, const std::string& value) {
    const auto [entry, added] = _values.try_emplace(key, value);
    if (!added) {
        // An unchanged value costs no disk write unless an earlier save failed; then even this
        // call is a chance to retry.
        if (entry->second == value && !_unsaved) {
            return;
        }
        entry->second = value;
    }
    save();
}

void FileSettings::eraseValue(const std::string& key) {
    if (_values.erase(key) == 0 && !_unsaved) {
        return;
    }
    save();
}

void FileSettings::removeStaleTemporaryFiles() const {
    DIR* folder = ::opendir(_folder.c_str());
    if (folder == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        // Signal 0 only tests whether the process exists, and only ESRCH counts as gone: EPERM
        // means it runs under another user. Our own pid on a file is taken as a leftover, since
        // loading comes before this object's first save.
        const pid_t owner = temporaryFileOwner(name);
        // A writer still running (another instance) keeps its file.
        if (owner <= 0 || (owner != ::getpid() && !(::kill(owner, 0) != 0 && errno == ESRCH))) {
            continue;
        }
        const std::string path = _folder + "/" + name;
        if (::unlink(path.c_str()) == 0) {
            note("removed " + path + ", left by a writer that was stopped");
        }
    }
    ::closedir(folder);
}

void FileSettings::load() {
    removeStaleTemporaryFiles();
    const BoundedFile file = BoundedFile::read(_path, kMaxFileBytes);
    if (file.status == BoundedFile::Status::Missing) {
        note("no settings file at " + _path + "; starting with an empty store");
        return;
    }
    if (!file.ok()) {
        // Without this the first save would replace contents that were never read.
        _needsBackup = true;
        warn("settings file " + _path + " " + file.problem() +
             "; starting with an empty store, and keeping the file aside before the first save");
        return;
    }
    if (file.contents.empty()) {
        note("settings file " + _path + " is empty; starting with an empty store");
        return;
    }
    SettingsText::Decoded decoded = SettingsText::decode(file.contents);
    _values = std::move(decoded.values);
    if (!decoded.readWhole()) {
        _needsBackup = true;
        const size_t more = decoded.dropped.size() - 1;
        warn("settings file " + _path + " could not be read whole (" + decoded.dropped.front() +
             (more > 0 ? " and " + std::to_string(more) + " more" : std::string()) + "); kept " +
             std::to_string(_values.size()) +
             " entries, and keeping the file aside before the first save");
    } else if (!decoded.sawEnd) {
        note("settings file " + _path + " has no end line; every entry was read");
    }
}

// Tries the numbers 1 to 999 and takes the first free one, so earlier backups are kept. lstat does
// not follow links, which makes a dangling symbolic link count as taken.
bool FileSettings::keepBackup() {
    for (int n = 1; n < 1000; ++n) {
        const std::string backup = _path + "." + std::to_string(n) + ".bak";
        struct stat taken {};
        if (::lstat(backup.c_str(), &taken) == 0) {
            continue;
        }
        // A hard link keeps the file in place until the save replaces it; where links are not
        // possible (a folder, some file systems) it is moved aside instead.
        bool kept = ::link(_path.c_str(), backup.c_str()) == 0;
        if (!kept && errno == EEXIST) {
            continue;
        }
        if (!kept && errno == ENOENT) {
            return true;  // gone already: nothing left to keep
        }
        kept = kept || ::rename(_path.c_str(), backup.c_str()) == 0;
        if (kept) {
            warn("kept the settings file that could not be read whole as " + backup);
        }
        return kept;
    }
    // Gives save, which puts errno in its message, a reason that fits: all 999 names are taken.
    errno = EEXIST;
    return false;
}

void FileSettings::save() {
    std::string error;
    if (_needsBackup && !ensureFolder(_folder)) {
        error = "cannot make the folder " + _folder;
    } else if (_needsBackup && !keepBackup()) {
        error = "cannot keep a backup of " + _path + " (" + errnoText() + ")";
    } else if (const std::string text = SettingsText::encode(_values);
               text.size() > kMaxFileBytes) {
        // Written, it would be a file no later run reads: the file keeps what it holds.
        error = "the settings take " + std::to_string(text.size()) + " bytes, more than the " +
                std::to_string(kMaxFileBytes) + " a settings file is read up to";
    } else {
        // Reached only with the backup made or not needed. A failed backup leaves the flag set, so
        // the next save tries again before anything is overwritten.
        _needsBackup = false;
        error = replaceFile(text);
    }
    if (error.empty()) {
        _unsaved = false;
        return;
    }
    // One line per run of failures: the game saves often and the cause rarely changes.
    if (!_unsaved) {
        warn("cannot save settings to " + _path + ": " + error + "; keeping changes in memory");
    }
    _unsaved = true;
}

std::string FileSettings::replaceFile(const std::string& contents) const {
    if (!ensureFolder(_folder)) {
        return "cannot make the folder " + _folder;
    }
    // The temporary file sits in the same folder because rename cannot cross file systems;
    // replacing by rename means a reader sees the old file or the complete new one.
    const int fd = ::open(_tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return "cannot create " + _tempPath + ": " + errnoText();
    }
    // The rename is only safe once the new contents are on disk.
    if (!writeAll(fd, contents) || ::fsync(fd) != 0) {
        // Taken before close and unlink, which may change errno.
        const std::string error = "cannot write " + _tempPath + ": " + errnoText();
        ::close(fd);
        ::unlink(_tempPath.c_str());
        return error;
    }
    // Some file systems report a failed write only at close, so the old file is not replaced until
    // close succeeds.
    if (::close(fd) != 0) {
        const std::string error = "cannot write " + _tempPath + ": " + errnoText();
        ::unlink(_tempPath.c_str());
        return error;
    }
    if (::rename(_tempPath.c_str(), _path.c_str()) != 0) {
        const std::string error = "cannot rename " + _tempPath + ": " + errnoText();
        ::unlink(_tempPath.c_str());
        return error;
    }
    // Syncing the folder makes the rename itself survive a power cut.
    const int folderFd = ::open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the new file is already in place, so a failure here is not reported.
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return {};
}

}  // namespace engine
