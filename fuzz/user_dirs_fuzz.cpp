// Feeds arbitrary bytes, as the user's user-dirs.dirs file, to the pictures folder lookup: the
// folder it answers is absolute or nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/DataFolder.h"
#include "fuzz/FuzzCheck.h"

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string folder =
        engine::picturesFolderFromUserDirs(fuzz::asText(data, size), "/home/p");
    check(folder.empty() || folder[0] == '/');
    check(folder.find('\n') == std::string::npos && folder.find('"') == std::string::npos);
    return 0;
}
