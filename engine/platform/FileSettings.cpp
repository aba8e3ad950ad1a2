#include "engine/platform/FileSettings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace {

constexpr const char* kLogTag = "Settings";
constexpr std::string_view kHeader = "bopwick-settings 1";
constexpr std::string_view kEnd = "end";

void warn(const std::string& message) {
    Platform::instance().log().debug(kLogTag, message);
}

std::string errnoText() {
    return std::strerror(errno);
}

void appendEscaped(std::string& out, std::string_view text) {
    // Copied in runs: the values can be large and escapes are rare.
    for (;;) {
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

std::string encode(const std::map<std::string, std::string>& values) {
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

// One entry line (without its line feed) into key and value; an empty answer means success.
std::string decodeLine(std::string_view line, std::string& key, std::string& value) {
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

// The values in `text`, or what makes it corrupt.
std::string decode(std::string_view text, std::map<std::string, std::string>& values) {
    size_t lineNumber = 0;
    bool ended = false;
    while (!text.empty()) {
        ++lineNumber;
        const size_t feed = text.find('\n');
        if (feed == std::string_view::npos) {
            return "line " + std::to_string(lineNumber) + " is cut short";
        }
        const std::string_view line = text.substr(0, feed);
        text.remove_prefix(feed + 1);
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (ended) {
            return where + "text after the end line";
        }
        if (lineNumber == 1) {
            if (line != kHeader) {
                return where + "not a settings file";
            }
            continue;
        }
        if (line == kEnd) {
            ended = true;
            continue;
        }
        std::string key;
        std::string value;
        const std::string error = decodeLine(line, key, value);
        if (!error.empty()) {
            return where + error;
        }
        if (!values.emplace(std::move(key), std::move(value)).second) {
            return where + "repeated key";
        }
    }
    if (!ended) {
        return "no end line";
    }
    return {};
}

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

void FileSettings::load() {
    const std::string emptyStore = "; starting with an empty store";
    const int fd = ::open(_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            warn("no settings file at " + _path + emptyStore);
        } else {
            warn("cannot read " + _path + ": " + errnoText() + emptyStore);
        }
        return;
    }
    std::string text;
    char buffer[65536];
    bool failed = false;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            failed = true;
            break;
        }
        if (got == 0) {
            break;
        }
        text.append(buffer, static_cast<size_t>(got));
    }
    const std::string readError = failed ? errnoText() : std::string();
    ::close(fd);
    if (failed) {
        warn("cannot read " + _path + ": " + readError + emptyStore);
        return;
    }
    if (text.empty()) {
        warn("settings file " + _path + " is empty" + emptyStore);
        return;
    }
    std::map<std::string, std::string> values;
    const std::string error = decode(text, values);
    if (!error.empty()) {
        warn("settings file " + _path + " is corrupt (" + error + ")" + emptyStore);
        return;
    }
    _values = std::move(values);
}

void FileSettings::save() {
    const std::string error = replaceFile(encode(_values));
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
    const int fd = ::open(_tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return "cannot create " + _tempPath + ": " + errnoText();
    }
    // The rename is only safe once the new contents are on disk.
    if (!writeAll(fd, contents) || ::fsync(fd) != 0) {
        const std::string error = "cannot write " + _tempPath + ": " + errnoText();
        ::close(fd);
        ::unlink(_tempPath.c_str());
        return error;
    }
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
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return {};
}

}  // namespace engine
