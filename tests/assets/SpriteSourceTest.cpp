// The text-art rules every sprite source relies on: composing (base, overlay, stamp,
// recolor, outline, scale) and the errors that stop the tool.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Sources.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a private folder holding a small palette and one source file, a.spr, which
// load() rewrites and rows() reads back as text. The process id and test name in the folder's name
// keep tests that run at the same time apart.
class SpriteSource : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() /
               ("bopwick-spr-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder of this name may be left from an earlier run; its
        // files must not mix with this test's.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        write("palette.txt", "k 000000 outline\nr ff0000 red\ng 00ff00 green\nb 0000ff blue\n");
    }
    void TearDown() override { fs::remove_all(_dir); }

    void write(const std::string& name, const std::string& text) {
        std::ofstream(_dir / name, std::ios::binary) << text;
    }
    // Replaces a.spr on each call, so only the given text is parsed and line numbers in errors
    // count from its first line. A mistake leaves here as a sprites::SourceError.
    std::vector<sprites::Picture> load(const std::string& spr) {
        write("a.spr", spr);
        return sprites::loadPictures(_dir, sprites::Palette::load(_dir / "palette.txt"));
    }
    // The composed cells of one picture, row by row.
    std::vector<std::string> rows(const std::string& spr, const std::string& name) {
        for (const auto& p : load(spr)) {
            if (p.name == name) {
                std::vector<std::string> out;
                for (int y = 0; y < p.height; ++y) {
                    // The cells are one string without row breaks: at width 3, row 1 starts at
                    // offset 3.
                    out.push_back(p.cells.substr(size_t(y * p.width), size_t(p.width)));
                }
                return out;
            }
        }
        ADD_FAILURE() << name << " not found";
        return {};
    }

    fs::path _dir;
};

// Three cells wide and two high, with no two rows or columns alike, so a flip or shift in either
// direction changes the result.
const char* kBase =
    "= B\n"
    "helper\n"
    "|rg.|\n"
    "|b..|\n";

TEST_F(SpriteSource, Composing) {
    struct Case {
        const char* what;
        std::string block;
        std::vector<std::string> expected;
    };
    // Worked from B's rows "rg." and "b..": flipx gives ".gr" and "..b", and the shift by 1 then
    // pushes r and b off the edge without wrapping. In the overlay, "._k" over "rg." keeps r,
    // erases g and paints k. The stamp at 1 1 lands only its "rg" in the last row; its second row
    // falls outside. In the last case the outline stays k and also fills the diagonal corners, and
    // both directives act on pixel rows written after them.
    const std::vector<Case> cases = {
        {"mirrored", "= P\nbase B flipx\n", {".gr", "..b"}},
        {"flipped", "= P\nbase B flipy\n", {"b..", "rg."}},
        {"mirrored, then shifted right", "= P\nbase B flipx shift 1 0\n", {"..g", "..."}},
        {"shifted down", "= P\nbase B shift 0 1\n", {"...", "rg."}},
        {"overlay keeps '.', erases '_'", "= P\nbase B\n|._k|\n|..r|\n", {"r.k", "b.r"}},
        {"stamps skip transparency and clip", "= P\nfill 3 2 k\nstamp B 1 1\n", {"kkk", "krg"}},
        {"recolor", "= P\nbase B\nrecolor rb gg\n", {"gg.", "g.."}},
        {"outline after recolor",
         "= P\nrecolor r g\noutline k\n|...|\n|.r.|\n|...|\n",
         {"kkk", "kgk", "kkk"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rows(std::string(kBase) + c.block, "P"), c.expected);
    }
}

TEST_F(SpriteSource, OutputsAndScale) {
    auto pictures = load(std::string(kBase) +
                         "= Sheet.png\nbase B\nscale 3\n"
                         "= Tile.png\nloose res/InGameGFX/ObjectGraphics/Tile.png\nfill 2 2 r\n"
                         "= Both.png\nsheet\nloose res/Both.png\nfill 1 1 g\n");
    // Pictures come back in source order, helpers included, and the indexes below rely on it.
    ASSERT_EQ(pictures.size(), 4u);
    EXPECT_TRUE(pictures[0].helper);
    EXPECT_FALSE(pictures[0].inSheet);
    EXPECT_TRUE(pictures[1].inSheet);
    // Naming a loose path takes a picture out of the sheet unless "sheet" is also given, as the
    // next picture does.
    EXPECT_FALSE(pictures[2].inSheet);
    EXPECT_TRUE(pictures[3].inSheet);
    EXPECT_EQ(pictures[3].loosePaths, std::vector<std::string>{"res/Both.png"});

    sprites::Image image = pictures[1].render(sprites::Palette::load(_dir / "palette.txt"));
    ASSERT_EQ(image.width, 9);
    ASSERT_EQ(image.height, 6);
    // Scale 3 turns 3 by 2 cells into 9 by 6 pixels, so pixel (x, y) shows cell (x/3, y/3): (2, 2)
    // is cell (0, 0), (3, 0) is cell (1, 0) and (8, 5) is cell (2, 1).
    EXPECT_EQ(image.at(2, 2), (sprites::Rgba{255, 0, 0, 255}));  // still the top-left pixel
    EXPECT_EQ(image.at(3, 0), (sprites::Rgba{0, 255, 0, 255}));
    EXPECT_EQ(image.at(8, 5), (sprites::Rgba{}));  // transparent
}

TEST_F(SpriteSource, MistakesStopWithTheirPlace) {
    struct Case {
        std::string source, where, message;
    };
    const std::vector<Case> cases = {
        {"= A\n|rx|\n", "a.spr:2", "not a palette colour"},
        {"= A\n|rr|\n|r|\n", "a.spr:3", "wide"},
        {"= A\n|rr\n", "a.spr:2", "ends with '|'"},
        {"= A\nbase Nothing\n", "a.spr:1", "unknown base"},
        {"= A\nstamp Nothing 0 0\nfill 1 1 r\n", "a.spr:1", "unknown stamp"},
        {"= A\nbase A\n", "a.spr:1", "its own base"},
        {"= A\n|r|\n= A\n|g|\n", "a.spr:3", "already defined"},
        {"= A\n|rr|\n= C\nbase A\n|r|\n", "a.spr:3", "overlay"},
        {"= A\n", "a.spr:1", "no pixels"},
        {"= A\n|r|\nscale 2\n", "a.spr:3", "before the pixel rows"},
        {"= A\nloose out/A.png\n|r|\n", "a.spr:2", "res/"},
        {"= A\nscale 0\n|r|\n", "a.spr:2", "number"},
        {"= A\nhelper\nsheet\n|r|\n", "a.spr:1", "helper"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        try {
            load(c.source);
            ADD_FAILURE() << "accepted";
        } catch (const sprites::SourceError& e) {
            std::string text = e.what();
            EXPECT_NE(text.find(c.where + ":"), std::string::npos) << text;
            EXPECT_NE(text.find(c.message), std::string::npos) << text;
        }
    }
}

}  // namespace
