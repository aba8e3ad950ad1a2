// How each page of the desktop menu is laid out and drawn.
#include "desktop/ZUDesktopMenu.h"
#include "desktop/ZUDesktopSettings.h"
#include "engine/base/ColorRGB.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "ui/ZUBMFont.h"

using engine::GameButton;

namespace {

const engine::ColorRGB kPlain(255, 255, 255);
const engine::ColorRGB kPicked(255, 214, 64);
const engine::ColorRGB kQuiet(170, 190, 210);
const engine::ColorRGB kWarning(255, 120, 100);

constexpr float kHeadingScale = 3.0f;
constexpr float kItemScale = 1.5f;
constexpr float kSmallScale = 1.0f;

// A line of text in the game's font at (x, y): its centre, or its left end when `left`.
ZUBMFont* addLine(engine::Node* overlay, const std::string& text, float x, float y, float scale,
                  const engine::ColorRGB& color, bool left = false) {
    ZUBMFont* label = ZUBMFont::createWithString(text, true);
    if (label == nullptr) {
        return nullptr;
    }
    label->setHorizontalAlignment(
        left ? ZUBMFont::kTextAlignmentLeft : ZUBMFont::kTextAlignmentCenter, true);
    // The anchor follows the alignment, so that x means the left end or the centre of the drawn
    // text whatever its length.
    label->setAnchorPoint(engine::Vec2(left ? 0.0f : 0.5f, 0.5f));
    label->setScale(scale);
    label->setPosition(x, y);
    label->setColor(color);
    overlay->addChild(label);
    return label;
}

// Every char counts as one glyph of fixed width: 4 characters at scale 1.5 take 6 glyph widths.
float textWidth(const std::string& text, float scale) {
    return float(text.size()) * ZUBMFont::kGlyphWidth * scale;
}

// The controls' help, one line a control, from the keys as they are bound now.
std::vector<std::string> helpLines(const ZUKeyBindings& keys) {
    std::vector<std::string> lines;
    for (GameButton control : ZUKeyBindings::kControls) {
        lines.push_back(std::string(ZUKeyBindings::controlName(control)) + ": " +
                        keys.describe(control));
    }
    lines.push_back("Q WHILE PAUSED: QUIT   F11: FULLSCREEN   F12: SCREENSHOT");
    lines.push_back("CONTROLLER: D-PAD OR STICK MOVES, A JUMPS,");
    lines.push_back("X OR B PUNCHES, BACK OR Y: SHOP, START: PAUSE");
    lines.push_back("THE MOUSE OR A FINGER PRESSES THE ON-SCREEN PAD");
    return lines;
}

}  // namespace

