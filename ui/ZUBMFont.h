#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/ColorRGB.h"
#include "engine/base/Size.h"
#include "engine/base/Vector.h"
#include "engine/scene/Sprite.h"

// A text in the game's pixel font. Every byte that has a glyph is one child sprite, a frame
// "BMFont_<name>.png" of the game's sheet, in a cell 8 px wide on lines 11 px high, whatever
// the glyph's own size. Lines wrap at spaces within `_dimensions.width` (0: no wrapping) and
// are aligned left, centred or right in that width.
//
// The text is laid out only when it changes: set `_dimensions` and the alignment first. The
// content size is (width, 11 − 11 × (lines − 1)), negative from three lines on, so with the
// anchor's y at 0.5 a block of any number of lines is centred on the label's position.
class ZUBMFont : public engine::Sprite {
public:
    enum ParseIntent {
        kParseIntentMeasure = 0,  // measure only and record `_lineBreaks`
        kParseIntentBuild = 1,    // make the glyph sprites
    };

    // The horizontal text alignment values `_alignment` holds.
    static constexpr int kTextAlignmentLeft = 0;
    static constexpr int kTextAlignmentCenter = 1;
    static constexpr int kTextAlignmentRight = 2;

    static constexpr float kGlyphWidth = 8.0f;
    static constexpr float kLineHeight = 11.0f;
    static constexpr const char* kSheetTexture = "res/InGameGFX/GameSprites.png";

    // An empty label.
    static ZUBMFont* create();
    static ZUBMFont* createWithString(const std::string& text, bool skipsMissing);
    bool initWithString(const std::string& text, bool skipsMissing);

    // A text equal to the current one changes nothing; any other is measured and laid out.
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }

    // Rebuilds the glyph children from `_text` and `_lineBreaks`.
    void layout();
    // Sets the anchor for the alignment; the lines move only at the next change of text.
    void setHorizontalAlignment(int alignment, bool force = false);
    // The label's colour, which its glyphs show through the colour cascade (they stay white).
    void setColor(const engine::ColorRGB& color) override;

    // The x at which the line after byte `index` starts (index 0: the first line).
    float calcNewLineCursorBegin(size_t index, ParseIntent intent) const;
    void parseString(ParseIntent intent);

    // The frame name of a byte's glyph, empty for a space or a line feed.
    static std::string glyphFrameName(unsigned char byte);

    std::vector<int> _lineBreaks;
    engine::Vector<engine::Sprite> _glyphSprites;
    std::string _text;
    float _cursorX = 0.0f;
    float _cursorY = kLineHeight;
    // Written directly by users, before the text is set. The height is not used.
    engine::Size _dimensions;
    int _alignment = kTextAlignmentCenter;
    bool _skipsMissingGlyphs = false;

protected:
    friend struct engine::Access;
    ZUBMFont() = default;
    bool init() override;

private:
    bool isLineBreak(size_t index) const;
};
