/*
 * Checks the #include directives of a source tree against a table of what each folder, file or
 * file stem may include, and returns the breaches as printable lines. run() parses the table into
 * rows, gathers the source files those rows cover, hands each to checkFile() with its most
 * specific row, then sorts and formats the faults. checkFile() works on text whose comments have
 * been blanked, so a commented-out include does not count. Row choice and permission both rest on
 * holds(), where the longest matching path wins. Rows and fault lists are locals of run(), passed
 * down by reference.
 */
#include "ZULayeringCheck.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSdl = "<SDL>";
// Lifts a row's limits on project files but not the one on SDL, which has its own flag.
constexpr std::string_view kAnyFile = "*";

struct Entry {
    std::string path;  // folder, file or folder/FileStem, from the root
    // False for a target written with a leading '!', which cuts an exception out of a wider entry.
    bool allowed = true;
};

struct Row {
    std::string source;
    std::vector<Entry> entries;
    bool sdl = false;
    bool anyFile = false;
};

struct Fault {
    // A table fault puts "table line N" here instead of a path and leaves line at 0.
    std::string file;
    int line = 0;
    std::string text;
};

bool isSourceFile(const fs::path& path) {
    static const std::set<std::string> kExtensions = {".h",   ".hh", ".hpp", ".hxx", ".inl",
                                                      ".ipp", ".c",  ".cc",  ".cpp", ".cxx"};
    return kExtensions.count(path.extension().string()) != 0;
}

// A dot starts an extension only after the last slash: "app/A.h" gives "app/A", while "a.b/file"
// comes back whole.
std::string_view withoutExtension(std::string_view path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return path;
    }
    return path.substr(0, dot);
}

// Whether `prefix` is `path`, a folder holding it, or its name without the extension: a whole
// component at a time, so "app" holds "app/A.h" but not "application/A.h".
bool holds(std::string_view prefix, std::string_view path) {
    const auto under = [&](std::string_view p) {
        // substr() clamps when p is the shorter, so a match means p is at least as long as prefix,
        // and the size test ahead of the index keeps p[prefix.size()] in range.
        return p.substr(0, prefix.size()) == prefix &&
               (p.size() == prefix.size() || p[prefix.size()] == '/');
    };
    return under(path) || withoutExtension(path) == prefix;
}

// A table path names a folder, a file, or the stem of one or more files.
bool namesSomething(const fs::path& root, const std::string& path) {
    std::error_code error;
    if (fs::exists(root / path, error)) {
        return true;
    }
    // Reached when nothing has this exact name: "app/ZUGlobalData" still counts if app holds a
    // regular file such as ZUGlobalData.h.
    const fs::path parent = (root / path).parent_path();
    if (!fs::is_directory(parent, error)) {
        return false;
    }
    const std::string stem = fs::path(path).filename().string();
    for (const fs::directory_entry& file : fs::directory_iterator(parent, error)) {
        if (file.is_regular_file() && file.path().stem().string() == stem) {
            return true;
        }
    }
    return false;
}

// Accepts a relative path in its plainest spelling, without backslashes, outer slashes or empty,
// "." or ".." parts. holds() compares text, so "ui/../engine/X.h" would otherwise pass as a file
// of ui.
bool plainPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/' ||
        path.find('\\') != std::string_view::npos) {
        return false;
    }
    std::string_view rest = path;
    while (true) {
        const size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        rest.remove_prefix(slash + 1);
    }
}

