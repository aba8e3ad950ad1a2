/*
 * Turns the text form of a level into rooms, and rooms into XML for the game. The parser goes line
 * by line: a line is either a map row, stored as it is while a layer is open, or a statement that
 * fills the room being read. Map rows become objects only at the room's "end", when its legend is
 * complete, and links between objects are resolved after that because they name cells where
 * objects start. The first error throws a SourceError naming the place, so a caller gets all rooms
 * or none. The XML writer checks nothing and relies on what the parser let through.
 */
#include "LevelSource.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <sstream>

#include "world/ZUObjectTypeTable.h"

namespace levels {

const std::vector<TypeInfo>& typeTable() {
    // Numbers without a type keep a name, so that a map may still place them.
    static const std::vector<std::string> unused = [] {
        // Type 0 becomes "none" and a gap at 7 would be "unused7". The vector is static and
        // finished before the table is built, so the character pointers taken from it stay valid
        // for the whole run.
        std::vector<std::string> names;
        for (int type = 0; type <= kZUObjectTypeLast; ++type) {
            names.push_back(type == 0 ? "none" : "unused" + std::to_string(type));
        }
        return names;
    }();
    static const std::vector<TypeInfo> table = [] {
        // Row i describes type i, with no gaps. A number that objectTypeInfo does not know gets
        // the default ZUCells as its size.
        std::vector<TypeInfo> rows;
        for (int type = 0; type <= kZUObjectTypeLast; ++type) {
            const ZUObjectTypeInfo* info = objectTypeInfo(type);
            const ZUCells cells = info != nullptr ? info->cells : ZUCells{};
            rows.push_back({type, info != nullptr ? info->sourceName : unused[size_t(type)].c_str(),
                            cells.width, cells.height});
        }
        return rows;
    }();
    return table;
}

// The size can depend on the texture as well as the type, which the single size in a typeTable()
// row can't express; tile() therefore asks here.
void footprint(int type, int textureIndex, int& width, int& height) {
    const ZUCells cells = objectFootprint(type, textureIndex);
    width = cells.width;
    height = cells.height;
}

namespace {

// Width and height are either both 0 or both at least 1, because legendLine sets them together;
// tile() tests only the width.
struct LegendEntry {
    int type = 0;
    int textureIndex = 0;
    int orientation = 0;
    int width = 0;  // 0: the type's own footprint
    int height = 0;
};
using Legend = std::map<char, LegendEntry>;

// Parallel lists: lines[i] is the source line of rows[i], kept so that an error found at the
// room's end can still point at the right row.
struct Layer {
    std::vector<std::string> rows;
    std::vector<int> lines;
};

// Everything gathered between "room" and "end". The legend is the room's own copy, so entries
// added inside the room do not leak into later ones.
struct RoomSource {
    Room room;
    int line = 0;
    std::map<std::string, int> seen;  // header keyword → its line
    Legend legend;
    std::vector<Layer> layers;
    struct Link {
        Cell from, to;
        int line;
    };
    std::vector<Link> links;
};

// Runs of blanks count as one separator, so a blank line gives an empty list, which run() skips.
std::vector<std::string> split(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

// The whole text must be the number: "-3" is accepted, while "12x", "+5", an empty text and a
// value too large for int give nullopt.
std::optional<int> toInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Two members hold the parser's state. _current is set from "room" to "end", and _layer is
// non-null while map rows are being read; run() and statement() decide by them what a line may
// mean.
class Parser {
public:
    Parser(std::string_view text, const std::string& name) : _text(text), _name(name) {}

    std::vector<Room> run() {
        std::istringstream in{std::string(_text)};
        std::string raw;
        while (std::getline(in, raw)) {
            ++_line;
            if (!raw.empty() && raw.back() == '\r') {
                raw.pop_back();
            }
            // Trailing blanks are cut before the line is known to be a map row, so empty cells at
            // a row's right end have to be written as '.' or the row comes out too short.
            while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t')) {
                raw.pop_back();
            }
            // Once a layer is open, only "end", "map" or a line starting with "layer" leaves row
            // reading. Header statements, legends and links must therefore come before the first
            // map of the room. Blank lines and '#' have no special meaning here and are stored as
            // part of the map.
            if (_layer != nullptr && raw != "end" && !raw.starts_with("layer") && raw != "map") {
                _layer->rows.push_back(raw);
                _layer->lines.push_back(_line);
                continue;
            }
            const size_t hash = raw.find('#');
            const std::vector<std::string> words =
                split(hash == std::string::npos ? raw : raw.substr(0, hash));
            if (!words.empty()) {
                statement(words);
            }
        }
        if (_current) {
            fail("room " + std::to_string(_current->room.index) + " has no \"end\"");
        }
        if (_rooms.empty()) {
            fail("no rooms");
        }
        return _rooms;
    }

private:
    [[noreturn]] void fail(const std::string& what, int line = -1) const {
        std::string where = _name;
        if (_current) {
            where += ": room " + std::to_string(_current->room.index);
        }
        where += ": line " + std::to_string(line < 0 ? _line : line);
        throw SourceError(where + ": " + what);
    }

    int number(const std::string& word, const char* what) const {
        std::optional<int> value = toInt(word);
        if (!value) {
            fail(std::string(what) + " \"" + word + "\" is not a whole number");
        }
        return *value;
    }

    // "-" becomes -1, the value for no link. A 0 passes here and is refused in finishRoom, which
    // can name the line of the links.
    int link(const std::string& word) const { return word == "-" ? -1 : number(word, "room link"); }

    // Names are tried first, then any whole number is taken as it is, without a range check. The
    // list of names also supplies the choices shown in the error.
    int named(const std::string& word, const std::vector<std::pair<const char*, int>>& names,
              const char* what) const {
        for (const auto& [name, value] : names) {
            if (word == name) {
                return value;
            }
        }
        if (std::optional<int> value = toInt(word)) {
            return *value;
        }
        std::string choices;
        for (const auto& entry : names) {
            choices += std::string(choices.empty() ? "" : ", ") + entry.first;
        }
        fail(std::string("unknown ") + what + " \"" + word + "\" (use " + choices +
             " or a number)");
    }

    // Returns -1 for an unknown word, so the caller can word the error. Names such as "unused7"
    // match through the table, and a plain number must lie in 0 to kZUObjectTypeLast.
    static int typeNumber(const std::string& word) {
        for (const TypeInfo& info : typeTable()) {
            if (word == info.name) {
                return info.type;
            }
        }
        std::optional<int> value = toInt(word);
        return value && *value >= 0 && *value <= kZUObjectTypeLast ? *value : -1;
    }

    // For example, "legend a 12 3 1 2x4" maps 'a' to type 12 with texture 3, orientation 1 and a
    // block 2 wide and 4 high. '.' can't be used because it marks an empty cell in a map.
    void legendLine(const std::vector<std::string>& words, Legend& legend) const {
        if (words.size() < 3 || words[1].size() != 1 || words[1] == "." || words[1] == "#") {
            fail("legend needs: legend CHAR TYPE [TEXTURE [ORIENTATION]] [WxH]");
        }
        LegendEntry entry;
        entry.type = typeNumber(words[2]);
        if (entry.type < 0) {
            fail("unknown object type \"" + words[2] + "\"");
        }
        int positional = 0;
        for (size_t i = 3; i < words.size(); ++i) {
            // Any word with an 'x' in it is read as the size, so WxH may stand before, between or
            // after the two positional values.
            const size_t x = words[i].find('x');
            if (x != std::string::npos) {
                std::optional<int> w = toInt(std::string_view(words[i]).substr(0, x));
                std::optional<int> h = toInt(std::string_view(words[i]).substr(x + 1));
                if (!w || !h || *w < 1 || *h < 1) {
                    fail("map size \"" + words[i] + "\" is not WxH");
                }
                entry.width = *w;
                entry.height = *h;
            } else if (positional == 0) {
                entry.textureIndex = number(words[i], "texture index");
                ++positional;
            } else if (positional == 1) {
                entry.orientation = number(words[i], "orientation");
                if (entry.orientation < 0 || entry.orientation > 3) {
                    fail("orientation must be 0 to 3");
                }
                ++positional;
            } else {
                fail("too many values after legend " + words[1]);
            }
        }
        // A second line for the same character replaces the first, which lets a room override an
        // entry of the file-wide legend.
        legend[words[1][0]] = entry;
    }

    std::string colour(const std::vector<std::string>& words) const {
        std::string joined;
        for (size_t i = 1; i < words.size(); ++i) {
            joined += (i > 1 ? "," : "") + words[i];
        }
        // Commas and blanks are made equal, so "0.4 0.7 1.0" and "0.4,0.7,1.0" give the same
        // result, which is always written with commas.
        std::replace(joined.begin(), joined.end(), ',', ' ');
        const std::vector<std::string> parts = split(joined);
        if (parts.size() != 3) {
            fail("colour needs three components, e.g. colour 0.4 0.7 1.0");
        }
        std::string out;
        for (const std::string& part : parts) {
            // The game reads exactly three characters per component.
            const bool keep = part == "keep";
            // The only value that may start with 1 is "1.0"; "1.5", "0.45" and ".5" are refused.
            const bool valid =
                part.size() == 3 && part[1] == '.' &&
                ((part[0] == '0' && std::isdigit(uint8_t(part[2]))) || part == "1.0");
            if (!keep && !valid) {
                fail("colour component \"" + part +
                     "\" must be 0.0 to 1.0 with one decimal, or keep");
            }
            // "-.1" is three characters long like the other components, so "keep 0.7 1.0" becomes
            // "-.1,0.7,1.0" and the columns stay in step.
            out += (out.empty() ? "" : ",") + (keep ? std::string("-.1") : part);
        }
        return out;
    }

    void statement(const std::vector<std::string>& words) {
        const std::string& key = words[0];
        if (key == "legend") {
            // Outside a room the entry goes to the shared legend and reaches only rooms that start
            // later, since each room copies that legend at its "room" line.
            legendLine(words, _current ? _current->legend : _legend);
            return;
        }
        if (key == "room") {
            if (_current) {
                fail("room " + std::to_string(_current->room.index) + " has no \"end\"");
            }
            if (words.size() != 2) {
                fail("room needs its index");
            }
            const int index = number(words[1], "room index");
            // The index is the room's position, counted from 0, so room links can use it directly.
            if (index != int(_rooms.size())) {
                fail("room " + words[1] + " must be numbered " + std::to_string(_rooms.size()) +
                     ", its position in the file");
            }
            _current.emplace();
            _current->room.index = index;
            _current->line = _line;
            _current->legend = _legend;
            return;
        }
        if (!_current) {
            fail("\"" + key + "\" outside a room");
        }
        Room& room = _current->room;
        if (key == "end") {
            finishRoom();
            return;
        }
        if (key == "map" || key == "layer") {
            _current->layers.emplace_back();
            // Taken anew for each layer, because emplace_back may move the earlier ones and leave
            // an old pointer dangling.
            _layer = &_current->layers.back();
            return;
        }
        if (key == "link") {
            // link X Y -> X Y
            if (words.size() != 6 || words[3] != "->") {
                fail("link needs: link X Y -> X Y");
            }
            // Only stored for now: the objects at these cells do not exist until finishRoom has
            // tiled the layers.
            _current->links.push_back({{number(words[1], "x"), number(words[2], "y")},
                                       {number(words[4], "x"), number(words[5], "y")},
                                       _line});
            return;
        }
        // Legends, layers and object links were handled above and may repeat. Each keyword from
        // here on may appear once per room, and finishRoom requires all of them.
        if (_current->seen.count(key) != 0) {
            fail("\"" + key + "\" given twice");
        }
        _current->seen[key] = _line;
        const size_t values = words.size() - 1;
        auto need = [&](size_t n, const char* usage) {
            if (values != n) {
                fail(std::string("usage: ") + usage);
            }
        };
        if (key == "start") {
            need(2, "start X Y");
            room.start = {number(words[1], "x"), number(words[2], "y")};
        } else if (key == "form") {
            need(1, "form walk|water|motorbike|copter|boat|waterfalling");
            static const std::vector<std::pair<const char*, const char*>> forms = {
                {"walk", "ZUObjectPlayer"},
                {"water", "ZUObjectPlayerWater"},
                {"motorbike", "ZUObjectPlayerMotorbike"},
                {"copter", "ZUObjectPlayerCopter"},
                {"boat", "ZUObjectPlayerBoat"},
                {"waterfalling", "ZUObjectPlayerWaterFalling"}};
            for (const auto& [name, cls] : forms) {
                if (words[1] == name || words[1] == cls) {
                    room.form = cls;
                }
            }
            // The form is still empty only when neither a short name nor a class name matched.
            if (room.form.empty()) {
                fail("unknown player form \"" + words[1] + "\"");
            }
        } else if (key == "enter") {
            need(1, "enter down|up|right|left");
            room.enterDirection =
                named(words[1], {{"down", 0}, {"up", 1}, {"right", 2}, {"left", 3}}, "direction");
        } else if (key == "entry") {
            need(1, "entry continue|top|start");
            room.positionType =
                named(words[1], {{"continue", 0}, {"top", 1}, {"start", 2}}, "entry position");
        } else if (key == "scroll") {
            need(1, "scroll down|lockdown|left|right (or a number)");
            // Each name stands for one bit. A room that scrolls two ways gives the sum as a
            // number, such as 9 for down (1) and right (8).
            room.scroll = named(words[1], {{"down", 1}, {"lockdown", 2}, {"left", 4}, {"right", 8}},
                                "scroll direction");
        } else if (key == "colour") {
            room.colour = colour(words);
        } else if (key == "links") {
            // The four labels are required in this order, as in "links up - down 3 right - left
            // 2", so the values are always words 2, 4, 6 and 8.
            if (values != 8 || words[1] != "up" || words[3] != "down" || words[5] != "right" ||
                words[7] != "left") {
                fail("usage: links up N down N right N left N (N a room index or -)");
            }
            room.up = link(words[2]);
            room.down = link(words[4]);
            room.right = link(words[6]);
            room.left = link(words[8]);
        } else if (key == "music") {
            need(1, "music FILE.wav");
            // The name goes into the XML as it is and is a file name under res/: plain
            // characters only, so the game can read the XML and the name stays in its folder.
            if (words[1].find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                           "0123456789._- ") != std::string::npos ||
                words[1].find("..") != std::string::npos) {
                fail("a track name is letters, digits, '.', '_' and '-', not \"" + words[1] + "\"");
            }
            room.music = words[1];
        } else if (key == "flipx") {
            need(1, "flipx 0|1");
            room.flipX = number(words[1], "flipx") != 0 ? 1 : 0;
        } else {
            fail("unknown keyword \"" + key + "\"");
        }
    }

