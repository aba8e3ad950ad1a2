/*
 * Reads text-art pictures and turns them into finished grids of palette characters. loadPictures
 * parses each .spr file into Blocks first and only then resolves them, so a block may build on one
 * that stands later or in another file. The Resolver composes a block on demand, pulling in its
 * base and stamps recursively, and keeps the result in the block's own Picture. Palette decides
 * which characters parsing accepts and gives their colours at rendering. A mistake throws
 * SourceError and ends the whole load.
 */
#include "Sources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace sprites {

namespace fs = std::filesystem;

namespace {

bool isTransparent(char c) {
    return c == '.' || c == '_';
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) {
        out.push_back(w);
    }
    return out;
}

// Takes the whole text or nothing: for "12px" stoi stops after 2 of 4 characters, so the length
// check rejects it. When stoi throws, used = 0 fails the same check, since words() never yields an
// empty string.
int parseInt(const std::string& text, const std::string& where, int lo, int hi) {
    size_t used = 0;
    int v = 0;
    try {
        v = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || v < lo || v > hi) {
        throw SourceError(where + ": expected a number from " + std::to_string(lo) + " to " +
                          std::to_string(hi) + ", got '" + text + "'");
    }
    return v;
}

std::vector<std::string> readLines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw SourceError(file.string() + ": cannot read");
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // In a file with CRLF line ends a pixel row would otherwise end in '\r' instead of '|',
        // and parseFile would reject it.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// A block as written, before its base is resolved.
struct Block {
    Picture picture;
    bool sheetKeyword = false;
    // Tells a written "scale 1" from no scale line, because only the latter takes over the base's
    // scale.
    bool scaleGiven = false;
    std::string base;
    bool flipX = false, flipY = false;
    int shiftX = 0, shiftY = 0;
    char outline = 0;
    std::string recolourFrom, recolourTo;
    bool fill = false;
    char fillColour = 0;
    int fillW = 0, fillH = 0;
    struct Stamp {
        std::string name;
        int x = 0, y = 0;
        bool flipX = false, flipY = false;
    };
    std::vector<Stamp> stamps;
    std::vector<std::string> rows;
    std::set<std::string> seenKeywords;
};

// "flipx", "flipy" and "shift DX DY" after a picture name (base and stamp lines).
void transformOptions(const std::vector<std::string>& w, size_t from, const std::string& where,
                      bool& flipX, bool& flipY, int* shiftX, int* shiftY) {
    // A repeated flip stays one flip, and a repeated shift replaces the earlier one. Stamp lines
    // pass null for the shift, so "shift" is an unknown option there.
    for (size_t i = from; i < w.size(); ++i) {
        if (w[i] == "flipx") {
            flipX = true;
        } else if (w[i] == "flipy") {
            flipY = true;
        } else if (shiftX != nullptr && w[i] == "shift" && i + 2 < w.size()) {
            *shiftX = parseInt(w[i + 1], where, -4096, 4096);
            *shiftY = parseInt(w[i + 2], where, -4096, 4096);
            i += 2;
        } else {
            throw SourceError(where + ": unknown option '" + w[i] + "'");
        }
    }
}

void keyword(Block& b, const std::vector<std::string>& w, const std::string& where,
             const Palette& palette) {
    const std::string& k = w[0];
    // "loose" and "stamp" add to a list and may repeat; the other keywords set a single value, so
    // a second one is an error instead of silently replacing the first.
    if (k != "loose" && k != "stamp" && !b.seenKeywords.insert(k).second) {
        throw SourceError(where + ": '" + k + "' given twice");
    }
    auto colour = [&](const std::string& text) {
        if (text.size() != 1 || !palette.has(text[0])) {
            throw SourceError(where + ": '" + text + "' is not a palette colour");
        }
        return text[0];
    };
    if (k == "sheet" && w.size() == 1) {
        b.sheetKeyword = true;
    } else if (k == "helper" && w.size() == 1) {
        b.picture.helper = true;
    } else if (k == "loose" && w.size() == 2) {
        const std::string& p = w[1];
        // The shortest path that passes has 9 characters, such as "res/a.png". The fixed prefix
        // matters to run() in main.cpp, which cuts off the first 4 characters and puts the rest
        // under its output folder.
        if (p.rfind("res/", 0) != 0 || p.find("..") != std::string::npos || p.size() < 9 ||
            p.substr(p.size() - 4) != ".png") {
            throw SourceError(where + ": a loose path is res/....png, got '" + p + "'");
        }
        b.picture.loosePaths.push_back(p);
    } else if (k == "scale" && w.size() == 2) {
        b.picture.scale = parseInt(w[1], where, 1, 16);
        b.scaleGiven = true;
    } else if (k == "recolor" && w.size() == 3 && w[1].size() == w[2].size()) {
        for (char c : w[1] + w[2]) {
            colour(std::string(1, c));
        }
        b.recolourFrom = w[1];
        b.recolourTo = w[2];
    } else if (k == "outline" && w.size() == 2) {
        b.outline = colour(w[1]);
    } else if (k == "fill" && w.size() == 4) {
        b.fill = true;
        b.fillW = parseInt(w[1], where, 1, 4096);
        b.fillH = parseInt(w[2], where, 1, 4096);
        b.fillColour = colour(w[3]);
    } else if (k == "base" && w.size() >= 2) {
        b.base = w[1];
        transformOptions(w, 2, where, b.flipX, b.flipY, &b.shiftX, &b.shiftY);
    } else if (k == "stamp" && w.size() >= 4) {
        Block::Stamp st;
        st.name = w[1];
        st.x = parseInt(w[2], where, -4096, 4096);
        st.y = parseInt(w[3], where, -4096, 4096);
        transformOptions(w, 4, where, st.flipX, st.flipY, nullptr, nullptr);
        b.stamps.push_back(st);
    } else {
        throw SourceError(where + ": unknown or malformed keyword line");
    }
}

