/*
 * Builds the whole file in one string, a 44-byte header followed by the samples, and writes it out
 * in a single call. The helpers append integers low byte first, whatever the host's byte order.
 */
#include "engine/audio/WavFile.hpp"

#include <cstdint>
#include <fstream>
#include <string>

namespace engine {

namespace {
void put16(std::string& out, std::uint16_t v) {
    out += char(v & 0xff);
    out += char(v >> 8);
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, std::uint16_t(v & 0xffff));
    put16(out, std::uint16_t(v >> 16));
}
}  // namespace

bool WavFile::write(const SoundClip& clip, const std::filesystem::path& file) {
    auto samples = clip.toInt16();
    auto channels = std::uint16_t(clip.channels());
    auto rate = std::uint32_t(clip.sampleRate());
    auto dataBytes = std::uint32_t(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // integer PCM
    put16(out, channels);
    put32(out, rate);
    // Bytes per second: 48000 Hz in stereo gives 48000 * 2 * 2 = 192000.
    put32(out, rate * channels * 2);
    put16(out, std::uint16_t(channels * 2));
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (std::int16_t s : samples)
        put16(out, std::uint16_t(s));
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(out.data(), std::streamsize(out.size()));
    return bool(f);
}

}  // namespace engine
