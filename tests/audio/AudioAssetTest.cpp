// Checks the synthesized sounds and music in the build's res/ folder: every sound the game
// plays exists and decodes, the music tracks loop without a click, and the tool gives the
// same bytes every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path kRes = BOPWICK_RES_DIR;
const fs::path kAssets = BOPWICK_ASSETS_DIR;
const fs::path kTool = BOPWICK_AUDIO_TOOL;

// Opening at the end makes tellg() give the size to allocate. A file that cannot be opened reads
// as an empty string, which decodeWav refuses and effectRows turns into no rows.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        return {};
    }
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

struct Wav {
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;
};

// Reads a little-endian number of up to four bytes, highest byte first: the bytes 22 56 (hex) give
// 0x5622, which is 22050. The caller must have checked that the bytes lie inside the string.
std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    }
    return v;
}

// A reader of our own: walks the RIFF chunks, so extra chunks or a wrong size show up.
std::string decodeWav(const fs::path& file, Wav& wav) {
    // Returns an empty string on success, otherwise the reason; on failure wav may be partly
    // filled.
    const std::string b = readFile(file);
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        return "not a RIFF/WAVE file";
    }
    // The stored size leaves out the 8 bytes of the RIFF tag and the size itself: a 44-byte file
    // stores 36.
    if (le(b, 4, 4) != b.size() - 8) {
        return "RIFF size does not match the file size";
    }
    bool haveFormat = false;
    bool haveData = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const std::size_t size = le(b, at + 4, 4);
        const std::size_t body = at + 8;
        // Must come before the body is read, since le() does no bounds check of its own.
        if (body + size > b.size()) {
            return "chunk \"" + id + "\" runs past the end";
        }
        // The last field read ends at byte 16 of the chunk, so a shorter one is passed over and a
        // later data chunk is then refused.
        if (id == "fmt " && size >= 16) {
            wav.format = static_cast<int>(le(b, body, 2));
            wav.channels = static_cast<int>(le(b, body + 2, 2));
            wav.sampleRate = static_cast<int>(le(b, body + 4, 4));
            wav.bits = static_cast<int>(le(b, body + 14, 2));
            // One frame holds a sample for each channel: mono at 16 bits is 1 * 16 / 8 = 2 bytes.
            if (le(b, body + 12, 2) != static_cast<std::uint32_t>(wav.channels * wav.bits / 8)) {
                return "block alignment does not match channels and bits";
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || size % 2 != 0) {
                return "data chunk before the format, or of odd size";
            }
            // Samples are taken as two bytes each whatever the format says; expectPlayable checks
            // for 16 bits afterwards.
            wav.samples.resize(size / 2);
            for (std::size_t i = 0; i < wav.samples.size(); ++i) {
                wav.samples[i] = static_cast<std::int16_t>(le(b, body + 2 * i, 2));
            }
            haveData = true;
        }
        // RIFF chunks start at even offsets, so an odd body is followed by a pad byte its size
        // does not count: a 5-byte body advances 6.
        at = body + size + (size & 1);
    }
    return haveData ? "" : "no data chunk";
}

// A failed ASSERT here returns only from this function, so callers must look at the result before
// they use the samples.
void expectPlayable(const fs::path& file, Wav& wav) {
    ASSERT_TRUE(fs::is_regular_file(file)) << file << " is missing";
    const std::string error = decodeWav(file, wav);
    ASSERT_EQ(error, "") << file;
    EXPECT_EQ(wav.format, 1) << "PCM";
    EXPECT_EQ(wav.bits, 16);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.sampleRate, 22050);
    // Also guards the division by the sample count below.
    ASSERT_GT(wav.samples.size(), 0u);

    // Audible, not clipped, no constant offset.
    int peak = 0;
    int railed = 0;
    double sum = 0;
    for (std::int16_t s : wav.samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        // Counts both ends of the range, -32768 included. Two such samples are tolerated, so a
        // sound may touch full scale at its peaks.
        railed += (s >= 32767 || s <= -32767) ? 1 : 0;
        sum += s;
    }
    EXPECT_GT(peak, 32767 / 4) << "too quiet";
    EXPECT_LE(railed, 2) << "clipped";
    // The mean must stay within half a percent of full scale, about 163.
    EXPECT_LT(std::abs(sum / static_cast<double>(wav.samples.size())), 32767 * 0.005)
        << "DC offset";
}