// Appends the blocks of one file. Only a '|' in the first column makes a pixel row; blank lines
// and '#' lines are skipped, even between rows. The palette check means that the Resolver meets
// only known characters.
void parseFile(const fs::path& file, const Palette& palette, std::vector<Block>& blocks) {
    auto lines = readLines(file);
    Block* current = nullptr;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        std::string where = file.string() + ":" + std::to_string(i + 1);
        if (!line.empty() && line[0] == '|') {
            if (current == nullptr) {
                throw SourceError(where + ": pixel row outside a block");
            }
            if (line.size() < 2 || line.back() != '|') {
                throw SourceError(where + ": a pixel row ends with '|'");
            }
            // "|a.b|" gives the 3-cell row "a.b". A bare "||" gives an empty row, which compose()
            // refuses later.
            std::string row = line.substr(1, line.size() - 2);
            for (char c : row) {
                if (!palette.has(c)) {
                    throw SourceError(where + ": '" + std::string(1, c) +
                                      "' is not a palette colour");
                }
            }
            if (!current->rows.empty() && row.size() != current->rows[0].size()) {
                throw SourceError(where + ": row is " + std::to_string(row.size()) +
                                  " wide, the block's first row " +
                                  std::to_string(current->rows[0].size()));
            }
            current->rows.push_back(row);
            continue;
        }
        auto w = words(line);
        if (w.empty() || w[0][0] == '#') {
            continue;
        }
        if (w[0] == "=") {
            if (w.size() != 2) {
                throw SourceError(where + ": a block starts with '= NAME'");
            }
            // Adding a block can move the vector's storage, so current is taken afresh after each
            // one and no older pointer is used.
            blocks.emplace_back();
            current = &blocks.back();
            current->picture.name = w[1];
            current->picture.where = where;
            continue;
        }
        if (current == nullptr) {
            throw SourceError(where + ": keyword outside a block");
        }
        if (!current->rows.empty()) {
            throw SourceError(where + ": keywords come before the pixel rows");
        }
        keyword(*current, w, where, palette);
    }
}

// Composes blocks in whatever order their bases and stamps demand, each one once. It works on the
// caller's vector and hands out references into it, so that vector must outlive the resolver and
// must not grow meanwhile.
class Resolver {
public:
    Resolver(std::vector<Block>& blocks) : _blocks(blocks) {
        for (size_t i = 0; i < blocks.size(); ++i) {
            if (!_index.emplace(blocks[i].picture.name, i).second) {
                throw SourceError(blocks[i].picture.where + ": '" + blocks[i].picture.name +
                                  "' is already defined at " +
                                  blocks[_index[blocks[i].picture.name]].picture.where);
            }
        }
        _state.assign(blocks.size(), 0);
    }

