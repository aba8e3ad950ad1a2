/*
 * Turns a string into glyph sprites, one byte at a time. A change of text runs the same parsing
 * loop twice: the measuring pass only moves the cursor and collects break positions in
 * _lineBreaks, then layout drops the old sprites and the build pass makes new ones. The build pass
 * decides its wraps anew and reads _lineBreaks only to find where an aligned line starts. Both
 * passes share _cursorX and _cursorY, and the position the build pass leaves them at gives the
 * content size.
 */
#include "ui/ZUBMFont.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

using engine::Size;
using engine::Sprite;
using engine::Vec2;

ZUBMFont* ZUBMFont::create() {
    return createWithString("", false);
}

ZUBMFont* ZUBMFont::createWithString(const std::string& text, bool skipsMissing) {
    return engine::make<ZUBMFont>(&ZUBMFont::initWithString, text, skipsMissing);
}

bool ZUBMFont::initWithString(const std::string& text, bool skipsMissing) {
    if (!init()) {
        return false;
    }
    // Set after init, which resets the flag to false, and before setString, whose build pass reads
    // it.
    _skipsMissingGlyphs = skipsMissing;
    setString(text);
    return true;
}

bool ZUBMFont::init() {
    if (!Sprite::init()) {
        return false;
    }
    // The label draws nothing itself (its texture rect stays empty); the texture only says
    // which sheet its glyphs come from.
    setTexture(engine::TextureCache::instance().getTextureForKey(kSheetTexture));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setContentSize(Size(0, kLineHeight));
    _cursorX = 0;
    _cursorY = kLineHeight;
    // Forced, since _alignment already holds the centre value and the call would otherwise return
    // before setting the anchor.
    setHorizontalAlignment(kTextAlignmentCenter, true);
    _skipsMissingGlyphs = false;
    return true;
}

void ZUBMFont::setString(const std::string& text) {
    if (text == _text) {
        return;
    }
    _text = text;
    // The measuring pass appends its breaks, so the old ones go first; it runs before layout,
    // whose build pass needs them for the line starts.
    _lineBreaks.clear();
    parseString(kParseIntentMeasure);
    layout();
}

void ZUBMFont::layout() {
    removeAllChildren();
    _glyphSprites.clear();
    parseString(kParseIntentBuild);
    // Without a wrap width the label takes the cursor's final x, which comes from the last line
    // alone.
    float width = _dimensions.width > 0 ? _dimensions.width : _cursorX;
    setContentSize(Size(width, _cursorY));
}

void ZUBMFont::setHorizontalAlignment(int alignment, bool force) {
    if (alignment == _alignment && !force) {
        return;
    }
    switch (alignment) {
        case kTextAlignmentRight:
            setAnchorPoint(Vec2(1.0f, 0.5f));
            break;
        case kTextAlignmentLeft:
            setAnchorPoint(Vec2(0.0f, 0.5f));
            break;
        default:
            setAnchorPoint(Vec2(0.5f, 0.5f));
            break;
    }
    _alignment = alignment;
}

void ZUBMFont::setColor(const engine::ColorRGB& color) {
    // The glyphs stay white and take the colour through the cascade: giving it to them as well
    // would draw them in its square (grey 128 at 64).
    Sprite::setColor(color);
}

bool ZUBMFont::isLineBreak(size_t index) const {
    return std::find(_lineBreaks.begin(), _lineBreaks.end(), static_cast<int>(index)) !=
           _lineBreaks.end();
}

float ZUBMFont::calcNewLineCursorBegin(size_t index, ParseIntent intent) const {
    if (intent == kParseIntentMeasure || _lineBreaks.empty() ||
        (_alignment != kTextAlignmentCenter && _alignment != kTextAlignmentRight)) {
        return 0;
    }
    // The line's width as the measuring pass saw it, up to and including the next break.
    float lineWidth = 0;
    // Width 80, centred, "ABC\nDE": for index 0 the loop counts bytes 1 to 3, the break standing
    // in for byte 0, so 24 and a start at 28. For index 3 it counts D and E, so 16 and a start at
    // 32.
    for (size_t a = index + 1; a < _text.size(); ++a) {
        lineWidth += kGlyphWidth;
        if (isLineBreak(a)) {
            break;
        }
    }
    float room = _dimensions.width - lineWidth;
    return _alignment == kTextAlignmentCenter ? room / 2 : room;
}

