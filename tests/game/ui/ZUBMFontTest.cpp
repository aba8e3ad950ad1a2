#include "ui/ZUBMFont.h"

#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/LocalFiles.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

using engine::Sprite;
using engine::Vec2;

namespace {

// One glyph as the label drew it: its frame and where its left edge sits on its line.
struct Glyph {
    std::string frame;
    float x;
    // The middle of the line, as glyphs are anchored at (0, 0.5): 6 on the first line, then 11
    // less for each further line, so -5 and -16.
    float y;
};

// The fixture sheet has glyphs for A, B, C, the digits and the named punctuation, each of
// its own size (none 8 × 11), and no glyph for "?" or "!".
class ZUBMFontTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The files must be in place before the sheet is loaded, because its relative path is
        // looked up among them.
        engine::Platform::instance().setFiles(
            std::make_unique<engine::LocalFiles>(BOPWICK_TEST_DATA "/hud"));
        // A fatal failure here keeps the test body from running, so a missing sheet shows up as
        // itself and not as a string of wrong glyphs.
        ASSERT_GT(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(
                      "res/InGameGFX/GameSprites.plist"),
                  0u);
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Platform::instance().reset();
    }

    // Creates the label empty, then sets width and alignment, and gives the text last. With the
    // text first, the glyphs would be laid out for the old width and alignment and would stay so,
    // since setting the same text again does nothing. A width of 0 means no wrapping.
    static ZUBMFont* label(const std::string& text, float width, int alignment,
                           bool skipsMissing = false) {
        ZUBMFont* font = ZUBMFont::createWithString("", skipsMissing);
        font->_dimensions.width = width;
        font->setHorizontalAlignment(alignment);
        font->setString(text);
        return font;
    }

    // Finds a sprite's frame by trying the listed names, since the sprite is only asked whether it
    // shows a given frame. A glyph outside the list comes back as "?", so a case that expects a
    // new character needs its frame added here.
    static std::string frameOf(const Sprite* glyph) {
        for (const char* name : {"BMFont_A.png", "BMFont_B.png", "BMFont_C.png", "BMFont_comma.png",
                                 "BMFont_5.png", "BMFont_poundsymbol.png"}) {
            if (glyph->isFrameDisplayed(
                    engine::SpriteFrameCache::instance().getSpriteFrameByName(name))) {
                return name;
            }
        }
        return "?";
    }

    // Expects the sprites in text order. The size checks are fatal so that the loop can't index
    // past the shorter list, but they leave only this helper: the calling test carries on.
    static void expectGlyphs(const ZUBMFont* font, const std::vector<Glyph>& expected) {
        ASSERT_EQ(font->_glyphSprites.size(), expected.size());
        // Every child must be a glyph sprite, so glyphs left over from an earlier text would be
        // noticed here.
        ASSERT_EQ(font->getChildrenCount(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const Sprite* glyph = font->_glyphSprites[i];
            EXPECT_EQ(glyph->getParent(), font) << i;
            EXPECT_EQ(frameOf(glyph), expected[i].frame) << i;
            EXPECT_EQ(glyph->getPosition(), Vec2(expected[i].x, expected[i].y)) << i;
            EXPECT_EQ(glyph->getAnchorPoint(), Vec2(0, 0.5f)) << i;
        }
    }
};

// Lower-case letters draw the upper-case glyphs. Four cells of 8 give the width 32, and without a
// set width there is no spare room for the alignment to share out.
TEST_F(ZUBMFontTest, FourBytesDrawFourGlyphsInEightPixelCellsWhateverTheAlignment) {
    for (int alignment : {0, 1, 2}) {
        SCOPED_TRACE(alignment);
        ZUBMFont* font = label("Ab,c", 0, alignment);
        expectGlyphs(font, {{"BMFont_A.png", 0, 6},
                            {"BMFont_B.png", 8, 6},
                            {"BMFont_comma.png", 16, 6},
                            {"BMFont_C.png", 24, 6}});
        EXPECT_EQ(font->getContentSize(), engine::Size(32, 11));
        EXPECT_TRUE(font->_lineBreaks.empty());
    }
}