    void finishRoom() {
        // Cleared first because it points into _current, which is reset at the end; left set, it
        // would also make run() store the lines after this room as map rows.
        _layer = nullptr;
        RoomSource& source = *_current;
        Room& room = source.room;
        for (const char* key :
             {"start", "form", "enter", "entry", "scroll", "colour", "links", "music", "flipx"}) {
            if (source.seen.count(key) == 0) {
                fail(std::string("missing \"") + key + "\"", source.line);
            }
        }
        for (int linked : {room.up, room.down, room.right, room.left}) {
            if (linked == 0) {
                fail("room 0 can never be linked to; use - for none", source.seen.at("links"));
            }
        }
        // Layers are tiled in file order and independently, so objects of different layers may
        // overlap, and objects of an earlier layer come first in the XML.
        for (const Layer& layer : source.layers) {
            tile(layer, source.legend, room.objects);
        }
        for (const RoomSource::Link& link : source.links) {
            if (link.to == Cell{0, 0}) {
                fail("an object at (0, 0) cannot be a partner", link.line);
            }
            Object* from = nullptr;
            int fromCount = 0;
            int toCount = 0;
            for (Object& object : room.objects) {
                if (object.cell == link.from) {
                    from = from != nullptr ? from : &object;
                    ++fromCount;
                }
                // An object at the link's own start is not counted as its target, so a link from a
                // cell to itself ends in the "no object starts" error.
                toCount += object.cell == link.to && !(object.cell == link.from) ? 1 : 0;
            }
            if (from == nullptr || toCount == 0) {
                const Cell missing = from == nullptr ? link.from : link.to;
                fail("no object starts at (" + std::to_string(missing.x) + ", " +
                         std::to_string(missing.y) + ")",
                     link.line);
            }
            // Objects of different layers may start at one cell; a link there would go to
            // whichever was met first, not necessarily the one meant.
            if (fromCount > 1 || toCount > 1) {
                const Cell shared = fromCount > 1 ? link.from : link.to;
                fail(std::to_string(std::max(fromCount, toCount)) + " objects start at (" +
                         std::to_string(shared.x) + ", " + std::to_string(shared.y) +
                         "); a link must name one",
                     link.line);
            }
            // The link goes one way; a mutual pair needs a second link line. A later link from the
            // same cell replaces this partner.
            from->partner = link.to;
        }
        _rooms.push_back(room);
        _current.reset();
    }

