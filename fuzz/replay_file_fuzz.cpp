// Feeds arbitrary bytes to the replay parser. A file it accepts stays within its bounds and
// comes back the same through the text the recorder writes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "desktop/ReplayFile.h"

namespace {

void check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<ReplayFile> file = ReplayFile::parse(text, error);
    if (!file) {
        check(error.rfind("line ", 0) == 0);
        return 0;
    }
    check(file->level >= 1 && file->level <= 16);
    check(file->designWidth >= 1 && file->designWidth <= ReplayFile::kMaxDesignSide);
    check(file->designHeight >= 1 && file->designHeight <= ReplayFile::kMaxDesignSide);
    check(file->frames.size() <= ReplayFile::kMaxFrames);
    const std::optional<ReplayFile> again = ReplayFile::parse(file->toText(), error);
    check(again.has_value());
    // Events after the last frame never reached the game and are not kept.
    check(*again == *file);
    return 0;
}