TEST_F(ZUBMFontTest, CreationSetsTheSheetCascadingAndCentredAnchor) {
    ZUBMFont* font = ZUBMFont::createWithString("", false);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getTexture(),
              engine::TextureCache::instance().getTextureForKey(ZUBMFont::kSheetTexture));
    EXPECT_TRUE(font->isCascadeColorEnabled());
    EXPECT_TRUE(font->isCascadeOpacityEnabled());
    // An empty label still has the height of one line.
    EXPECT_EQ(font->getContentSize(), engine::Size(0, 11));
    EXPECT_EQ(font->_alignment, ZUBMFont::kTextAlignmentCenter);
    EXPECT_EQ(font->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(font->getChildrenCount(), 0u);
}

// One text with its expected layout. The alignment is 0 for left, 1 for centre and 2 for right.
struct LayoutCase {
    const char* name;
    std::string text;
    float width;
    int alignment;
    // Byte indices into the text at which a line ends. A space or line feed at the index is not
    // drawn: in "A\nBB\nC" the feeds are at 1 and 4. In "AAAAAA" at width 24 the index 3 is a
    // letter, which is drawn as the first of the next line.
    std::vector<int> breaks;
    std::vector<Glyph> glyphs;
    // The width is the set one, or the widest line if that is 0. The height is 11 less 11 for each
    // break: 11, 0, then -11.
    engine::Size size;
};