    const Picture& resolve(size_t i) {
        Block& b = _blocks[i];
        if (_state[i] == 2) {
            return b.picture;
        }
        // A block that is still being composed is met again when its bases or stamps lead back to
        // it, as with A based on B and B stamping A. Without this check the recursion would not
        // end.
        if (_state[i] == 1) {
            throw SourceError(b.picture.where + ": '" + b.picture.name + "' is its own base");
        }
        _state[i] = 1;
        compose(b);
        _state[i] = 2;
        return b.picture;
    }

private:
    // The order of steps matters: pixels from a fill, a base or the rows, then stamps,
    // recolouring, outline, and last the clean-up of '_'. So stamps are recoloured and outlined
    // with the rest, while the outline keeps the colour written in the source. The rows branch
    // appends to p.cells, which relies on this running once per block.
    void compose(Block& b) {
        Picture& p = b.picture;
        const std::string& where = p.where;
        int sources = int(b.fill) + int(!b.base.empty());
        if (sources > 1) {
            throw SourceError(where + ": 'fill' and 'base' exclude each other");
        }
        if (b.fill && !b.rows.empty()) {
            throw SourceError(where + ": 'fill' takes no pixel rows");
        }
        if (sources == 0 && b.rows.empty()) {
            throw SourceError(where + ": '" + p.name + "' has no pixels");
        }
        // A fill with '.' is allowed and gives a clear canvas for stamps.
        if (b.fill) {
            p.width = b.fillW;
            p.height = b.fillH;
            p.cells.assign(size_t(p.width) * size_t(p.height), b.fillColour);
        } else if (!b.base.empty()) {
            auto found = _index.find(b.base);
            if (found == _index.end()) {
                throw SourceError(where + ": unknown base '" + b.base + "'");
            }
            const Picture& base = resolve(found->second);
            p.width = base.width;
            p.height = base.height;
            p.cells.assign(base.cells.size(), '.');
            if (!b.scaleGiven) {
                p.scale = base.scale;
            }
            for (int y = 0; y < p.height; ++y) {
                for (int x = 0; x < p.width; ++x) {
                    // Mirror first, then shift: the shift is in the result's directions.
                    int ux = x - b.shiftX, uy = y - b.shiftY;
                    // For a base 8 wide with flipx and "shift 2 0", result cell 2 has ux 0 and
                    // reads base cell 7, while cell 0 has ux -2, would read cell 9 and stays '.'.
                    int sx = b.flipX ? p.width - 1 - ux : ux;
                    int sy = b.flipY ? p.height - 1 - uy : uy;
                    if (sx >= 0 && sy >= 0 && sx < p.width && sy < p.height) {
                        p.cells[size_t(y * p.width + x)] = base.cells[size_t(sy * p.width + sx)];
                    }
                }
            }
            if (!b.rows.empty()) {
                if (int(b.rows.size()) != p.height || int(b.rows[0].size()) != p.width) {
                    throw SourceError(where + ": overlay is " + std::to_string(b.rows[0].size()) +
                                      "x" + std::to_string(b.rows.size()) + ", base '" + b.base +
                                      "' is " + std::to_string(p.width) + "x" +
                                      std::to_string(p.height));
                }
                for (int y = 0; y < p.height; ++y) {
                    for (int x = 0; x < p.width; ++x) {
                        char c = b.rows[size_t(y)][size_t(x)];
                        // '.' lets the base show through; '_' is copied like a colour and so wipes
                        // the base cell.
                        if (c != '.') {
                            p.cells[size_t(y * p.width + x)] = c;
                        }
                    }
                }
            }
        } else {
            p.width = int(b.rows[0].size());
            p.height = int(b.rows.size());
            if (p.width == 0) {
                throw SourceError(where + ": '" + p.name + "' has empty rows");
            }
            for (const auto& row : b.rows) {
                p.cells += row;
            }
        }
        // Stamps go on in the order written, so a later one covers an earlier one. A stamp's scale
        // is ignored: one stamp cell fills one cell here.
        for (const auto& st : b.stamps) {
            auto found = _index.find(st.name);
            if (found == _index.end()) {
                throw SourceError(where + ": unknown stamp '" + st.name + "'");
            }
            const Picture& src = resolve(found->second);
            for (int sy = 0; sy < src.height; ++sy) {
                for (int sx = 0; sx < src.width; ++sx) {
                    char c = src.cells[size_t(sy * src.width + sx)];
                    // A flipped stamp covers the same area: 4 wide at x 10 with flipx, its cell 0
                    // lands on 13 and its cell 3 on 10. Whatever falls outside the picture is cut
                    // off.
                    int x = st.x + (st.flipX ? src.width - 1 - sx : sx);
                    int y = st.y + (st.flipY ? src.height - 1 - sy : sy);
                    if (!isTransparent(c) && x >= 0 && y >= 0 && x < p.width && y < p.height) {
                        p.cells[size_t(y * p.width + x)] = c;
                    }
                }
            }
        }
        // Each cell is looked up once, so "ab" to "ba" swaps two colours: an 'a' becomes 'b' and
        // is not turned back. For a character listed twice, the first pair counts.
        for (char& c : p.cells) {
            if (auto at = b.recolourFrom.find(c); at != std::string::npos) {
                c = b.recolourTo[at];
            }
        }
        if (b.outline != 0) {
            // The outline goes into a copy while p.cells is read, so fresh outline cells don't
            // count as neighbours and the line stays one cell thick.
            std::string out = p.cells;
            for (int y = 0; y < p.height; ++y) {
                for (int x = 0; x < p.width; ++x) {
                    if (!isTransparent(p.cells[size_t(y * p.width + x)])) {
                        continue;
                    }
                    bool touches = false;
                    for (int dy = -1; dy <= 1 && !touches; ++dy) {
                        for (int dx = -1; dx <= 1 && !touches; ++dx) {
                            int nx = x + dx, ny = y + dy;
                            // Diagonal neighbours count as well, so corners are outlined. The
                            // picture does not grow: a shape at its edge gets no outline beyond
                            // that edge.
                            touches = nx >= 0 && ny >= 0 && nx < p.width && ny < p.height &&
                                      !isTransparent(p.cells[size_t(ny * p.width + nx)]);
                        }
                    }
                    if (touches) {
                        out[size_t(y * p.width + x)] = b.outline;
                    }
                }
            }
            p.cells = out;
        }
        // '_' only means "erase" while composing; afterwards both are plain transparency.
        std::replace(p.cells.begin(), p.cells.end(), '_', '.');
        // A picture with loose paths goes into the sheet only when it also says "sheet"; one with
        // neither goes there by default.
        p.inSheet = !p.helper && (b.sheetKeyword || p.loosePaths.empty());
        if (p.helper && (b.sheetKeyword || !p.loosePaths.empty())) {
            throw SourceError(where + ": a helper has no output");
        }
    }