// A seamless loop: the step from the last sample back to the first is no larger than the
// steps the signal takes around that point.
void expectSeamless(const std::vector<std::int16_t>& s) {
    constexpr std::size_t kWindow = 256;
    // More than 1024 samples keeps the windows at the two ends apart and their indexes in range.
    ASSERT_GT(s.size(), 4 * kWindow);
    std::vector<int> steps;
    // Each 256-sample window gives 255 steps. The step across the seam is left out, as it is the
    // one being judged.
    for (std::size_t i = s.size() - kWindow; i + 1 < s.size(); ++i) {
        steps.push_back(std::abs(s[i + 1] - s[i]));
    }
    for (std::size_t i = 0; i + 1 < kWindow; ++i) {
        steps.push_back(std::abs(s[i + 1] - s[i]));
    }
    // The median is used rather than the mean, so a few large jumps near the ends cannot raise the
    // limit; nth_element finds it without a full sort.
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2),
                     steps.end());
    const int typical = steps[steps.size() / 2];
    const int seam = std::abs(s.front() - s.back());
    // With a typical step of 100 the seam may jump 300. The floor of 8 keeps a nearly silent
    // ending, with typical steps of 0 or 1, from failing over a trifle.
    EXPECT_LE(seam, std::max(3 * typical, 8))
        << "loop seam jumps by " << seam << ", typical step near it is " << typical;
}

struct EffectRow {
    std::string path;  // as the game names it, "res/Sounds/..."
    bool looping = false;
};

// Keeps the rows whose second column begins with "effect"; "looping" anywhere in that column marks
// a loop. Rows of other kinds are dropped.
std::vector<EffectRow> effectRows() {
    std::vector<EffectRow> rows;
    std::istringstream table(readFile(kAssets / "sounds" / "sounds.tsv"));
    std::string line;
    std::getline(table, line);  // header
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string path;
        std::string kind;
        std::getline(fields, path, '\t');
        std::getline(fields, kind, '\t');
        if (kind.rfind("effect", 0) == 0) {
            rows.push_back({path, kind.find("looping") != std::string::npos});
        }
    }
    return rows;
}

TEST(SoundEffects, EveryEffectOfTheSoundTableIsAPlayableWav) {
    const auto rows = effectRows();
    ASSERT_FALSE(rows.empty()) << "assets/sounds/sounds.tsv has no effect rows";
    for (const EffectRow& row : rows) {
        SCOPED_TRACE(row.path);
        ASSERT_EQ(row.path.rfind("res/", 0), 0u);
        Wav wav;
        // kRes already stands for the "res/" folder, so those four characters are cut from the
        // name.
        expectPlayable(kRes / row.path.substr(4), wav);
        // Without this, front() and back() below could be called on an empty vector after a failed
        // decode.
        if (HasFatalFailure() || wav.samples.empty()) {
            continue;
        }
        if (row.looping) {
            expectSeamless(wav.samples);
        } else {
            // Starts and stops at rest: no click when played or cut.
            EXPECT_LT(std::abs(wav.samples.front()), 330);
            // 330 is about one percent of full scale.
            EXPECT_LT(std::abs(wav.samples.back()), 330);
            // Three seconds at the 22050 Hz that expectPlayable checks, or 66150 samples.
            EXPECT_LT(wav.samples.size(), 22050u * 3) << "an effect, not a song";
        }
    }
}

// The level themes, the shop, the game-over room and the credits name these files.
const char* const kTracks[] = {
    "Meadow.wav",  "Forest.wav",       "Caves.wav",        "Water.wav",
    "Volcano.wav", "SilverCastle.wav", "GoldenCastle.wav", "Boss.wav",
    "Shop.wav",    "GameOver.wav",     "GameComplete.wav",
};

TEST(Music, EveryTrackDecodesLastsHalfAMinuteOrMoreAndLoopsSeamlessly) {
    for (const char* name : kTracks) {
        SCOPED_TRACE(name);
        Wav wav;
        expectPlayable(kRes / "Sounds" / "Music" / name, wav);
        // Without samples there is no length or seam to judge; the failure is already recorded and
        // the next track still gets its turn.
        if (wav.samples.empty()) {
            continue;
        }
        const double seconds = static_cast<double>(wav.samples.size()) / wav.sampleRate;
        EXPECT_GE(seconds, 30.0);
        EXPECT_LE(seconds, 90.0);
        expectSeamless(wav.samples);
    }
}

// Returns what std::system gives, 0 when the tool succeeds. The quotes let paths contain spaces,
// and both output streams go to the log, whose folder must already exist because the shell creates
// the file.
int runTool(const fs::path& assets, const fs::path& out, const fs::path& log) {
    const std::string command = "\"" + kTool.string() + "\" \"" + assets.string() + "\" \"" +
                                out.string() + "\" >\"" + log.string() + "\" 2>&1";
    return std::system(command.c_str());
}

