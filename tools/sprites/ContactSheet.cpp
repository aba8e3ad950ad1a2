/*
 * Draws a labelled overview picture of many images in two passes. The first pass flows the entries
 * into rows of a fixed-width sheet and records each place; only then is the height known and the
 * sheet allocated. The second pass blends each picture over a checkerboard, writes its name below
 * with the built-in font, and ends with the list of missing names. Both passes rely on the same
 * character and label sizes, so a change to the font scale moves layout and drawing together.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace sprites {

namespace {

// A 3 × 5 label font: 5 rows of 3 bits per character, top row first.
struct TinyGlyph {
    char c;
    const char* rows;  // 15 characters, '#' = ink
};

// Letters are stored in upper case only. 'A' reads as the rows .#. #.# ### #.# #.# from top to
// bottom.
constexpr TinyGlyph kTinyFont[] = {
    {'A', ".#.#.#####.##.#"},  {'B', "##.#.###.#.###."}, {'C', ".###..#..#...##"},
    {'D', "##.#.##.##.###."},  {'E', "####..##.#..###"}, {'F', "####..##.#..#.."},
    {'G', ".###..#.##.#.##"},  {'H', "#.##.#####.##.#"}, {'I', "###.#..#..#.###"},
    {'J', "..#..#..##.#.#."},  {'K', "#.##.###.#.##.#"}, {'L', "#..#..#..#..###"},
    {'M', "#.########.##.#"},  {'N', "##.#.##.##.##.#"}, {'O', ".#.#.##.##.#.#."},
    {'P', "##.#.###.#..#.."},  {'Q', ".#.#.##.###..##"}, {'R', "##.#.###.#.##.#"},
    {'S', ".###...#...###."},  {'T', "###.#..#..#..#."}, {'U', "#.##.##.##.####"},
    {'V', "#.##.##.##.#.#."},  {'W', "#.##.########.#"}, {'X', "#.##.#.#.#.##.#"},
    {'Y', "#.##.#.#..#..#."},  {'Z', "###..#.#.#..###"}, {'0', "####.##.##.####"},
    {'1', ".#.##..#..#.###"},  {'2', "##...#.#.#..###"}, {'3', "##...#.#...###."},
    {'4', "#.##.####..#..#"},  {'5', "####..##...###."}, {'6', ".###..####.####"},
    {'7', "###..#.#..#..#."},  {'8', "####.#####.####"}, {'9', "####.####..###."},
    {'.', ".............#."},  {',', "..........#.#.."}, {'_', "............###"},
    {'-', "......###......"},  {'!', ".#..#..#.....#."}, {'?', "##...#.#.....#."},
    {'\'', ".#..#.........."}, {'"', "#.##.#........."}, {':', "....#.....#...."},
    {'/', "..#..#.#.#..#.."},  {'(', "..#.#..#..#...#"}, {')', "#...#..#..#.#.."},
    {'&', ".#.#.#.#.#.#.##"},  {'+', "....#.###.#...."}, {'#', "#.#####.#####.#"},
    {'%', "#.#..#.#.#..#.#"},
};

// Finds the glyph by linear search, with lower-case letters sharing the upper-case shapes. Returns
// null for a character the font lacks, which drawText shows as a blank.
const char* tinyRows(char c) {
    // toupper is undefined for negative values other than EOF, and a plain char above 127 may be
    // negative, hence the cast.
    c = char(std::toupper(static_cast<unsigned char>(c)));
    for (const auto& g : kTinyFont) {
        if (g.c == c) {
            return g.rows;
        }
    }
    return nullptr;
}

constexpr int kLabelScale = 2;
// Three glyph columns plus one blank give 8 px per character; five rows plus one blank give a
// label height of 12 px.
constexpr int kCharW = 4 * kLabelScale;
constexpr int kLabelH = 6 * kLabelScale;

// Writes solid ink with (x, y) as the top left corner. Pixels outside the image are dropped, so
// text may run over an edge.
void drawText(Image& img, int x, int y, const std::string& text, Rgba ink) {
    for (char c : text) {
        if (const char* rows = tinyRows(c); rows != nullptr && std::strlen(rows) == 15) {
            for (int r = 0; r < 5; ++r) {
                for (int col = 0; col < 3; ++col) {
                    if (rows[r * 3 + col] != '#') {
                        continue;
                    }
                    for (int dy = 0; dy < kLabelScale; ++dy) {
                        for (int dx = 0; dx < kLabelScale; ++dx) {
                            int px = x + col * kLabelScale + dx, py = y + r * kLabelScale + dy;
                            if (px >= 0 && py >= 0 && px < img.width && py < img.height) {
                                img.at(px, py) = ink;
                            }
                        }
                    }
                }
            }
        }
        // The pen also advances past characters without a glyph, so a text is exactly size() *
        // kCharW wide, as the layout below assumes.
        x += kCharW;
    }
}

// Blends src over an opaque dst and returns an opaque colour. Adding 127 rounds to the nearest
// value: s = 200, d = 101, a = 128 gives 38554 / 255 = 151, where plain division would give 150.
Rgba over(Rgba dst, Rgba src) {
    int a = src.a;
    auto mix = [a](int d, int s) { return uint8_t((s * a + d * (255 - a) + 127) / 255); };
    return {mix(dst.r, src.r), mix(dst.g, src.g), mix(dst.b, src.b), 255};
}

}  // namespace

Image makeContactSheet(const std::vector<ContactEntry>& entries,
                       const std::vector<std::string>& missing, int zoom) {
    constexpr int kSheetWidth = 1600, kGap = 12;
    struct Placed {
        const ContactEntry* entry;
        int zoom, x, y, w, h;
    };
    std::vector<Placed> placed;
    int x = kGap, y = kGap, rowH = 0;
    for (const auto& e : entries) {
        int z = zoom > 0 ? zoom : (std::max(e.image.width, e.image.height) <= 128 ? 2 : 1);
        // A cell is as wide as the larger of picture and label: a 64 px picture at zoom 2 with a
        // 10-letter name takes max(128, 80) = 128.
        int w = std::max(e.image.width * z, int(e.name.size()) * kCharW);
        int h = e.image.height * z + 4 + kLabelH;
        // The second condition keeps an entry that is too wide for a row from opening another one
        // when it already stands at the start.
        if (x + w + kGap > kSheetWidth && x > kGap) {
            x = kGap;
            y += rowH + kGap;
            rowH = 0;
        }
        // The pointer refers into `entries`, which outlives `placed`.
        placed.push_back({&e, z, x, y, w, h});
        x += w + kGap;
        rowH = std::max(rowH, h);
    }
    int missingY = y + rowH + 2 * kGap;
    size_t longest = 0;
    for (const auto& m : missing) {
        longest = std::max(longest, m.size());
    }
    // Two extra characters keep neighbouring columns apart and the width above zero for the
    // division below.
    const int columnWidth = int(longest + 2) * kCharW;
    int perLine = std::max(1, (kSheetWidth - 2 * kGap) / columnWidth);
    // One heading line plus the names rounded up to full lines. With a longest name of 20, columns
    // are 176 px and 8 fit in 1576 px, so 20 names need 1 + 27 / 8 = 4 lines.
    int missingLines = missing.empty() ? 0 : 1 + (int(missing.size()) + perLine - 1) / perLine;
    Image sheet(kSheetWidth, missingY + missingLines * (kLabelH + 4) + kGap, {58, 54, 66, 255});

    for (const auto& p : placed) {
        const Image& img = p.entry->image;
        for (int py = 0; py < img.height * p.zoom; ++py) {
            for (int px = 0; px < img.width * p.zoom; ++px) {
                // A checkerboard of 8-px squares shows what is transparent.
                bool light = ((px / 8) + (py / 8)) % 2 == 0;
                Rgba back = light ? Rgba{176, 184, 196, 255} : Rgba{150, 158, 172, 255};
                // Dividing by the zoom repeats each source pixel without smoothing. The
                // checkerboard counts sheet pixels, so its squares keep their size at any zoom.
                sheet.at(p.x + px, p.y + py) = over(back, img.at(px / p.zoom, py / p.zoom));
            }
        }
        drawText(sheet, p.x, p.y + img.height * p.zoom + 4, p.entry->name, {240, 236, 244, 255});
    }
    if (!missing.empty()) {
        drawText(sheet, kGap, missingY,
                 "MISSING (" + std::to_string(missing.size()) + "):", {255, 110, 110, 255});
        for (size_t i = 0; i < missing.size(); ++i) {
            int line = 1 + int(i) / perLine, col = int(i) % perLine;
            drawText(sheet, kGap + col * columnWidth, missingY + line * (kLabelH + 4), missing[i],
                     {255, 110, 110, 255});
        }
    }
    return sheet;
}

}  // namespace sprites