// Centring halves the spare room of a line and right alignment puts all of it in front: three
// glyphs take 24 of 40, so they start at 8 or at 16.
TEST_F(ZUBMFontTest, LinesWrapAndAlign) {
    const std::vector<LayoutCase> cases = {
        // The look-ahead from the space reaches 48 > 40: the space breaks the line.
        {"wrap at a space, centred",
         "AAA BBB",
         40,
         1,
         {3},
         {{"BMFont_A.png", 8, 6},
          {"BMFont_A.png", 16, 6},
          {"BMFont_A.png", 24, 6},
          {"BMFont_B.png", 8, -5},
          {"BMFont_B.png", 16, -5},
          {"BMFont_B.png", 24, -5}},
         {40, 0}},
        {"wrap at a space, right",
         "AAA BBB",
         40,
         2,
         {3},
         {{"BMFont_A.png", 16, 6},
          {"BMFont_A.png", 24, 6},
          {"BMFont_A.png", 32, 6},
          {"BMFont_B.png", 16, -5},
          {"BMFont_B.png", 24, -5},
          {"BMFont_B.png", 32, -5}},
         {40, 0}},
        {"wrap at a space, left",
         "AAA BBB",
         40,
         0,
         {3},
         {{"BMFont_A.png", 0, 6},
          {"BMFont_A.png", 8, 6},
          {"BMFont_A.png", 16, 6},
          {"BMFont_B.png", 0, -5},
          {"BMFont_B.png", 8, -5},
          {"BMFont_B.png", 16, -5}},
         {40, 0}},
        {"no width, no wrapping: the space takes a cell",
         "AAA BBB",
         0,
         1,
         {},
         {{"BMFont_A.png", 0, 6},
          {"BMFont_A.png", 8, 6},
          {"BMFont_A.png", 16, 6},
          {"BMFont_B.png", 32, 6},
          {"BMFont_B.png", 40, 6},
          {"BMFont_B.png", 48, 6}},
         {56, 11}},
        {"a word longer than the width breaks inside",
         "AAAAAA",
         24,
         0,
         {3},
         {{"BMFont_A.png", 0, 6},
          {"BMFont_A.png", 8, 6},
          {"BMFont_A.png", 16, 6},
          {"BMFont_A.png", 0, -5},
          {"BMFont_A.png", 8, -5},
          {"BMFont_A.png", 16, -5}},
         {24, 0}},
        // Three lines: the height turns negative, and the anchor still centres the block.
        {"line feeds",
         "A\nB\nC",
         0,
         0,
         {1, 3},
         {{"BMFont_A.png", 0, 6}, {"BMFont_B.png", 0, -5}, {"BMFont_C.png", 0, -16}},
         {8, -11}},
        // A middle line that ends at a break is measured one cell wider than it draws.
        {"centred lines after line feeds",
         "A\nBB\nC",
         40,
         1,
         {1, 4},
         {{"BMFont_A.png", 16, 6},
          {"BMFont_B.png", 8, -5},
          {"BMFont_B.png", 16, -5},
          {"BMFont_C.png", 16, -16}},
         {40, -11}},
        {"a space at the start of a line takes no room",
         " A",
         0,
         0,
         {},
         {{"BMFont_A.png", 0, 6}},
         {8, 11}},
        {"only spaces take no room and draw nothing", "    ", 0, 1, {}, {}, {0, 11}},
        {"only spaces within a width", "    ", 16, 1, {}, {}, {16, 11}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        ZUBMFont* font = label(c.text, c.width, c.alignment);
        EXPECT_EQ(font->_lineBreaks, c.breaks);
        expectGlyphs(font, c.glyphs);
        EXPECT_EQ(font->getContentSize(), c.size);
    }
}

TEST_F(ZUBMFontTest, RebuildsOnlyWhenTheTextChanges) {
    ZUBMFont* font = label("AB", 0, 0);
    // Holding references keeps the old sprites alive after the label drops them. A new sprite
    // therefore can't reuse their address, and the pointer comparisons below stay meaningful.
    engine::RefPtr<Sprite> first(font->_glyphSprites[0]);
    engine::RefPtr<Sprite> second(font->_glyphSprites[1]);

    // Nothing changes the laid-out glyphs but a different text.
    font->_dimensions.width = 8;
    font->setHorizontalAlignment(ZUBMFont::kTextAlignmentRight);
    // A separate string with equal bytes, so the comparison has to be by content.
    font->setString(std::string("AB"));
    ASSERT_EQ(font->_glyphSprites.size(), 2u);
    EXPECT_EQ(font->_glyphSprites[0], first.get());
    EXPECT_EQ(font->_glyphSprites[1], second.get());
    EXPECT_EQ(font->getChildrenCount(), 2u);
    // A fresh layout at width 8 would have given a width of 8 and a second line; 16 × 11 shows
    // that the old one stands.
    EXPECT_EQ(font->getContentSize(), engine::Size(16, 11));

    // Takes the width away again so that "AC" stays on one line. The alignment is still right,
    // which has no effect without a width.
    font->_dimensions.width = 0;
    font->setString("AC");  // one byte differs
    ASSERT_EQ(font->_glyphSprites.size(), 2u);
    EXPECT_NE(font->_glyphSprites[0], first.get());
    EXPECT_EQ(first->getParent(), nullptr);
    expectGlyphs(font, {{"BMFont_A.png", 0, 6}, {"BMFont_C.png", 8, 6}});
    EXPECT_EQ(font->getString(), "AC");

    // Going to empty text counts as a change too: the glyphs go and the height of one line
    // remains.
    font->setString("");
    EXPECT_EQ(font->getChildrenCount(), 0u);
    EXPECT_EQ(font->getContentSize(), engine::Size(0, 11));
}

TEST_F(ZUBMFontTest, MissingGlyphsLeaveACellUnlessSkipped) {
    struct Case {
        const char* name;
        // The pound cases split the literal before "5" because a hex escape takes in every hex
        // digit that follows, so "\xA35" would be read as one escape.
        std::string text;
        bool skips;
        std::vector<Glyph> glyphs;
        // The label's content width, which shows whether the missing glyph kept its cell: "A?B" is
        // 3 × 8 = 24 with it and 16 without, and B moves from 16 to 8.
        float width;
    };
    // In UTF-8 the pound sign is C2 A3: C2 has the pound glyph, A3 none.
    const std::vector<Case> cases = {
        {"pound, kept cell",
         "\xC2\xA3"
         "5",
         false,
         {{"BMFont_poundsymbol.png", 0, 6}, {"BMFont_5.png", 16, 6}},
         24},
        {"pound, skipped",
         "\xC2\xA3"
         "5",
         true,
         {{"BMFont_poundsymbol.png", 0, 6}, {"BMFont_5.png", 8, 6}},
         16},
        {"no glyph for ?, kept cell",
         "A?B",
         false,
         {{"BMFont_A.png", 0, 6}, {"BMFont_B.png", 16, 6}},
         24},
        {"no glyph for ?, skipped",
         "A?B",
         true,
         {{"BMFont_A.png", 0, 6}, {"BMFont_B.png", 8, 6}},
         16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZUBMFont* font = label(c.text, 0, 0, c.skips);
        EXPECT_EQ(font->_skipsMissingGlyphs, c.skips);
        expectGlyphs(font, c.glyphs);
        EXPECT_EQ(font->getContentSize().width, c.width);
    }
}

// Names are built from the byte alone, whether or not the sheet has such a frame: "!" gets a name
// but no glyph. A space and a line feed give an empty name.
TEST_F(ZUBMFontTest, GlyphNamesFollowTheFontsRule) {
    const std::vector<std::pair<unsigned char, std::string>> cases = {
        {'a', "BMFont_A.png"},
        {'Z', "BMFont_Z.png"},
        {'7', "BMFont_7.png"},
        {',', "BMFont_comma.png"},
        {'.', "BMFont_dot.png"},
        {':', "BMFont_colon.png"},
        {'"', "BMFont_quotemark.png"},
        {0xC2, "BMFont_poundsymbol.png"},
        {0xE2, "BMFont_eurosymbol.png"},
        {'!', "BMFont_!.png"},
        {0xE9, std::string("BMFont_\xE9.png")},  // not upper-cased: bytes from 128 up stay
        {' ', ""},
        {'\n', ""},
    };
    for (const auto& [byte, name] : cases) {
        // The cast prints the byte's number, as some of these bytes are not printable characters.
        EXPECT_EQ(ZUBMFont::glyphFrameName(byte), name) << int(byte);
    }
}

TEST_F(ZUBMFontTest, AlignmentSetsTheAnchorOnly) {
    // An alignment outside 0 to 2, here 7, is stored as given but anchors like centre.
    const std::vector<std::pair<int, Vec2>> cases = {
        {0, {0, 0.5f}}, {1, {0.5f, 0.5f}}, {2, {1, 0.5f}}, {7, {0.5f, 0.5f}}};
    for (const auto& [alignment, anchor] : cases) {
        // Laid out at the left, the first glyph is at 0; a new layout would move it to 8 when
        // centred or 16 at the right.
        ZUBMFont* font = label("AAA BBB", 40, 0);
        font->setHorizontalAlignment(alignment);
        EXPECT_EQ(font->getAnchorPoint(), anchor) << alignment;
        EXPECT_EQ(font->_alignment, alignment);
        // The lines keep their left-aligned places until the text changes.
        EXPECT_EQ(font->_glyphSprites[0]->getPositionX(), 0) << alignment;
    }
}

// A glyph shows the label's colour exactly once: through the cascade, not also as its own.
TEST_F(ZUBMFontTest, GlyphsShowTheLabelColourOnceNowAndLater) {
    // The middle values do the work: applied twice, 128 would show as about 64 (128 × 128 / 255),
    // while 255 and 0 look the same either way.
    const std::vector<engine::ColorRGB> colours = {
        {128, 128, 128}, {200, 100, 0}, {166, 166, 166}, {255, 255, 255}, {0, 0, 0}};
    for (const engine::ColorRGB& colour : colours) {
        ZUBMFont* font = label("AB", 0, 0);
        font->setColor(colour);
        EXPECT_EQ(font->getColor(), colour);
        // "AB" is the text already set, so it checks sprites made before the colour was; "ABC"
        // rebuilds them under a label that is already coloured.
        for (const std::string text : {"AB", "ABC"}) {
            font->setString(text);
            ASSERT_EQ(font->_glyphSprites.size(), text.size());
            for (const Sprite* glyph : font->_glyphSprites) {
                EXPECT_EQ(glyph->getDisplayedColor(), colour) << text;
            }
        }
    }
}

}  // namespace