// Empties the folder if it exists, so one name can serve again and again, as "assets" and "out" do
// for each case of the broken-source test.
fs::path freshFolder(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() /
                            ("bopwick_audio_test_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Directory iteration has no fixed order, so the paths are made relative and sorted; two trees
// with the same files then give equal lists.
std::vector<fs::path> filesUnder(const fs::path& root) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files.push_back(fs::relative(entry.path(), root));
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(AudioTool, GeneratingTwiceGivesTheSameBytesAsTheBuild) {
    const fs::path first = freshFolder("first");
    const fs::path second = freshFolder("second");
    ASSERT_EQ(runTool(kAssets, first, first / "log.txt"), 0) << readFile(first / "log.txt");
    ASSERT_EQ(runTool(kAssets, second, second / "log.txt"), 0) << readFile(second / "log.txt");
    // The logs sit inside the output folders and must go before the files are listed, or they
    // would be compared as if they were sounds.
    fs::remove(first / "log.txt");
    fs::remove(second / "log.txt");

    const auto files = filesUnder(first);
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files, filesUnder(second));
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::string bytes = readFile(first / file);
        EXPECT_TRUE(bytes == readFile(second / file)) << "differs between two runs";
        // Only files the tool writes are looked up in res/, so anything else there does not
        // matter. Comparing inside EXPECT_TRUE keeps a failure from printing whole binary files.
        EXPECT_TRUE(bytes == readFile(kRes / file)) << "differs from the build's res/";
    }
    fs::remove_all(first);
    fs::remove_all(second);
}

// A mistake in a recipe or score must stop the build with a message, not give silence.
TEST(AudioTool, RejectsBrokenSourcesAndAcceptsAMinimalOne) {
    struct Case {
        const char* what;
        const char* file;  // under assets/
        const char* text;
        bool accepted;
    };
    // One bar of 16 steps: four notes, each held by three "-" steps.
    const char* const goodScore =
        "tempo 120\ninstrument lead square\npattern p | C4 - - - E4 - - - G4 - - - C5 - - - |\n"
        "channel lead p*16\n";
    // Each rejected text is meant to break one rule. The tie case fills all 16 steps, so its
    // length is not at fault; the unequal channels run two bars against one; the short bar has
    // three steps.
    const Case cases[] = {
        {"minimal effect", "sounds/Ok.sfx", "voice square note=A4 hold=0.1\n", true},
        {"minimal score", "music/Ok.score", goodScore, true},
        {"misspelt key", "sounds/Bad.sfx", "voice square frq=440\n", false},
        {"unknown wave", "sounds/Bad.sfx", "voice sqare\n", false},
        {"no voice", "sounds/Bad.sfx", "peak 0.5\n", false},
        {"bad number", "sounds/Bad.sfx", "voice noise decay=fast\n", false},
        {"short bar", "music/Bad.score",
         "instrument lead square\npattern p | C4 - - |\nchannel lead p\n", false},
        {"unequal channels", "music/Bad.score",
         "instrument lead square\npattern p | C4 - - - - - - - - - - - - - - - |\n"
         "channel lead p*2\nchannel lead p\n",
         false},
        {"tie after nothing", "music/Bad.score",
         "instrument lead square\npattern p | - - - - - - - - - - - - - - - - |\n"
         "channel lead p\n",
         false},
        {"unknown pattern", "music/Bad.score", "instrument lead square\nchannel lead q\n", false},
        {"channel with no steps", "music/Bad.score",
         "instrument lead square\nchannel lead echo=0.3\n", false},
        {"drum without pitch", "music/Bad.score",
         "instrument lead square\npattern p | lead . . . . . . . . . . . . . . . |\n"
         "channel lead p\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Several cases reuse the name Bad.sfx or Bad.score, so each needs empty folders to keep
        // an earlier source or result out of its check.
        const fs::path assets = freshFolder("assets");
        const fs::path out = freshFolder("out");
        fs::create_directories(assets / "sounds");
        fs::create_directories(assets / "music");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the tool starts.
        std::ofstream(assets / c.file) << c.text;
        const int status = runTool(assets, out, assets / "log.txt");
        // Music goes one folder deeper: sounds/Ok.sfx becomes Sounds/Ok.wav, and music/Ok.score
        // becomes Sounds/Music/Ok.wav.
        const fs::path made = out / "Sounds" /
                              (fs::path(c.file).parent_path() == "music" ? "Music" : "") /
                              (fs::path(c.file).stem().string() + ".wav");
        if (c.accepted) {
            EXPECT_EQ(status, 0) << readFile(assets / "log.txt");
            Wav wav;
            EXPECT_EQ(decodeWav(made, wav), "");
            EXPECT_GT(wav.samples.size(), 0u);
        } else {
            EXPECT_NE(status, 0);
            EXPECT_NE(readFile(assets / "log.txt").find(fs::path(c.file).filename().string()),
                      std::string::npos)
                << "the message names the file: " << readFile(assets / "log.txt");
            // A refused source must leave no sound file behind, not even a partial one.
            EXPECT_FALSE(fs::exists(made));
        }
        fs::remove_all(assets);
        fs::remove_all(out);
    }
}

}  // namespace
