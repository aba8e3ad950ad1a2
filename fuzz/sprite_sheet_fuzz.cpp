// Feeds arbitrary bytes to the sprite sheet's property list reader, as the file
// res/InGameGFX/GameSprites.plist beside a 64 × 32 sheet picture. No name it reads may lead
// outside the list's folder, and a list that adds nothing says why.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace {

constexpr const char* kList = "res/InGameGFX/GameSprites.plist";
constexpr const char* kPicture = "res/InGameGFX/GameSprites.png";
constexpr const char* kFolder = "res/InGameGFX/";

void check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

bool hasParentPart(const std::string& path) {
    size_t start = 0;
    for (;;) {
        const size_t slash = path.find('/', start);
        if (path.compare(start, slash == std::string::npos ? std::string::npos : slash - start,
                         "..") == 0) {
            return true;
        }
        if (slash == std::string::npos) {
            return false;
        }
        start = slash + 1;
    }
}

// The list is the fuzzer's input; the one picture is a PNG header of 64 × 32; nothing else
// exists, and asking for a file outside the list's folder is a finding.
class FuzzFiles : public engine::Files {
public:
    std::string input;

    std::string fullPath(const std::string& name) const override { return name; }
    std::optional<std::string> readFile(const std::string& path) const override {
        if (path == kList) {
            return input;
        }
        // Anything the list names lies in its own folder.
        check(path.rfind(kFolder, 0) == 0 && !hasParentPart(path));
        if (path != kPicture) {
            return std::nullopt;
        }
        return std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x20\x08\x06\0\0\0", 29);
    }
    bool exists(const std::string& path) const override { return path == kList; }
    bool isWritableDirectory(const std::string&) const override { return false; }
};

class QuietLog : public engine::Log {
public:
    void debug(const std::string&, const std::string&) override {}
    void warning(const std::string&, const std::string&) override {}
};

FuzzFiles* installFiles() {
    static FuzzFiles* files = [] {
        auto owned = std::make_unique<FuzzFiles>();
        FuzzFiles* raw = owned.get();
        engine::Platform::instance().setFiles(std::move(owned));
        engine::Platform::instance().setLog(std::make_unique<QuietLog>());
        return raw;
    }();
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFiles* files = installFiles();
    files->input.assign(reinterpret_cast<const char*>(data), size);
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
    std::string problem;
    const size_t added = cache.addSpriteFramesWithFile(kList, &problem);
    check(added == 0 || cache.size() > 0);  // a name listed twice counts twice in `added`
    check((added == 0) == !problem.empty());
    if (added > 0) {
        const engine::Texture* sheet = engine::TextureCache::instance().getTextureForKey(kPicture);
        check(sheet != nullptr);
    }
    cache.removeAll();
    engine::TextureCache::instance().removeAll();
    engine::AutoreleasePool::instance().drain();
    return 0;
}
