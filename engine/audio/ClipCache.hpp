#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Made clips kept on disk between runs, one file per sound name, each marked with a key of what made it
// (the recipe's text and this build of the game): a file whose key, shape or size does not match is
// made again and replaced. Nothing here throws; a folder that cannot be written only costs the saving.
class ClipCache {
  public:
    explicit ClipCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // $XDG_CACHE_HOME/offroad/sounds, else ~/.cache/offroad/sounds; empty when neither can be had.
    static std::filesystem::path userFolder();
    // The key of a recipe text for this build.
    static std::uint64_t key(std::string_view recipeText);

    // The samples stored for `name` under `key`, when they are there whole and of this shape.
    std::optional<std::vector<std::int16_t>> load(const std::string& name, std::uint64_t key, int sampleRate,
                                                  int channels, std::size_t frames) const;
    void store(const std::string& name, std::uint64_t key, int sampleRate, int channels,
               const std::vector<std::int16_t>& samples) const;
    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::filesystem::path fileOf(const std::string& name) const { return folder_ / (name + ".pcm"); }
    std::filesystem::path folder_;
};

}  // namespace engine