    // Scans row by row and takes the first unclaimed character as the top-left cell of an object,
    // then claims its whole block. With a 2 x 1 type, the row "aaaa" gives objects at x 0 and 2,
    // while "aaa" fails at x 2 because the second block has no cell left. A layer without rows
    // gives no objects.
    void tile(const Layer& layer, const Legend& legend, std::vector<Object>& out) const {
        const size_t width = layer.rows.empty() ? 0 : layer.rows[0].size();
        for (size_t y = 0; y < layer.rows.size(); ++y) {
            if (layer.rows[y].size() != width) {
                fail("map rows must all be " + std::to_string(width) + " wide, this one is " +
                         std::to_string(layer.rows[y].size()),
                     layer.lines[y]);
            }
        }
        std::vector<std::vector<bool>> claimed(layer.rows.size(), std::vector<bool>(width));
        for (size_t y = 0; y < layer.rows.size(); ++y) {
            for (size_t x = 0; x < width; ++x) {
                const char c = layer.rows[y][x];
                if (c == '.' || c == ' ' || claimed[y][x]) {
                    continue;
                }
                auto found = legend.find(c);
                if (found == legend.end()) {
                    fail(std::string("'") + c + "' at (" + std::to_string(x) + ", " +
                             std::to_string(y) + ") is not in the legend",
                         layer.lines[y]);
                }
                const LegendEntry& entry = found->second;
                int w = entry.width, h = entry.height;
                if (w == 0) {
                    footprint(entry.type, entry.textureIndex, w, h);
                }
                for (size_t dy = 0; dy < size_t(h); ++dy) {
                    for (size_t dx = 0; dx < size_t(w); ++dx) {
                        const size_t cx = x + dx, cy = y + dy;
                        // The bounds are tested before the cell is read. A block may neither leave
                        // the map, nor cover another character, nor reuse a cell that an earlier
                        // object has claimed.
                        if (cy >= layer.rows.size() || cx >= width || layer.rows[cy][cx] != c ||
                            claimed[cy][cx]) {
                            fail(std::string("'") + c + "' at (" + std::to_string(x) + ", " +
                                     std::to_string(y) + ") needs a " + std::to_string(w) + " x " +
                                     std::to_string(h) + " block of '" + c + "'",
                                 layer.lines[y]);
                        }
                        claimed[cy][cx] = true;
                    }
                }
                // The cell is the block's top-left corner. The partner {-1, -1} means none, until
                // finishRoom sets one from a link.
                out.push_back({entry.type,
                               {int(x), int(y)},
                               entry.textureIndex,
                               entry.orientation,
                               {-1, -1}});
            }
        }
    }

