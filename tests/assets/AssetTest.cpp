// Checks the generated pictures in res/ against the list of pictures the game names: each is
// reachable the way the game looks it up, fixed sizes hold, the font covers the game's texts,
// the sheet is padded, and generating is repeatable.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/scene/PngHeader.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRes = BOPWICK_RES_DIR;
const fs::path kAssets = BOPWICK_SPRITE_ASSETS;
// While the art is being drawn, pictures without a source are reported, not failed.
constexpr bool kAllowMissing = BOPWICK_SPRITES_ALLOW_MISSING;

std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::optional<engine::PngSize> pngSizeOf(const fs::path& path) {
    auto bytes = readFile(path);
    return bytes ? engine::readPngSize(*bytes) : std::nullopt;
}

struct Listed {
    std::string name, kind;
};

// Rows of frames.tsv that name a picture file (not the sheet itself).
std::vector<Listed> listedPictures() {
    std::vector<Listed> out;
    std::ifstream in(kAssets / "frames.tsv");
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');) {
            cells.push_back(cell);
        }
        if (cells.size() < 5 || !cells[0].ends_with(".png") ||
            cells[0].find(' ') != std::string::npos ||
            cells[0] == "res/InGameGFX/GameSprites.png") {
            continue;
        }
        out.push_back({cells[0], cells[4]});
    }
    return out;
}

class Sheet {
public:
    static Sheet& get() {
        static Sheet sheet;
        return sheet;
    }
    const engine::SpriteFrame* frame(const std::string& name) const {
        return engine::SpriteFrameCache::instance().getSpriteFrameByName(name);
    }
    size_t added = 0;

private:
    Sheet() {
        added = engine::SpriteFrameCache::instance().addSpriteFramesWithFile(
            (kRes / "InGameGFX/GameSprites.plist").string());
    }
};

// Where the game finds a picture and its size in pixels; nothing when it cannot find it.
// Records a failure when the picture exists in a form the game cannot use.
std::optional<engine::PngSize> locate(const Listed& p) {
    const auto* frame = Sheet::get().frame(p.name);
    auto frameSize = [&]() {
        return engine::PngSize{int(frame->getOriginalSize().width),
                               int(frame->getOriginalSize().height)};
    };
    if (p.kind.starts_with("sheet frame")) {
        return frame ? std::optional(frameSize()) : std::nullopt;
    }
    if (p.kind.starts_with("loose file")) {
        bool bare = !p.name.starts_with("res/");
        // A repeating tile found in the sheet first would not repeat.
        EXPECT_TRUE(!bare || frame == nullptr) << p.name << " must not be a sheet frame";
        fs::path path = bare ? kRes / "InGameGFX/ObjectGraphics" / p.name : kRes / p.name.substr(4);
        return pngSizeOf(path);
    }
    if (frame != nullptr) {
        return frameSize();
    }
    if (auto size = pngSizeOf(kRes / "InGameGFX/ObjectGraphics" / p.name)) {
        return size;
    }
    return pngSizeOf(kRes / "InGameGFX/BackgroundGFX" / p.name);
}

void reportMissing(const std::vector<std::string>& missing, const std::string& what) {
    if (missing.empty()) {
        return;
    }
    std::string list;
    for (const auto& m : missing) {
        list += "\n  " + m;
    }
    if (kAllowMissing) {
        std::cout << missing.size() << " " << what << " still missing:" << list << "\n";
    } else {
        ADD_FAILURE() << missing.size() << " " << what << " missing:" << list;
    }
}

TEST(Assets, EveryListedPictureIsWhereTheGameLooks) {
    ASSERT_GT(Sheet::get().added, 0u) << "no frames read from GameSprites.plist";
    auto listed = listedPictures();
    ASSERT_GT(listed.size(), 150u) << "frames.tsv not read";
    std::vector<std::string> missing;
    for (const auto& p : listed) {
        if (!locate(p)) {
            missing.push_back(p.name);
        }
    }
    reportMissing(missing, "pictures of frames.tsv");
}