// Builds one row per line of the form "source: target target". A faulty row is reported and
// dropped whole; a faulty target is reported and left out while the rest of its row stands.
std::vector<Row> parseTable(const fs::path& root, std::string_view table,
                            std::vector<Fault>& faults) {
    std::vector<Row> rows;
    std::istringstream lines{std::string(table)};
    std::string text;
    for (int number = 1; std::getline(lines, text); ++number) {
        const auto fault = [&](const std::string& what) {
            faults.push_back({"table line " + std::to_string(number), 0, what});
        };
        text = text.substr(0, text.find('#'));
        if (text.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        const size_t colon = text.find(':');
        if (colon == std::string::npos) {
            fault("a row is FOLDER: WHAT IT MAY INCLUDE");
            continue;
        }
        Row row;
        std::istringstream source(text.substr(0, colon));
        std::string extra;
        // The first read must succeed and the second fail, so exactly one word stands before the
        // colon.
        if (!(source >> row.source) || (source >> extra) || !plainPath(row.source) ||
            !namesSomething(root, row.source)) {
            fault("\"" + text.substr(0, colon) + "\" names no folder or file of the tree");
            continue;
        }
        if (std::any_of(rows.begin(), rows.end(),
                        [&](const Row& other) { return other.source == row.source; })) {
            fault(row.source + " has a row already");
            continue;
        }
        // The row's own path goes in first, so its files may include one another unless a longer
        // '!' entry bars the target.
        row.entries.push_back({row.source, true});
        std::istringstream targets(text.substr(colon + 1));
        for (std::string target; targets >> target;) {
            if (target == kSdl) {
                row.sdl = true;
                continue;
            }
            if (target == kAnyFile) {
                row.anyFile = true;
                continue;
            }
            Entry entry{target, true};
            if (target.front() == '!') {
                entry = {target.substr(1), false};
            }
            if (!plainPath(entry.path) || !namesSomething(root, entry.path)) {
                fault(row.source + " lists \"" + target + "\", which names nothing in the tree");
                continue;
            }
            row.entries.push_back(entry);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Picks the longest source that holds the file, so a row for app/ZUGlobalData replaces the one for
// app instead of adding to it. Returns null when no row holds the file. The pointer is into rows,
// which must stay unchanged while it is used.
const Row* rowFor(const std::vector<Row>& rows, std::string_view file) {
    const Row* best = nullptr;
    for (const Row& row : rows) {
        if (holds(row.source, file) && (!best || row.source.size() > best->source.size())) {
            best = &row;
        }
    }
    return best;
}

// The longest entry holding the path decides, whatever the order in the table: with "scenes" and
// "!scenes/world", scenes/world/ZUWorld.h matches both and the 12-character entry refuses it. A
// path that no entry holds is refused, and "*" overrides even '!' entries.
bool mayInclude(const Row& row, std::string_view path) {
    if (row.anyFile) {
        return true;
    }
    const Entry* best = nullptr;
    for (const Entry& entry : row.entries) {
        if (holds(entry.path, path) && (!best || entry.path.size() > best->path.size())) {
            best = &entry;
        }
    }
    return best && best->allowed;
}

// The text as the compiler sees it for our purposes, line by line: `code` has comments
// blanked, `bare` also the insides of string and character literals.
struct Lexed {
    // Keeps literals, because the operand of #include "x.h" has the form of one.
    std::string code;
    std::string bare;
};

// Consumes one comment, literal, number or other character per turn. Blanked characters become
// spaces and newlines stay, so both copies keep the length and line numbers of the source.
Lexed lex(const std::string& text) {
    Lexed out{text, text};
    const size_t n = text.size();
    const auto blank = [&](size_t i, bool inCode) {
        if (text[i] != '\n') {
            out.bare[i] = ' ';
            if (inCode) {
                out.code[i] = ' ';
            }
        }
    };
    const auto identifierChar = [&](size_t i) {
        return std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_';
    };
    size_t i = 0;
    while (i < n) {
        const char c = text[i];
        const char next = i + 1 < n ? text[i + 1] : '\0';
        if (c == '/' && next == '/') {
            while (i < n && text[i] != '\n') {
                // A backslash right before the newline carries the comment on to the next line, so
                // both are stepped over and the blanking continues there.
                if (text[i] == '\\' && i + 1 < n && text[i + 1] == '\n') {
                    blank(i++, true);
                }
                blank(i++, true);
            }
        } else if (c == '/' && next == '*') {
            const size_t end = text.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? n : end + 2;
            for (; i < stop; ++i) {
                blank(i, true);
            }
        } else if (c == '"' && i > 0 && text[i - 1] == 'R') {
            // A raw string ends at its own delimiter, not at the next quote: for R"x(a"b)x" the
            // value of close is )x" and the quote after a is plain text.
            const size_t open = text.find('(', i);
            const std::string close =
                ")" + text.substr(i + 1, open == std::string::npos ? 0 : open - i - 1) + "\"";
            const size_t end =
                open == std::string::npos ? std::string::npos : text.find(close, open);
            const size_t stop = end == std::string::npos ? n : end + close.size();
            for (++i; i + 1 < stop; ++i) {
                blank(i, false);
            }
            i = stop;
        } else if (c == '"' || c == '\'') {
            // Stopping at the newline confines a stray quote, such as the apostrophe in "#error
            // don't", to its own line.
            for (++i; i < n && text[i] != c && text[i] != '\n'; ++i) {
                if (text[i] == '\\' && i + 1 < n) {
                    blank(i++, false);
                }
                blank(i, false);
            }
            ++i;
        } else if (std::isdigit(static_cast<unsigned char>(c)) &&
                   (i == 0 || !identifierChar(i - 1))) {
            // A number, whose digit separators (1'000) are no character literal.
            while (i < n && (identifierChar(i) || text[i] == '.' ||
                             (text[i] == '\'' && i + 1 < n && identifierChar(i + 1)))) {
                // The condition's look at the preceding character keeps the 8 of u8'x' from
                // starting a number, which would swallow the opening quote.
                ++i;
            }
        } else {
            ++i;
        }
    }
    return out;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The operand of an #include or #include_next directive on this line, or nullopt for no such
// directive; an empty string for an operand that is neither "..." nor <...>.
std::optional<std::string> includeOperand(const std::string& line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') {
        return std::nullopt;
    }
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos) {
        return std::nullopt;
    }
    size_t end = i;
    while (end < line.size() &&
           (std::isalpha(static_cast<unsigned char>(line[end])) || line[end] == '_')) {
        ++end;
    }
    const std::string directive = line.substr(i, end - i);
    if (directive != "include" && directive != "include_next") {
        return std::nullopt;
    }
    i = line.find_first_not_of(" \t", end);
    if (i == std::string::npos) {
        return std::string();
    }
    const char close = line[i] == '"' ? '"' : line[i] == '<' ? '>' : '\0';
    const size_t last = close ? line.find(close, i + 1) : std::string::npos;
    // With no closing mark, a macro such as HERO_CONFIG comes back as written, less trailing
    // blanks, so that checkFile() can name it in its fault.
    if (last == std::string::npos) {
        return std::string(line.substr(i, line.find_last_not_of(" \t\r") + 1 - i));
    }
    return line.substr(i, last + 1 - i);
}

void checkFile(const fs::path& root, const std::string& file, const Row& row,
               std::vector<Fault>& faults) {
    std::ifstream in(root / file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const Lexed lexed = lex(text);
    // Both copies have the same newlines, so one index means the same source line in each.
    const std::vector<std::string> code = splitLines(lexed.code);
    const std::vector<std::string> bare = splitLines(lexed.bare);
    for (size_t index = 0; index < code.size(); ++index) {
        const int line = static_cast<int>(index) + 1;
        const auto fault = [&](const std::string& what) { faults.push_back({file, line, what}); };
        if (bare[index].find("__has_include") != std::string::npos) {
            fault("uses __has_include; include only files that exist, and always");
        }
        const std::optional<std::string> operand = includeOperand(code[index]);
        if (!operand) {
            continue;
        }
        if (operand->size() < 3 || (operand->front() != '"' && operand->front() != '<')) {
            fault("includes " + (operand->empty() ? std::string("nothing") : *operand) +
                  ", which names no file this check can follow");
            continue;
        }
        const std::string path = operand->substr(1, operand->size() - 2);
        const std::string disallowed =
            "includes " + *operand + ", which " + row.source + " may not include";
        std::error_code error;
        // Looked up from the root alone: "Box.h" beside the including file is no project file
        // unless the root has one too.
        const bool projectFile = plainPath(path) && fs::is_regular_file(root / path, error);
        if (operand->front() == '<') {
            if (path.rfind("SDL", 0) == 0) {
                if (!row.sdl) {
                    fault(disallowed);
                }
            } else if (projectFile && !mayInclude(row, path)) {
                fault(disallowed);  // a project file spelled as a system header
            }
            // Other angle-bracket headers, such as <vector>, pass when no file of that path lies
            // under the root.
            continue;
        }
        if (!projectFile) {
            fault("includes " + *operand + ", which does not exist (paths are from the repo root)");
        } else if (!mayInclude(row, path)) {
            fault(disallowed);
        }
    }
}

}  // namespace

std::vector<std::string> ZULayeringCheck::run(const fs::path& root, std::string_view table) {
    std::vector<Fault> tableFaults;
    const std::vector<Row> rows = parseTable(root, table, tableFaults);

    std::set<std::string> files;
    for (const Row& row : rows) {
        std::error_code error;
        const fs::path start = root / row.source;
        // A row for a file or a stem has no folder of its own, so its parent is walked and holds()
        // picks out the files that belong to it.
        const fs::path folder = fs::is_directory(start, error) ? start : start.parent_path();
        for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            if (it->is_regular_file() && isSourceFile(it->path())) {
                const std::string file = it->path().lexically_relative(root).generic_string();
                if (holds(row.source, file)) {
                    // Rows may overlap: app/ZUGlobalData.h turns up for app and for
                    // app/ZUGlobalData, and the set makes sure it is checked once.
                    files.insert(file);
                }
            }
        }
    }

    std::vector<Fault> faults;
    for (const std::string& file : files) {
        // rowFor() cannot return null here, since a file enters the set only when some row holds
        // it.
        checkFile(root, file, *rowFor(rows, file), faults);
    }
    // Stable, so two faults on one line stay in the order checkFile() found them.
    std::stable_sort(faults.begin(), faults.end(), [](const Fault& a, const Fault& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });

    std::vector<std::string> lines;
    for (const std::vector<Fault>* list : {&tableFaults, &faults}) {
        for (const Fault& fault : *list) {
            lines.push_back(fault.file + ":" +
                            (fault.line ? std::to_string(fault.line) + ":" : "") + " " +
                            fault.text);
        }
    }
    return lines;
}