// Lays the page out from the top down: the dimming sheet, the heading, any lines of text, the
// items, then the message and the foot line. Each item's rectangle is stored under the same index
// as in items(), which is how handleClick() turns a point into a selection. The page therefore has
// to be built again after a change that moves or renames items.
engine::Node* ZUDesktopMenu::build(const engine::Size& size) {
    // Cleared before the early returns, so a closed menu or a failed build leaves no old
    // rectangles for the mouse to hit.
    _itemRects.clear();
    if (!isOpen()) {
        return nullptr;
    }
    engine::Node* overlay = engine::Node::create();
    engine::Sprite* dim =
        engine::Sprite::createWithTexture(engine::TextureCache::instance().blankWhite());
    if (overlay == nullptr || dim == nullptr) {
        return nullptr;
    }
    dim->setTextureRect(engine::Rect(0, 0, size.width, size.height));
    dim->setAnchorPoint(engine::Vec2(0, 0));
    // The blank white texture takes the black tint, and an opacity of 153 out of 255 lets 40
    // percent of the room show through.
    dim->setColor(engine::ColorRGB(0, 0, 0));
    dim->setOpacity(kDimOpacity);
    overlay->addChild(dim);

    const float w = size.width;
    const float h = size.height;
    const float x = w / 2.0f;
    const ZUPage current = page();
    const char* heading = kTitle;
    switch (current) {
        case ZUPage::Title:
            break;
        case ZUPage::NewGameQuestion:
            heading = "NEW GAME?";
            break;
        case ZUPage::Pause:
            heading = kPauseTitle;
            break;
        case ZUPage::Options:
            heading = "OPTIONS";
            break;
        case ZUPage::Keys:
            heading = "KEYS";
            break;
        case ZUPage::Help:
            heading = "CONTROLS";
            break;
    }
    // These two pages are long, so they start near the top edge with smaller type. In a window 400
    // points high their heading is at 360 and the first row at 320; on the other pages these are
    // 300 and 232.
    const bool crowded = current == ZUPage::Keys || current == ZUPage::Help;
    const float headingY = crowded ? h - 0.1f * h : h / 2.0f + 0.25f * h;
    if (addLine(overlay, heading, x, headingY, crowded ? 2.0f : kHeadingScale, kPlain) == nullptr) {
        return nullptr;
    }

    float y = crowded ? headingY - 0.1f * h : headingY - 0.17f * h;
    const float itemScale = crowded ? 1.25f : kItemScale;
    const float rowStep = ZUBMFont::kLineHeight * itemScale + (crowded ? 3.0f : 6.0f);

    if (current == ZUPage::NewGameQuestion) {
        addLine(overlay,
                "LEVEL " + std::to_string(_progress.level) + " AND " +
                    std::to_string(_progress.coins) + (_progress.coins == 1 ? " COIN" : " COINS") +
                    " WILL BE FORGOTTEN",
                x, y, kSmallScale, kQuiet);
        y -= 2.0f * rowStep;
    }
    if (current == ZUPage::Help) {
        for (const std::string& line : helpLines(_settings.keys)) {
            addLine(overlay, line, x, y, kSmallScale, kPlain);
            y -= ZUBMFont::kLineHeight * kSmallScale + 5.0f;
        }
        y -= 6.0f;
    }

    const std::vector<ZUItem> list = items();
    // The bindings page lines up the control and its two keys in three columns.
    const float columnWidth = textWidth("KEYPAD ENTER", itemScale);
    // With c for columnWidth, the names start at x - 1.25c, the first keys at x - 0.35c and the
    // second keys at x + 0.75c, so the row ends at x + 1.75c.
    const float nameX = x - 1.5f * columnWidth + 0.25f * columnWidth;
    const float firstX = nameX + 0.75f * columnWidth + 0.15f * columnWidth;
    const float secondX = firstX + columnWidth + 0.1f * columnWidth;
    for (size_t i = 0; i < list.size(); ++i) {
        const bool picked = int(i) == _selected;
        // items() puts the controls first, so an index below their count is also an index into
        // kControls; RESTORE DEFAULTS and BACK follow and are drawn as plain centred items.
        const bool binding = current == ZUPage::Keys && i < ZUKeyBindings::kControls.size();
        const float rowHeight = ZUBMFont::kLineHeight * itemScale;
        if (binding) {
            const GameButton control = ZUKeyBindings::kControls[i];
            const ZUKeyBindings::ZUKeys& keys = _settings.keys.keysOf(control);
            addLine(overlay, list[i].text, nameX, y, itemScale, picked ? kPlain : kQuiet, true);
            const float columns[] = {firstX, secondX};
            for (size_t slot = 0; slot < ZUKeyBindings::kKeysPerControl; ++slot) {
                // Only the key slot the selection is on is highlighted, and it shows dots while
                // the menu waits for its new key; a slot without a key shows a dash.
                const bool here = picked && slot == _slot;
                std::string name = ZUKeyBindings::keyName(keys[slot]);
                name = here && _waitingForKey ? "..." : name.empty() ? "-" : name;
                addLine(overlay, name, columns[slot], y, itemScale, here ? kPicked : kPlain, true);
            }
            const float left = nameX - 6.0f;
            // The rectangle starts half a row below the text's centre line and is 2 points taller
            // than the row. The row step adds at least 3 points to the row's height, so
            // neighbouring rectangles do not overlap.
            _itemRects.emplace_back(left, y - rowHeight / 2.0f, secondX + columnWidth - left,
                                    rowHeight + 2.0f);
        } else {
            const std::string text = picked ? "( " + list[i].text + " )" : list[i].text;
            addLine(overlay, text, x, y, itemScale, picked ? kPicked : kPlain);
            // Short items such as BACK still get a target 30 percent of the window wide.
            const float width = std::max(textWidth(text, itemScale), 0.3f * w);
            _itemRects.emplace_back(x - width / 2.0f, y - rowHeight / 2.0f, width,
                                    rowHeight + 2.0f);
        }
        y -= rowStep;
    }

    // y is already one step below the last item here.
    if (!_message.empty()) {
        addLine(overlay, _message, x, y - 2.0f, kSmallScale, _waitingForKey ? kPicked : kWarning);
    }
    const float footY = 0.06f * h;
    if (current == ZUPage::Title) {
        const ZUKeyBindings& keys = _settings.keys;
        addLine(overlay,
                "JUMP: " + keys.describe(GameButton::Jump) +
                    "   PUNCH: " + keys.describe(GameButton::Punch),
                x, footY + 14.0f, kSmallScale, kQuiet);
        addLine(overlay, "F1: ALL CONTROLS", x, footY, kSmallScale, kQuiet);
    } else if (current == ZUPage::Pause) {
        addLine(overlay, "ESC, P OR START: RESUME   Q: QUIT", x, footY, kSmallScale, kQuiet);
    } else if (current == ZUPage::Keys && _message.empty()) {
        // Left out while a message is shown, so that this list of keys does not contradict the
        // prompt for a new key.
        addLine(overlay, "ENTER: NEW KEY   DELETE: NO KEY   ESC: BACK", x, footY, kSmallScale,
                kQuiet);
    }
    return overlay;
}