// Sizes the game depends on: the player's frames are its collision box, grouped and
// code-created objects are shown unscaled, vehicles keep their own size.
TEST(Assets, FixedSizes) {
    struct Case {
        std::vector<const char*> names;
        int w, h;
    };
    const std::vector<Case> cases = {
        {{"StandardStanding.png", "StandardFalling.png", "StandardPunching.png",
          "WalkingRightFootFirst.png", "WalkingNeutral.png", "WalkingLeftFootFirst.png",
          "LadderClimbFrame00.png", "LadderClimbFrame01.png", "FloatUpToHeaven00.png",
          "FloatUpToHeaven01.png"},
         25,
         41},
        {{"StandardDucking.png"}, 25, 32},
        {{"SwimmingFrame00.png", "SwimmingFrame01.png", "SwimmingPunching.png"}, 41, 25},
        {{"FallingIntoWater.png", "Ground0.png", "Roofspike00.png", "MoneyBlock.png",
          "Hamburger.png", "Ghost1.png"},
         32,
         32},
        // Every other picture a ground block made by a trapdoor or a volcano wall can show.
        {{"GroundBrownWithGrass.png", "Volcano_Spike.png", "GrassTexture_Short.png"}, 32, 32},
        // A floor spike's picture replaces the size its index gave it: 16 pixels a cell.
        {{"GroundSpike00.png"}, 32, 48},
        {{"GroundSpike01.png"}, 32, 32},
        // A ladder offers a climb within a sixth of its width in points: one pixel a point.
        {{"LadderPiece00.png", "LadderPiece01.png"}, 32, 32},
        // Repeated strips: a chain two cells wide, water tiles of one cell.
        {{"ChainRepeat.png"}, 32, -1},
        {{"WaterTile.png"}, 16, 16},
        {{"MotorbikeFrame00.png", "MotorbikeFrame01.png"}, 48, 48},
        {{"CopterFrame00.png", "CopterFrame01.png", "CopterFrame02.png", "CopterFrame03.png"},
         48,
         64},
        {{"BoatFrame00.png", "BoatFrame01.png", "BoatFrame02.png"}, 48, 32},
        // Enemies fall and land by their unscaled anchor: one pixel a point, w × h cells.
        {{"BatFrame00.png", "BatFrame01.png"}, 32, 16},
        {{"BigFish00.png", "BigFish01.png", "DragonFrame00.png", "DragonFrame01.png"}, 48, 32},
        {{"Hopper00.png", "Hopper01.png", "EarWig00.png", "EarWig01.png", "Fish00.png",
          "Fish01.png", "Scorpion00.png", "Scorpion01.png", "DeathCloudPuff00.png",
          "DeathCloudPuff01.png"},
         32,
         32},
        {{"BigFrogBubble.png"}, 16, 16},
        {{"Octopus_Tentacle.png"}, 8, 8},
        {{"Progress_Bar.png"}, 32, -1},  // the bar's full width stands for 30 s of flight
        // The shop front suggests a vehicle within its unscaled width / 1.25: 128 points.
        {{"Shop.png"}, 160, 160},
    };
    std::map<std::string, Listed> byName;
    for (const auto& p : listedPictures()) {
        byName[p.name] = p;
    }
    for (const auto& c : cases) {
        for (const char* name : c.names) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(byName.count(name)) << "not in frames.tsv";
            auto size = locate(byName[name]);
            if (!size) {
                continue;  // reported by EveryListedPictureIsWhereTheGameLooks
            }
            EXPECT_EQ(size->width, c.w);
            if (c.h >= 0) {
                EXPECT_EQ(size->height, c.h);
            }
        }
    }
}

// The label's rule: the character upper-cased, a few by name, space and line feed drawn by
// no frame.
std::optional<std::string> glyphFrame(unsigned char c) {
    switch (c) {
        case ' ':
        case '\n':
            return std::nullopt;
        case ',':
            return "BMFont_comma.png";
        case '.':
            return "BMFont_dot.png";
        case ':':
            return "BMFont_colon.png";
        case '"':
            return "BMFont_quotemark.png";
        case 0xC2:
            return "BMFont_poundsymbol.png";
        case 0xE2:
            return "BMFont_eurosymbol.png";
        default:
            return "BMFont_" + std::string(1, char(c < 128 ? std::toupper(c) : c)) + ".png";
    }
}

