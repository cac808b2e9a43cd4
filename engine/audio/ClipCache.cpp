/*
 * Saves and reloads made clips as one file per name: a fixed header followed by raw 16-bit
 * samples. key() hashes the recipe text on top of a stamp of the running executable, and load()
 * accepts a file only if key, shape and size all agree. Every failure ends quietly, with load()
 * returning nothing and store() saving nothing.
 */
#include "engine/audio/ClipCache.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {

namespace {
constexpr char kMagic[8] = {'O', 'F', 'C', 'L', 'I', 'P', '0', '1'};

// Written and read as raw memory, so field order, sizes and byte order are the file format. The
// fields add up to 32 bytes with no padding between them.
struct Header {
    char magic[8];
    std::uint64_t key;
    std::uint32_t sampleRate;
    std::uint32_t channels;
    std::uint64_t samples;
};

// The start value can be an earlier hash, which is how key() chains the recipe onto the build
// stamp.
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// What tells this build from another: a rebuilt synthesizer may make other samples from the same recipe.
std::string buildStamp() {
    struct stat st {};
    if (::stat("/proc/self/exe", &st) != 0) return "unknown build";
    return std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec);
}
}  // namespace

std::filesystem::path ClipCache::userFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // The XDG rule: a relative path there is to be ignored.
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "offroad" / "sounds";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::filesystem::path(home) / ".cache" / "offroad" / "sounds";
    // With an empty folder, load() and store() return at once.
    return {};
}

std::uint64_t ClipCache::key(std::string_view recipeText) {
    // Worked out once per run, so the executable is looked up only on the first call.
    static const std::uint64_t build = fnv1a(buildStamp());
    return fnv1a(recipeText, build);
}

std::optional<std::vector<std::int16_t>> ClipCache::load(const std::string& name, std::uint64_t key,
                                                         int sampleRate, int channels,
                                                         std::size_t frames) const {
    if (folder_.empty()) return std::nullopt;
    std::ifstream in(fileOf(name), std::ios::binary);
    Header h{};
    if (!in || !in.read(reinterpret_cast<char*>(&h), sizeof h)) return std::nullopt;
    const std::uint64_t count = std::uint64_t(frames) * std::uint64_t(channels);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.key != key ||
        h.sampleRate != std::uint32_t(sampleRate) || h.channels != std::uint32_t(channels) ||
        h.samples != count)
        return std::nullopt;
    // The size comes from the caller's shape, which the header has already matched, so a damaged
    // count cannot cause a huge allocation. For 1000 stereo frames it is 2000 samples, making a
    // file of 32 + 4000 bytes.
    std::vector<std::int16_t> samples(count);
    if (!in.read(reinterpret_cast<char*>(samples.data()), std::streamsize(count * sizeof(std::int16_t))))
        return std::nullopt;
    // A longer file is not the one that was written.
    if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;
    return samples;
}

void ClipCache::store(const std::string& name, std::uint64_t key, int sampleRate, int channels,
                      const std::vector<std::int16_t>& samples) const {
    if (folder_.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return;
    // Written beside and renamed over, so a reader never sees half a file (and two runs never mix theirs).
    const std::filesystem::path target = fileOf(name);
    const std::filesystem::path temp = target.string() + "." + std::to_string(::getpid()) + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        Header h{};
        std::memcpy(h.magic, kMagic, sizeof kMagic);
        h.key = key;
        h.sampleRate = std::uint32_t(sampleRate);
        h.channels = std::uint32_t(channels);
        h.samples = samples.size();
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(samples.data()),
                  std::streamsize(samples.size() * sizeof(std::int16_t)));
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    // The inner scope has closed the stream by now. The rename replaces any older file; if it
    // fails, the temporary one is removed.
    std::filesystem::rename(temp, target, ec);
    if (ec) std::filesystem::remove(temp, ec);
}

}  // namespace engine