    std::vector<Block>& _blocks;
    std::map<std::string, size_t> _index;
    std::vector<int> _state;  // 0 not started, 1 composing, 2 done
};

}  // namespace

// An entry is one character, its colour and a name, which is ignored. For example "a ff8000
// orange" sets 'a' to 255, 128, 0 with alpha 255, since six digits mean opaque.
Palette Palette::load(const fs::path& file) {
    Palette palette;
    auto lines = readLines(file);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string where = file.string() + ":" + std::to_string(i + 1);
        auto w = words(lines[i]);
        if (w.empty() || w[0][0] == '#') {
            continue;
        }
        if (w.size() < 2 || w[0].size() != 1) {
            throw SourceError(where + ": expected 'CHAR RRGGBB[AA] name'");
        }
        char c = w[0][0];
        const std::string& hex = w[1];
        // Keeping to printable ASCII also keeps the index inside the 128 entries. A byte above 127
        // fails whether char is signed (then it is negative) or unsigned.
        if (c <= ' ' || c >= 127 || c == '.' || c == '_' || c == '|' || c == '#') {
            throw SourceError(where + ": '" + w[0] + "' cannot be a colour");
        }
        if ((hex.size() != 6 && hex.size() != 8) ||
            hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            throw SourceError(where + ": colour is RRGGBB or RRGGBBAA");
        }
        if (palette._colours[size_t(c)]) {
            throw SourceError(where + ": '" + w[0] + "' is defined twice");
        }
        auto byte = [&](size_t at) { return uint8_t(std::stoi(hex.substr(at, 2), nullptr, 16)); };
        palette._colours[size_t(c)] =
            Rgba{byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : uint8_t(255)};
    }
    return palette;
}

bool Palette::has(char c) const {
    // The range test must come before the look-up, because a negative char turned into size_t
    // would index far outside the array.
    return isTransparent(c) || (c > ' ' && c < 127 && _colours[size_t(c)].has_value());
}

Rgba Palette::colour(char c) const {
    if (isTransparent(c) || c <= ' ' || c >= 127 || !_colours[size_t(c)]) {
        return {};
    }
    return *_colours[size_t(c)];
}

Image Picture::render(const Palette& palette) const {
    Image image(width * scale, height * scale);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Integer division repeats each cell scale times both ways: at scale 3, pixels 6 to 8
            // all read cell 2.
            image.at(x, y) = palette.colour(cells[size_t((y / scale) * width + x / scale)]);
        }
    }
    return image;
}

std::vector<Picture> loadPictures(const fs::path& folder, const Palette& palette) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".spr") {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order; sorting makes the order of pictures, and which of
    // two clashing blocks gets reported, the same on every run.
    std::sort(files.begin(), files.end());
    std::vector<Block> blocks;
    for (const auto& file : files) {
        parseFile(file, palette, blocks);
    }
    Resolver resolver(blocks);
    std::vector<Picture> pictures;
    for (size_t i = 0; i < blocks.size(); ++i) {
        pictures.push_back(resolver.resolve(i));
    }
    return pictures;
}

}  // namespace sprites
