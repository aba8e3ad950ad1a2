// Renders the effect recipes of assets/sounds/ and the scores of assets/music/ into
// res/Sounds/ and res/Sounds/Music/ as 16-bit mono WAV files.
//
//   bopwick_audio ASSETS_DIR RES_DIR
#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Effect.h"
#include "Score.h"
#include "Synth.h"
#include "Wav.h"

namespace fs = std::filesystem;

namespace {

// One file to render; `music` selects renderScore instead of renderEffect.
struct Job {
    fs::path source;
    fs::path target;
    bool music = false;
};

// A missing folder gives an empty list, so a project may have effects without music or the
// reverse.
std::vector<fs::path> sourcesIn(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    if (fs::is_directory(folder)) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file() && entry.path().extension() == extension) {
                files.push_back(entry.path());
            }
        }
    }
    // Directory order is unspecified; sorting gives the jobs a fixed order.
    std::sort(files.begin(), files.end());
    return files;
}

// A renamed or deleted source must not leave its old output behind.
void removeStale(const fs::path& folder, const std::set<fs::path>& keep) {
    // Does not descend into subfolders, so clearing Sounds leaves Sounds/Music to its own call.
    // The kept paths must be built from the same `folder`, since paths are compared as written.
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".wav" &&
            !keep.count(entry.path())) {
            fs::remove(entry.path());
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: bopwick_audio ASSETS_DIR RES_DIR\n";
        return 2;
    }
    const fs::path assets = argv[1];
    const fs::path soundsOut = fs::path(argv[2]) / "Sounds";
    const fs::path musicOut = soundsOut / "Music";

    std::vector<Job> jobs;
    for (const auto& file : sourcesIn(assets / "sounds", ".sfx")) {
        jobs.push_back({file, soundsOut / (file.stem().string() + ".wav"), false});
    }
    for (const auto& file : sourcesIn(assets / "music", ".score")) {
        jobs.push_back({file, musicOut / (file.stem().string() + ".wav"), true});
    }
    // Stops before removeStale, so a mistyped assets folder does not delete the existing output.
    if (jobs.empty()) {
        std::cerr << "bopwick_audio: no .sfx or .score files under " << assets << "\n";
        return 1;
    }

    std::set<fs::path> targets;
    try {
        // Creates Sounds as well, its parent. Both must exist before removeStale, whose directory
        // iterator throws on a missing folder.
        fs::create_directories(musicOut);
        for (const Job& job : jobs) {
            targets.insert(job.target);
        }
        removeStale(soundsOut, targets);
        removeStale(musicOut, targets);
    } catch (const std::exception& e) {
        std::cerr << "bopwick_audio: " << e.what() << "\n";
        return 1;
    }

    // Each file is rendered on its own, so the threads cannot change the bytes.
    std::atomic<std::size_t> next{0};
    std::mutex errorsMutex;
    std::vector<std::string> errors;
    auto work = [&] {
        // The atomic counter hands each index to one thread, so no job is rendered twice.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            try {
                const Job& job = jobs[i];
                auto samples =
                    job.music ? audio::renderScore(job.source) : audio::renderEffect(job.source);
                audio::writeWav(job.target, audio::toPcm16(samples), audio::kSampleRate);
            } catch (const std::exception& e) {
                std::lock_guard lock(errorsMutex);
                errors.push_back(e.what());
            }
        }
    };
    // hardware_concurrency may return 0 when unknown, which becomes 1. The main thread works as
    // well, so the pool holds one thread fewer.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) {
        pool.emplace_back(work);
    }
    work();
    // After the joins `errors` can be read without the lock.
    for (auto& thread : pool) {
        thread.join();
    }

    if (!errors.empty()) {
        // Threads finish in varying order; sorting keeps the report the same from run to run.
        std::sort(errors.begin(), errors.end());
        for (const auto& e : errors) {
            std::cerr << "bopwick_audio: " << e << "\n";
        }
        // A half-made set must not look finished to the build.
        for (const auto& target : targets) {
            // Successful files go too. Removing a target that was never written is not an error.
            fs::remove(target);
        }
        return 1;
    }
    return 0;
}