TEST(Assets, FontCoversTheGameTexts) {
    // The texts the game draws in its font, with numbers and item names filled in.
    const std::vector<std::string> texts = {
        "GAME OVER",
        "RETURN",
        "START OVER",
        "SCORE: 1234567890",
        "CREDITS",
        "CODE, ART",
        "MUSIC",
        "Sound",
        "Bopwick",
        "Return?",
        "Start Over",
        "GO!",
        "No thanks",
        "no thanks",
        "yes",
        "cancel",
        "share",
        "share for 25 free coins!",
        "You have 120 Coins. Exchange 40 Coins to return to Level 5?",
        "You can return to Level5 for 40 coins but you don't have enough!",
        "Are you sure you want to start again at level 1?",
        "You have 9 Coins. Exchange 30 Coins for PediCopter?",
        "buy Power Glove?",
        "Motorbike Invincibility Flight Life",
        "\"quoted\"",
        "\xC2\xA3"
        "5 \xE2\x82\xAC"
        "5"};
    std::set<std::string> missing;
    for (const auto& text : texts) {
        for (size_t i = 0; i < text.size(); ++i) {
            auto c = static_cast<unsigned char>(text[i]);
            if (c >= 0x80 && c != 0xC2 && c != 0xE2) {
                continue;  // further bytes of a UTF-8 sign have no frame by design
            }
            auto name = glyphFrame(c);
            if (!name) {
                continue;
            }
            const auto* frame = Sheet::get().frame(*name);
            if (frame == nullptr) {
                missing.insert(*name);
                continue;
            }
            // One glyph per 8-px cell on an 11-px line.
            EXPECT_EQ(frame->getOriginalSize().width, 8) << *name;
            EXPECT_EQ(frame->getOriginalSize().height, 11) << *name;
        }
    }
    reportMissing({missing.begin(), missing.end()}, "glyph frames");
}

// A minimal decoder for the packer's own output (8-bit RGBA, not interlaced).
struct Decoded {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    uint32_t at(int x, int y) const {
        const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
};

std::optional<Decoded> decodePng(const std::string& bytes) {
    auto size = engine::readPngSize(bytes);
    if (!size || bytes.size() < 33 || bytes[24] != 8 || bytes[25] != 6 || bytes[28] != 0) {
        return std::nullopt;
    }
    std::string packed;
    for (size_t at = 8; at + 12 <= bytes.size();) {
        auto u32 = [&](size_t i) {
            return uint32_t(uint8_t(bytes[i])) << 24 | uint32_t(uint8_t(bytes[i + 1])) << 16 |
                   uint32_t(uint8_t(bytes[i + 2])) << 8 | uint32_t(uint8_t(bytes[i + 3]));
        };
        uint32_t length = u32(at);
        if (at + 12 + length > bytes.size()) {
            return std::nullopt;
        }
        if (bytes.compare(at + 4, 4, "IDAT") == 0) {
            packed += bytes.substr(at + 8, length);
        }
        at += 12 + length;
    }
    Decoded d{size->width, size->height, {}};
    const size_t stride = size_t(d.width) * 4;
    std::vector<uint8_t> raw((stride + 1) * size_t(d.height));
    uLongf rawSize = uLongf(raw.size());
    if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(packed.data()),
                   uLong(packed.size())) != Z_OK ||
        rawSize != raw.size()) {
        return std::nullopt;
    }
    d.rgba.resize(stride * size_t(d.height));
    for (size_t y = 0; y < size_t(d.height); ++y) {
        const uint8_t* in = &raw[y * (stride + 1)];
        uint8_t* out = &d.rgba[y * stride];
        const uint8_t* prev = y > 0 ? out - stride : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            int a = i >= 4 ? out[i - 4] : 0, b = prev ? prev[i] : 0;
            int c = (i >= 4 && prev) ? prev[i - 4] : 0;
            int predicted = 0;
            switch (in[0]) {
                case 0:
                    break;
                case 1:
                    predicted = a;
                    break;
                case 2:
                    predicted = b;
                    break;
                case 3:
                    predicted = (a + b) / 2;
                    break;
                case 4: {
                    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b),
                        pc = std::abs(p - c);
                    predicted = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                    break;
                }
                default:
                    return std::nullopt;
            }
            out[i] = uint8_t(in[1 + i] + predicted);
        }
    }
    return d;
}

