// Reading a large level: 40 rooms of 300 objects each.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Vector.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "level/BWLevel.h"
#include "level/BWLevelReader.h"

namespace {

constexpr int kRooms = 40;
constexpr int kObjectsPerRoom = 300;
const char* const kFilename = "res/Levels/XML/level1.xml";

std::string generateLevel() {
    std::string xml;
    // Reserves 1,560,000 bytes. An object line stays under 120 characters, and what is left of the
    // 130 covers the room's header lines, so the text is built without moving.
    xml.reserve(static_cast<size_t>(kRooms) * kObjectsPerRoom * 130);
    for (int r = 0; r < kRooms; ++r) {
        // The rooms form a chain to the right: room 0 names room 1, and room 39 names -1.
        const std::string next = r + 1 < kRooms ? std::to_string(r + 1) : "-1";
        xml += "<room index=\"" + std::to_string(r) + "\">\n";
        xml += "  <startupPlayerSubblockPosition>{4, 18}</startupPlayerSubblockPosition>\n";
        xml += "  <startupPlayerType>ZUObjectPlayer</startupPlayerType>\n";
        xml += "  <transitionEnterDirection>1</transitionEnterDirection>\n";
        xml += "  <positionTransitionType>1</positionTransitionType>\n";
        xml += "  <scrollDirection>8</scrollDirection>\n";
        xml += "  <backgroundClearColor>0.2,0.6,1.0</backgroundClearColor>\n";
        xml += "  <upRoomIndex>-1</upRoomIndex>\n";
        xml += "  <downRoomIndex>-1</downRoomIndex>\n";
        xml += "  <rightRoomIndex>" + next + "</rightRoomIndex>\n";
        xml += "  <leftRoomIndex>-1</leftRoomIndex>\n";
        xml += "  <bgMusicFileName>level1.ogg</bgMusicFileName>\n";
        xml += "  <flipX>0</flipX>\n";
        for (int o = 0; o < kObjectsPerRoom; ++o) {
            // Sixty objects fill a row at steps of 2, so no two in a room share a place. Object
            // 125 gets type 26, place {10, 4}, texture 1 and orientation 2.
            xml += "  <objdesc type=\"" + std::to_string(1 + o % 50) + "\" subBlockCoord=\"{" +
                   std::to_string(2 * (o % 60)) + ", " + std::to_string(2 * (o / 60)) +
                   "}\" textureIndex=\"" + std::to_string(o % 4) + "\" orientation=\"" +
                   std::to_string(o % 3) + "\" entangledObjectCoord=\"{-1, -1}\"/>\n";
        }
        xml += "</room>\n";
    }
    return xml;
}

// Serves the generated level from memory, so the figure is the reader's and not the disk's.
class GeneratedLevelFiles : public engine::Files {
public:
    explicit GeneratedLevelFiles(std::string xml) : _xml(std::move(xml)) {}
    // The name is returned unchanged, so the path compared in readFile is the very name the level
    // was asked for by.
    std::string fullPath(const std::string& name) const override { return name; }
    std::optional<std::string> readFile(const std::string& path) const override {
        if (path != kFilename) {
            return std::nullopt;
        }
        // Returns a copy, as a read from disk would give a fresh string; the time for that copy is
        // part of the whole-load figure.
        return _xml;
    }
    bool exists(const std::string& path) const override { return path == kFilename; }
    bool isWritableDirectory(const std::string&) const override { return false; }

private:
    std::string _xml;
};

// The whole load a level change does: file text, parse, model, links, and freeing it again.
void BM_LevelWithFilename(benchmark::State& state) {
    // A copy goes to the file object and this one stays here, because its size is needed for the
    // byte rate after the platform has been reset.
    const std::string xml = generateLevel();
    engine::Platform::instance().setFiles(std::make_unique<GeneratedLevelFiles>(xml));
    for (auto _ : state) {
        BWLevel* level = BWLevel::levelWithFilename(kFilename);
        // A level read in part would load faster and give a flattering figure, so the room count
        // and the last room's object count are checked on each pass.
        if (level == nullptr || level->_rooms.size() != kRooms ||
            level->_rooms.back()->_objDescs.size() != kObjectsPerRoom) {
            state.SkipWithError("the generated level did not read back whole");
            break;
        }
        benchmark::DoNotOptimize(level);
        // Draining inside the loop frees the level within the pass that made it: the freeing is
        // timed, and levels do not pile up in memory.
        engine::AutoreleasePool::instance().drain();
    }
    engine::Platform::instance().reset();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(xml.size()));
    state.counters["objects"] = kRooms * kObjectsPerRoom;
}
BENCHMARK(BM_LevelWithFilename)->Unit(benchmark::kMillisecond);

// The reader alone, on text already in memory.
void BM_ReadRooms(benchmark::State& state) {
    const std::string xml = generateLevel();
    for (auto _ : state) {
        engine::Vector<BWRoom> rooms;
        BWLevelReader::readRooms(xml, rooms);
        // Links need a second step once all rooms exist: in this text a room names its right
        // neighbour before that neighbour has been read.
        BWLevelReader::resolveNeighbourLinks(rooms);
        benchmark::DoNotOptimize(rooms.size());
        // The vector gives up its references before the pool is drained, so that freeing the rooms
        // falls within the same pass.
        rooms.clear();
        engine::AutoreleasePool::instance().drain();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(xml.size()));
}
BENCHMARK(BM_ReadRooms)->Unit(benchmark::kMillisecond);

}  // namespace
