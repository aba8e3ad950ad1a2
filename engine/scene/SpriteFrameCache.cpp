/*
 * Turns sprite sheet property lists into named frames that share one texture, and hands the frames
 * out by name. A load parses the XML, checks the picture's name, bounds the picture's size by what
 * the frames cover, loads it through the texture cache and builds the frames in a local map. Only
 * a sheet that passes all this is merged into the shared map, so a refused one leaves the frames
 * already there untouched. Failure travels as a count of zero with a sentence saying why, which
 * goes to the caller or to the log.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <tinyxml2.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/PngHeader.h"
#include "engine/scene/TextureCache.h"

namespace engine {

namespace {

// Reads the "{a,b}" and "{{a,b},{c,d}}" strings of the sheet format.
class BraceReader {
public:
    // Only a view is kept, so the text has to outlive the reader.
    explicit BraceReader(std::string_view text) : _text(text) {}

    // Moves on only when the character matches; a miss consumes nothing but the spaces before it.
    bool expect(char c) {
        skipSpaces();
        if (_at < _text.size() && _text[_at] == c) {
            ++_at;
            return true;
        }
        return false;
    }
    std::optional<float> number() {
        skipSpaces();
        float value = 0;
        auto [end, error] = std::from_chars(_text.data() + _at, _text.data() + _text.size(), value);
        // from_chars accepts "inf" and "nan", hence the finite test. Later range checks rely on
        // it, because a comparison with NaN is false and would let the value through.
        if (error != std::errc() || !std::isfinite(value)) {
            return std::nullopt;
        }
        _at = static_cast<size_t>(end - _text.data());
        return value;
    }
    // "{a,b}"
    std::optional<Vec2> pair() {
        // "{ 12, 34 }" gives (12, 34), since each step skips the spaces before it. A failure
        // halfway leaves the reader in the middle of the text, so callers give up instead of
        // trying again.
        if (!expect('{')) {
            return std::nullopt;
        }
        auto a = number();
        if (!a || !expect(',')) {
            return std::nullopt;
        }
        auto b = number();
        if (!b || !expect('}')) {
            return std::nullopt;
        }
        return Vec2(*a, *b);
    }
    bool atEnd() {
        skipSpaces();
        return _at == _text.size();
    }

private:
    void skipSpaces() {
        while (_at < _text.size() && (_text[_at] == ' ' || _text[_at] == '\t' ||
                                      _text[_at] == '\n' || _text[_at] == '\r')) {
            ++_at;
        }
    }

    std::string_view _text;
    size_t _at = 0;
};

std::optional<Vec2> parsePair(const char* text) {
    if (text == nullptr) {
        return std::nullopt;
    }
    BraceReader reader(text);
    auto value = reader.pair();
    // The pair has to be the whole text: "{1,2}" passes, "{1,2}3" does not.
    return value && reader.atEnd() ? value : std::nullopt;
}

// "{{2,4},{30,20}}" becomes origin (2, 4) and size 30 x 20, so it ends at x = 32 and y = 24.
// Negative numbers are accepted here; frameFromEntry checks the range.
std::optional<Rect> parseRect(const char* text) {
    if (text == nullptr) {
        return std::nullopt;
    }
    BraceReader reader(text);
    if (!reader.expect('{')) {
        return std::nullopt;
    }
    auto origin = reader.pair();
    if (!origin || !reader.expect(',')) {
        return std::nullopt;
    }
    auto size = reader.pair();
    if (!size || !reader.expect('}') || !reader.atEnd()) {
        return std::nullopt;
    }
    return Rect(origin->x, origin->y, size->x, size->y);
}

// The element after <key>name</key> among a <dict>'s children, or null.
const tinyxml2::XMLElement* valueForKey(const tinyxml2::XMLElement* dict, std::string_view name) {
    // Walks all child elements, values included, and stops at the first matching key, so a
    // repeated key has no effect. A key that comes last has no element after it and gives null as
    // well.
    for (auto* e = dict->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
        if (std::string_view(e->Name()) == "key" && e->GetText() != nullptr &&
            name == e->GetText()) {
            return e->NextSiblingElement();
        }
    }
    return nullptr;
}

bool isElement(const tinyxml2::XMLElement* e, std::string_view name) {
    return e != nullptr && name == e->Name();
}

// A missing key, a value of another type and an empty string element all come out as null. Callers
// that must tell a missing key from a bad value ask valueForKey first.
const char* stringForKey(const tinyxml2::XMLElement* dict, std::string_view name) {
    const auto* value = valueForKey(dict, name);
    return isElement(value, "string") ? value->GetText() : nullptr;
}

// No picture is larger than this each way, so no frame states a larger size or offset.
constexpr float kMaxFrameNumber = float(Renderer::kMaxSurfaceSide);

std::string pairText(float a, float b) {
    char text[64];
    std::snprintf(text, sizeof text, "{%g, %g}", double(a), double(b));
    return text;
}

// A frame entry's frame, or null when it breaks a rule of the format. A number beyond the
// picture or the bounds above is no mistake of format but a sheet that cannot be drawn:
// `refusal` then says why, and the whole sheet is refused.
SpriteFrame* frameFromEntry(const tinyxml2::XMLElement* entry, Texture* sheet,
                            std::string& refusal) {
    if (!isElement(entry, "dict")) {
        return nullptr;
    }
    auto rect = parseRect(stringForKey(entry, "frame"));
    if (!rect) {
        return nullptr;
    }
    // Edges may touch the picture's border: on a 512 pixel wide sheet a frame may end at 512 but
    // not at 513. Negative sizes are tested on their own, since they would pull maxX and maxY back
    // inside the limits.
    if (rect->size.width < 0 || rect->size.height < 0 || rect->minX() < 0 || rect->minY() < 0 ||
        rect->maxX() > float(sheet->pixelsWide()) || rect->maxY() > float(sheet->pixelsHigh())) {
        refusal = "frame " + pairText(rect->origin.x, rect->origin.y) + " " +
                  pairText(rect->size.width, rect->size.height) + " is not inside the " +
                  std::to_string(sheet->pixelsWide()) + " x " +
                  std::to_string(sheet->pixelsHigh()) + " picture";
        return nullptr;
    }
    Vec2 offset;
    // Presence is tested apart from the content: without the key the offset stays zero, but a key
    // whose value does not parse drops the frame.
    if (valueForKey(entry, "offset") != nullptr) {
        auto parsed = parsePair(stringForKey(entry, "offset"));
        if (!parsed) {
            return nullptr;
        }
        offset = *parsed;
        if (std::fabs(offset.x) > kMaxFrameNumber || std::fabs(offset.y) > kMaxFrameNumber) {
            refusal = "offset " + pairText(offset.x, offset.y) + " is more than " +
                      std::to_string(Renderer::kMaxSurfaceSide) + " either way";
            return nullptr;
        }
    }
    // Without a sourceSize the frame counts as untrimmed and its original size is the rect's.
    Size originalSize = rect->size;
    if (valueForKey(entry, "sourceSize") != nullptr) {
        auto parsed = parsePair(stringForKey(entry, "sourceSize"));
        if (!parsed) {
            return nullptr;
        }
        if (parsed->x < 0 || parsed->y < 0 || parsed->x > kMaxFrameNumber ||
            parsed->y > kMaxFrameNumber) {
            refusal = "sourceSize " + pairText(parsed->x, parsed->y) + " is not 0 to " +
                      std::to_string(Renderer::kMaxSurfaceSide) + " each way";
            return nullptr;
        }
        originalSize = Size(parsed->x, parsed->y);
    }
    // Only a missing key or a false element passes. SpriteFrame has no field for rotation, so a
    // turned picture would be shown lying on its side; such an entry is skipped without refusing
    // the sheet.
    if (const auto* rotated = valueForKey(entry, "rotated");
        rotated != nullptr && !isElement(rotated, "false")) {
        return nullptr;
    }
    return SpriteFrame::create(sheet, *rect, offset, originalSize);
}

// The picture side that frames reaching `extent` pixels may come in: packers round a sheet
// up to a power of two. A larger picture holds pixels no frame draws, and costs memory all
// the same.
int pictureSideFor(float extent) {
    int side = 1;
    // The side must cover the extent plus 2: 500 gives 512, 510 still gives 512, and 511 needs 513
    // and so gives 1024. The second condition ends the doubling however large an extent the sheet
    // states.
    while (float(side) < extent + 2.0f && side < Renderer::kMaxSurfaceSide) {
        side *= 2;
    }
    return side;
}

constexpr const char* kLogTag = "SpriteFrameCache";

// A relative name with no "..", "." or empty part: it can only name a file in the folder or
// below it.
bool staysInFolder(std::string_view name) {
    if (name.empty() || name.front() == '/') {
        return false;
    }
    // Takes one part off the front each time round. "ui/icons.png" passes as "ui" and "icons.png",
    // while "ui/../icons.png" fails at its second part.
    while (!name.empty()) {
        const size_t slash = name.find('/');
        const std::string_view part = name.substr(0, slash);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        name.remove_prefix(slash == std::string_view::npos ? name.size() : slash + 1);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    // The slash is kept so that a name can be appended directly: "ui/icons.plist" gives "ui/", and
    // a bare file name gives an empty folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    // Never destroyed, like the texture cache its frames point into.
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return *cache;
}

size_t SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath,
                                                 std::string* problem) {
    std::string why;
    const size_t added = addFrames(plistPath, why);
    if (added == 0) {
        // An empty reason with nothing added means the sheet itself was sound, but each of its
        // entries was skipped or it had none.
        if (why.empty()) {
            why = plistPath + " lists no usable frame";
        }
        // One line, where the caller reports it; else a warning.
        if (problem != nullptr) {
            *problem = why;
        } else {
            Platform::instance().log().warning(kLogTag, why);
        }
    }
    return added;
}

size_t SpriteFrameCache::addFrames(const std::string& plistPath, std::string& problem) {
    Files& files = Platform::instance().files();
    const std::string fullPath = files.fullPath(plistPath);
    auto text = files.readFile(fullPath);
    if (!text) {
        problem = fullPath + (files.exists(fullPath) ? " cannot be read" : " is missing");
        return 0;
    }
    const std::string notASheet = fullPath + " is not a sprite sheet's property list";
    // Elements and text found below point into this document, so they are valid only while it
    // lives. Frame names are copied into strings when they are stored.
    tinyxml2::XMLDocument document;
    if (document.Parse(text->data(), text->size()) != tinyxml2::XML_SUCCESS) {
        problem = notASheet + " (" + document.ErrorStr() + ")";
        return 0;
    }
    const auto* plist = document.FirstChildElement("plist");
    const auto* root = plist != nullptr ? plist->FirstChildElement("dict") : nullptr;
    if (root == nullptr) {
        problem = notASheet;
        return 0;
    }
    const auto* frames = valueForKey(root, "frames");
    const auto* metadata = valueForKey(root, "metadata");
    if (!isElement(frames, "dict") || !isElement(metadata, "dict")) {
        problem = notASheet + " (no frames or no metadata)";
        return 0;
    }
    const char* sheetName = stringForKey(metadata, "textureFileName");
    if (sheetName == nullptr || *sheetName == '\0') {
        problem = notASheet + " (no textureFileName)";
        return 0;
    }
    // The name comes from the file's content, so it is checked before it becomes part of any path.
    if (!staysInFolder(sheetName)) {
        problem = fullPath + " names the picture \"" + std::string(sheetName) +
                  "\", outside its own folder";
        return 0;
    }
    // Built from the path as the caller gave it, because this string is the texture cache's key in
    // every call below. The full path serves for reading the file and for messages.
    const std::string sheetPath = folderOf(plistPath) + sheetName;
    const std::string sheetFull = files.fullPath(sheetPath);

    // The picture is bounded by what its frames draw, before it is decoded.
    float extentX = 0.0f;
    float extentY = 0.0f;
    // Frames {{0,0},{100,50}} and {{100,0},{60,80}} give extents of 160 and 80, which allow a
    // picture of up to 256 x 128. Entries whose rect does not parse add nothing here.
    for (auto* key = frames->FirstChildElement(); key != nullptr; key = key->NextSiblingElement()) {
        const auto* entry = key->NextSiblingElement();
        if (isElement(key, "key") && isElement(entry, "dict")) {
            if (auto rect = parseRect(stringForKey(entry, "frame"))) {
                extentX = std::max(extentX, rect->maxX());
                extentY = std::max(extentY, rect->maxY());
            }
        }
    }
    // A picture already in the cache is past the point where its size could be refused, so it is
    // not read again.
    if (TextureCache::instance().getTextureForKey(sheetPath) == nullptr) {
        if (auto bytes = files.readFile(sheetFull)) {
            const std::optional<PngSize> size = readPngSize(*bytes);
            const int wide = pictureSideFor(extentX);
            const int high = pictureSideFor(extentY);
            // Each side is held to its own limit. Bytes that cannot be read or are no PNG give no
            // size here and go on to addImage, whose failure is reported below.
            if (size && (size->width > wide || size->height > high)) {
                const std::string limit =
                    size->width > Renderer::kMaxSurfaceSide ||
                            size->height > Renderer::kMaxSurfaceSide
                        ? "more than " + std::to_string(Renderer::kMaxSurfaceSide) + " each way"
                        : "more than its frames use (" + std::to_string(wide) + " x " +
                              std::to_string(high) + ")";
                problem = "the sheet picture " + sheetFull + " is " + std::to_string(size->width) +
                          " x " + std::to_string(size->height) + " pixels, " + limit;
                TextureCache::instance().refuse(sheetPath);
                return 0;
            }
        }
    }
    std::string why;
    Texture* sheet = TextureCache::instance().addImage(sheetPath, &why);
    if (sheet == nullptr) {
        // The texture cache's own reason is preferred; without one, the message depends on whether
        // the file exists.
        problem = !why.empty() ? "the sheet picture " + why
                  : files.exists(sheetFull)
                      ? "the sheet picture " + sheetFull + " is not a picture the game can load"
                      : "the sheet picture " + sheetFull + " is missing";
        return 0;
    }

    // Frames gather here first, so a refusal at the last entry still leaves the shared map as it
    // was. A name listed twice keeps its later usable frame.
    std::unordered_map<std::string, RefPtr<SpriteFrame>> read;
    for (auto* key = frames->FirstChildElement(); key != nullptr; key = key->NextSiblingElement()) {
        if (!isElement(key, "key") || key->GetText() == nullptr) {
            continue;
        }
        std::string refusal;
        SpriteFrame* frame = frameFromEntry(key->NextSiblingElement(), sheet, refusal);
        // A refusal ends the whole load, while a null frame without one skips just that entry.
        if (!refusal.empty()) {
            problem = fullPath + ": \"" + key->GetText() + "\" has a " + refusal;
            return 0;
        }
        if (frame != nullptr) {
            read[key->GetText()] = frame;
        }
    }
    // A name already known from another sheet now means the new frame. Sprites showing the old one
    // hold their own reference and do not change.
    for (auto& [name, frame] : read) {
        _frames[name] = std::move(frame);
    }
    // Moving the frames out emptied the values but left the entries, so the size still counts
    // distinct names: three usable entries with two names give 2.
    return read.size();
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame == nullptr || name.empty()) {
        return;
    }
    // Replaces any frame already stored under the name.
    _frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    // Uses find because indexing would add an empty entry for each unknown name. The pointer
    // returned is borrowed: a caller that keeps it past a replacement or removeAll has to retain
    // it.
    auto found = _frames.find(name);
    return found == _frames.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeAll() {
    // Lets go of the cache's references only; a frame that a sprite still holds lives on with its
    // texture.
    _frames.clear();
}

}  // namespace engine
