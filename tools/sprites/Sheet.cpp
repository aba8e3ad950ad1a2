/*
 * Packs frames into one sheet and describes their places in a plist. packSheet sorts the frames by
 * size, sets them side by side on horizontal shelves and stores each position in the frame itself.
 * writePlist reads those positions, so it must run after packSheet on the same frames.
 */
#include "Sheet.h"

#include <algorithm>

namespace sprites {

Image packSheet(std::vector<SheetFrame>& frames) {
    std::vector<SheetFrame*> order;
    int widest = 0;
    for (auto& f : frames) {
        // Sorting pointers leaves the caller's vector in its own order. They stay valid because
        // `frames` is not resized here.
        order.push_back(&f);
        widest = std::max(widest, f.image.width + 2 * kExtrude);
    }
    // With the tallest first, the first frame of a shelf sets its height and later ones waste
    // little space. The name settles equal sizes, so the layout does not depend on the input order
    // as long as names differ.
    std::sort(order.begin(), order.end(), [](const SheetFrame* a, const SheetFrame* b) {
        if (a->image.height != b->image.height) {
            return a->image.height > b->image.height;
        }
        if (a->image.width != b->image.width) {
            return a->image.width > b->image.width;
        }
        return a->name < b->name;
    });
    // The width doubles until the widest frame and its border fit: 1500 leads to 2048. A frame
    // therefore always fits on an empty shelf.
    int sheetWidth = 1024;
    while (sheetWidth < widest) {
        sheetWidth *= 2;
    }

    int x = 0, shelfY = 0, shelfHeight = 0;
    for (SheetFrame* f : order) {
        int w = f->image.width + 2 * kExtrude, h = f->image.height + 2 * kExtrude;
        if (x + w > sheetWidth) {
            shelfY += shelfHeight;
            x = 0;
            shelfHeight = 0;
        }
        // The stored position is that of the picture itself, inside its border.
        f->x = x + kExtrude;
        f->y = shelfY + kExtrude;
        x += w;
        shelfHeight = std::max(shelfHeight, h);
    }
    // Without frames the sheet still gets a height of 1.
    int sheetHeight = std::max(1, shelfY + shelfHeight);

    Image sheet(sheetWidth, sheetHeight);
    for (const SheetFrame* f : order) {
        const Image& img = f->image;
        // An empty picture has no edge pixel to repeat, and clamp would get an upper bound below
        // its lower one.
        if (img.width == 0 || img.height == 0) {
            continue;
        }
        for (int y = -kExtrude; y < img.height + kExtrude; ++y) {
            for (int x2 = -kExtrude; x2 < img.width + kExtrude; ++x2) {
                // Clamping repeats the nearest edge pixel in the border, so texture filtering at a
                // frame's edge blends with its own colour rather than a neighbour's.
                int sx = std::clamp(x2, 0, img.width - 1), sy = std::clamp(y, 0, img.height - 1);
                sheet.at(f->x + x2, f->y + y) = img.at(sx, sy);
            }
        }
    }
    return sheet;
}

namespace {

// Escapes element text only; quotes pass unchanged, so the result does not suit attribute values.
std::string escapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

std::string writePlist(const std::vector<SheetFrame>& frames, const std::string& textureFile) {
    std::vector<const SheetFrame*> order;
    for (const auto& f : frames) {
        order.push_back(&f);
    }
    // Sorting by name keeps the entries in a stable order even when the packing changes.
    std::sort(order.begin(), order.end(),
              [](const SheetFrame* a, const SheetFrame* b) { return a->name < b->name; });
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "  <key>frames</key>\n  <dict>\n";
    for (const SheetFrame* f : order) {
        std::string w = std::to_string(f->image.width), h = std::to_string(f->image.height);
        out += "    <key>" + escapeXml(f->name) + "</key>\n    <dict>\n";
        // A 30 × 20 frame at (2, 2) is written as {{2,2},{30,20}}.
        out += "      <key>frame</key> <string>{{" + std::to_string(f->x) + "," +
               std::to_string(f->y) + "},{" + w + "," + h + "}}</string>\n";
        // packSheet neither trims nor rotates, so the offset is zero, rotated is false and
        // sourceSize equals the frame size.
        out += "      <key>offset</key> <string>{0,0}</string>\n";
        out += "      <key>rotated</key> <false/>\n";
        out += "      <key>sourceSize</key> <string>{" + w + "," + h + "}</string>\n";
        out += "    </dict>\n";
    }
    out += "  </dict>\n  <key>metadata</key>\n  <dict>\n    <key>textureFileName</key> <string>" +
           escapeXml(textureFile) + "</string>\n  </dict>\n</dict>\n</plist>\n";
    return out;
}

}  // namespace sprites
