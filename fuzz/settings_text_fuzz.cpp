// Feeds arbitrary bytes to the settings file reader. Whatever it keeps must survive a save:
// the kept values written out read back whole and the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/SettingsText.h"

namespace {

void check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::SettingsText::Decoded read = engine::SettingsText::decode(text);
    for (const auto& [key, value] : read.values) {
        check(!key.empty());
    }
    const engine::SettingsText::Decoded again =
        engine::SettingsText::decode(engine::SettingsText::encode(read.values));
    check(again.readWhole());
    check(again.sawHeader && again.sawEnd);
    check(again.values == read.values);
    return 0;
}