std::string ZUBMFont::glyphFrameName(unsigned char byte) {
    std::string name;
    switch (byte) {
        case ' ':
        case '\n':
            return {};
        case ',':
            name = "comma";
            break;
        case '.':
            name = "dot";
            break;
        case ':':
            name = "colon";
            break;
        case '"':
            name = "quotemark";
            break;
        case 0xC2:  // lead byte of the UTF-8 pound sign
            name = "poundsymbol";
            break;
        case 0xE2:  // lead byte of the UTF-8 euro sign
            name = "eurosymbol";
            break;
        default:
            // Lower case shares the capitals' frames; bytes from 128 up stay as they are.
            name.assign(
                1, byte < 128 ? static_cast<char>(std::toupper(byte)) : static_cast<char>(byte));
            break;
    }
    return "BMFont_" + name + ".png";
}

void ZUBMFont::parseString(ParseIntent intent) {
    const bool measuring = intent == kParseIntentMeasure;
    _cursorX = calcNewLineCursorBegin(0, intent);
    _cursorY = kLineHeight;
    if (_text.empty()) {
        return;
    }
    const float wrapWidth = _dimensions.width;
    const size_t length = _text.size();
    // Byte i is a line feed or space, which draws nothing, or a glyph that no longer fits and
    // opens the new line itself.
    auto newLine = [&](size_t i) {
        _cursorY -= kLineHeight;
        _cursorX = calcNewLineCursorBegin(i, intent);
        if (measuring) {
            _lineBreaks.push_back(static_cast<int>(i));
        }
    };

    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(_text[i]);
        if (c == '\n') {
            newLine(i);
            continue;
        }
        if (c == ' ') {
            if (_cursorX != 0) {
                _cursorX += kGlyphWidth;
            }
            if (i + 1 == length) {
                continue;
            }
            // Where the next word would end, to wrap before it rather than inside it.
            float wordEnd = _cursorX;
            for (size_t j = i + 1; j < length; ++j) {
                const char next = _text[j];
                if (next == ' ' || next == '!' || next == '.' || next == '?' || j + 1 == length) {
                    break;
                }
                wordEnd += kGlyphWidth;
            }
            // Width 40, "AB CDEF GH": the space at byte 2 moves x from 16 to 24 and the word would
            // end at 24 + 32 = 56, so the line breaks there and the space's cell vanishes with the
            // reset of x.
            if (wrapWidth > 0 && wordEnd > wrapWidth) {
                newLine(i);
            }
            continue;
        }

        const std::string frameName = glyphFrameName(c);
        // Catches what the look-ahead at spaces can't, such as a word wider than the line. After
        // the break the build pass falls through to draw this glyph on the new line; the measuring
        // pass just counts its cell.
        if (wrapWidth > 0 && _cursorX + kGlyphWidth > wrapWidth) {
            newLine(i);
            if (measuring) {
                _cursorX += kGlyphWidth;
                continue;
            }
        } else if (measuring) {
            _cursorX += kGlyphWidth;
            continue;
        }

        engine::SpriteFrame* frame =
            engine::SpriteFrameCache::instance().getSpriteFrameByName(frameName);
        Sprite* glyph = frame != nullptr ? Sprite::createWithSpriteFrame(frame) : nullptr;
        if (glyph != nullptr) {
            glyph->setAnchorPoint(Vec2(0.0f, 0.5f));
            // Puts the glyph centres of three lines at y 6, -5 and -16, around the middle of a
            // content height of -11.
            glyph->setPosition(_cursorX, _cursorY - 5);
            addChild(glyph, 0);
            _glyphSprites.pushBack(glyph);
            _cursorX += kGlyphWidth;
        } else if (!_skipsMissingGlyphs) {
            // A byte without a frame leaves a blank cell unless missing glyphs are skipped.
            _cursorX += kGlyphWidth;
        }
    }
}
