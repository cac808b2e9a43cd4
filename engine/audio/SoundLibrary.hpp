#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.hpp"

namespace engine {

// Clips by name ("coin", "engine_truck0", "menu_music", ...), each made from the recipe
// <folder>/<name>.json the first time it is asked for and kept afterwards. The recipe is read and checked
// at once; its samples are made when first needed or prepared (SoundClip::prepare), so a run that never
// plays a sound never makes it. With a cache folder set, made samples are kept there between runs.
class SoundLibrary {
  public:
    explicit SoundLibrary(std::filesystem::path folder = defaultFolder());

    // <assets>/sounds, where <assets> is $OFFROAD_ASSETS when set, else the build's asset folder.
    static std::filesystem::path defaultFolder();

    // Never null: a name without a usable recipe gives a short silent clip, with one error line the first
    // time it is asked for.
    SoundClipHandle get(const std::string& name);
    bool has(const std::string& name) const;
    // Names of all recipes in the folder, sorted.
    std::vector<std::string> names() const;
    // Makes every clip now, so no recipe is rendered in the middle of play.
    void loadAll();
    void clear() { clips_.clear(); }
    // Where made clips are kept between runs (see ClipCache); empty, the default, keeps none.
    void setCacheFolder(std::filesystem::path folder) { cacheFolder_ = std::move(folder); }
    const std::filesystem::path& folder() const { return folder_; }

  private:
    SoundClipHandle fromRecipe(const std::string& name) const;
    std::filesystem::path folder_;
    std::filesystem::path cacheFolder_;
    std::map<std::string, SoundClipHandle, std::less<>> clips_;
};

}  // namespace engine
