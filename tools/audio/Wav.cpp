/*
 * Builds a whole WAV file in memory, header first and then the samples, and writes it in one go.
 * The put helpers append low byte first, as the format demands, whatever the byte order of the
 * machine.
 */
#include "Wav.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace audio {

namespace {

void put16(std::vector<unsigned char>& bytes, std::uint32_t value) {
    bytes.push_back(static_cast<unsigned char>(value & 0xff));
    bytes.push_back(static_cast<unsigned char>((value >> 8) & 0xff));
}

void put32(std::vector<unsigned char>& bytes, std::uint32_t value) {
    put16(bytes, value & 0xffff);
    put16(bytes, value >> 16);
}

// `tag` must have at least four characters; the terminating zero is not written.
void putTag(std::vector<unsigned char>& bytes, const char* tag) {
    bytes.insert(bytes.end(), tag, tag + 4);
}

}  // namespace

void writeWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples,
              int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<unsigned char> bytes;
    bytes.reserve(44 + dataBytes);
    putTag(bytes, "RIFF");
    // Counts the bytes after this field: three samples make 6 data bytes, a 50-byte file and the
    // value 42.
    put32(bytes, 36 + dataBytes);
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    put32(bytes, 16);
    put16(bytes, 1);  // PCM
    put16(bytes, 1);  // mono
    put32(bytes, static_cast<std::uint32_t>(sampleRate));
    put32(bytes, static_cast<std::uint32_t>(sampleRate) * 2);  // bytes per second
    put16(bytes, 2);                                           // bytes per frame
    put16(bytes, 16);                                          // bits per sample
    putTag(bytes, "data");
    put32(bytes, dataBytes);
    for (std::int16_t s : samples) {
        // The cast keeps the bit pattern, so -1 is stored as ff ff.
        put16(bytes, static_cast<std::uint16_t>(s));
    }

    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failed open also shows up here, because writing to an unopened stream leaves it failed.
    if (!out) {
        throw std::runtime_error(file.string() + ": cannot be written");
    }
}

}  // namespace audio