// Frames must not overlap, and the pixel just outside each frame edge repeats the edge, so
// sampling at a border never picks up a neighbour.
TEST(Assets, SheetFramesArePaddedWithTheirOwnEdges) {
    auto bytes = readFile(kRes / "InGameGFX/GameSprites.png");
    ASSERT_TRUE(bytes);
    auto sheet = decodePng(*bytes);
    ASSERT_TRUE(sheet) << "GameSprites.png is not an RGBA PNG this test can read";

    auto plist = readFile(kRes / "InGameGFX/GameSprites.plist");
    ASSERT_TRUE(plist);
    struct Box {
        std::string name;
        int x, y, w, h;
    };
    std::vector<Box> boxes;
    // Every frame entry, read straight from the file's "{{x,y},{w,h}}" strings.
    for (size_t at = plist->find("<key>frame</key>"); at != std::string::npos;
         at = plist->find("<key>frame</key>", at + 1)) {
        size_t open = plist->find("{{", at);
        ASSERT_NE(open, std::string::npos);
        Box b{};
        ASSERT_EQ(std::sscanf(plist->c_str() + open, "{{%d,%d},{%d,%d}}", &b.x, &b.y, &b.w, &b.h),
                  4);
        size_t keyEnd = plist->rfind("</key>", at - 1);
        size_t keyStart = plist->rfind("<key>", keyEnd);
        b.name = plist->substr(keyStart + 5, keyEnd - keyStart - 5);
        boxes.push_back(b);
    }
    ASSERT_EQ(boxes.size(), Sheet::get().added);

    for (const auto& b : boxes) {
        SCOPED_TRACE(b.name);
        ASSERT_GE(b.x, 1);
        ASSERT_GE(b.y, 1);
        ASSERT_LE(b.x + b.w + 1, sheet->width);
        ASSERT_LE(b.y + b.h + 1, sheet->height);
        bool padded = true;
        for (int x = b.x; x < b.x + b.w; ++x) {
            padded &= sheet->at(x, b.y - 1) == sheet->at(x, b.y);
            padded &= sheet->at(x, b.y + b.h) == sheet->at(x, b.y + b.h - 1);
        }
        for (int y = b.y; y < b.y + b.h; ++y) {
            padded &= sheet->at(b.x - 1, y) == sheet->at(b.x, y);
            padded &= sheet->at(b.x + b.w, y) == sheet->at(b.x + b.w - 1, y);
        }
        EXPECT_TRUE(padded) << "edge not extruded";
    }
    // Padded boxes (1 px each side) of two frames never share a pixel.
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Box &a = boxes[i], &b = boxes[j];
            bool apart = a.x + a.w + 1 <= b.x - 1 || b.x + b.w + 1 <= a.x - 1 ||
                         a.y + a.h + 1 <= b.y - 1 || b.y + b.h + 1 <= a.y - 1;
            EXPECT_TRUE(apart) << a.name << " and " << b.name << " overlap";
        }
    }
}

std::map<std::string, std::string> filesUnder(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file()) {
            out[fs::relative(e.path(), root).string()] = readFile(e.path()).value_or("");
        }
    }
    return out;
}

// Two runs give the same bytes, and the build's res/ holds exactly what a fresh run writes.
TEST(Assets, GeneratingIsRepeatable) {
    fs::path base = fs::temp_directory_path() / ("bopwick-sprites-" + std::to_string(::getpid()));
    std::vector<std::map<std::string, std::string>> runs;
    for (const char* run : {"a", "b"}) {
        fs::path out = base / run;
        fs::remove_all(out);
        std::string command = std::string("\"") + BOPWICK_SPRITE_TOOL + "\" --assets \"" +
                              kAssets.string() + "\" --res \"" + out.string() + "\" > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        runs.push_back(filesUnder(out));
    }
    fs::remove_all(base);
    ASSERT_GE(runs[0].size(), 2u);
    EXPECT_TRUE(runs[0] == runs[1]) << "two runs of the sprite tool differ";
    for (const auto& [path, bytes] : runs[0]) {
        EXPECT_TRUE(readFile(kRes / path) == bytes) << path << " in res/ is stale";
    }
}

}  // namespace