    // A view, not a copy: the caller's text has to live until run() returns.
    std::string_view _text;
    std::string _name;
    int _line = 0;
    Legend _legend;
    std::optional<RoomSource> _current;
    // Points into _current->layers, or is null when no map is being read.
    Layer* _layer = nullptr;
    std::vector<Room> _rooms;
};

std::string pair(const Cell& cell) {
    // The game's reader skips the character after the comma.
    return "{" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + "}";
}

}  // namespace

std::vector<Room> parseLevel(std::string_view text, const std::string& name) {
    return Parser(text, name).run();
}

// Values go out without XML escaping. That works for parsed rooms because the form comes from a
// fixed list, the colour is checked by component and the track name is limited to plain
// characters; rooms built another way must keep to the same limits. The result is a bare row of
// room elements with no root element around them.
std::string writeXml(const std::vector<Room>& rooms) {
    std::ostringstream out;
    for (const Room& room : rooms) {
        out << "<room index=\"" << room.index << "\">\n"
            << "  <startupPlayerSubblockPosition>" << pair(room.start)
            << "</startupPlayerSubblockPosition>\n"
            << "  <startupPlayerType>" << room.form << "</startupPlayerType>\n"
            << "  <transitionEnterDirection>" << room.enterDirection
            << "</transitionEnterDirection>\n"
            << "  <positionTransitionType>" << room.positionType << "</positionTransitionType>\n"
            << "  <scrollDirection>" << room.scroll << "</scrollDirection>\n"
            << "  <backgroundClearColor>" << room.colour << "</backgroundClearColor>\n"
            << "  <upRoomIndex>" << room.up << "</upRoomIndex>\n"
            << "  <downRoomIndex>" << room.down << "</downRoomIndex>\n"
            << "  <rightRoomIndex>" << room.right << "</rightRoomIndex>\n"
            << "  <leftRoomIndex>" << room.left << "</leftRoomIndex>\n"
            << "  <bgMusicFileName>" << room.music << "</bgMusicFileName>\n"
            << "  <flipX>" << room.flipX << "</flipX>\n";
        for (const Object& object : room.objects) {
            // An object without a partner is written with "{-1, -1}" as its entangled coordinate,
            // so the attribute is always present.
            out << "  <objdesc type=\"" << object.type << "\" subBlockCoord=\"" << pair(object.cell)
                << "\" textureIndex=\"" << object.textureIndex << "\" orientation=\""
                << object.orientation << "\" entangledObjectCoord=\"" << pair(object.partner)
                << "\"/>\n";
        }
        out << "</room>\n";
    }
    return out.str();
}

}  // namespace levels
