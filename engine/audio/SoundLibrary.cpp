/*
 * Finds sound recipes in a folder and hands out one shared clip per name. get looks in clips_
 * first, then lets fromRecipe read and parse the file; rendering is left to a job inside the clip,
 * which tries the disk cache before the synthesizer. Problems with a name or recipe are logged and
 * end in a silent clip. No lock guards clips_, so calls to get, loadAll and clear must not
 * overlap.
 */
#include "engine/audio/SoundLibrary.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "engine/audio/ClipCache.hpp"
#include "engine/audio/SoundRecipeError.hpp"
#include "engine/audio/SoundSynth.hpp"
#include "engine/core/Assets.hpp"
#include "engine/core/Log.hpp"

#ifndef OFFROAD_ASSET_DIR
#define OFFROAD_ASSET_DIR "assets"
#endif

namespace engine {

namespace {
// Without dots and slashes in a name, the path built from it stays directly inside the folder.
bool plainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}
}  // namespace

SoundLibrary::SoundLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path SoundLibrary::defaultFolder() {
    // A variable that is set but empty counts as unset.
    const char* env = std::getenv("OFFROAD_ASSETS");
    std::filesystem::path assets = env && *env ? env : OFFROAD_ASSET_DIR;
    return assets / "sounds";
}

SoundClipHandle SoundLibrary::get(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    SoundClipHandle clip;
    if (!plainName(name)) {
        Log::error("sound '" + name + "': not a sound name (letters, digits, _ and - only); playing silence");
        clip = SoundClip::silent(name);
    } else if (!has(name)) {
        Log::error("sound '" + name + "': no recipe " + (folder_ / (name + ".json")).string() +
                   "; playing silence");
        clip = SoundClip::silent(name);
    } else {
        clip = fromRecipe(name);
    }
    clips_.emplace(name, clip);
    return clip;
}

SoundClipHandle SoundLibrary::fromRecipe(const std::string& name) const {
    const std::filesystem::path file = folder_ / (name + ".json");
    std::string error;
    const auto read = Assets::readText(file, &error);
    if (!read) {
        Log::error("sound recipe " + file.string() + ": " + error + " (playing silence instead)");
        return SoundClip::silent(name);
    }
    const std::string& text = *read;
    std::shared_ptr<const SoundRecipe> recipe;
    try {
        recipe = std::make_shared<const SoundRecipe>(SoundRecipe::parse(text));
    } catch (const SoundRecipeError& e) {
        Log::error("sound recipe " + file.string() + ": " + e.what() + " (playing silence instead)");
        return SoundClip::silent(name);
    }
    // The clip must know its frame count at once, so it is worked out from the recipe without
    // rendering.
    const std::size_t frames = SoundSynth::frameCount(*recipe);
    const std::uint64_t key = ClipCache::key(text);
    ClipCache cache(cacheFolder_);
    // The job captures values and not `this`, because it may run on a worker long after this call.
    return std::make_shared<const SoundClip>(
        name, recipe->sampleRate, recipe->channels, frames, recipe->loop, [recipe, cache, key, name, frames] {
            if (auto kept = cache.load(name, key, recipe->sampleRate, recipe->channels, frames))
                return std::move(*kept);
            auto samples = SoundSynth::samples(*recipe);
            cache.store(name, key, recipe->sampleRate, recipe->channels, samples);
            return samples;
        });
}

bool SoundLibrary::has(const std::string& name) const {
    std::error_code ec;
    return plainName(name) && std::filesystem::is_regular_file(folder_ / (name + ".json"), ec);
}

std::vector<std::string> SoundLibrary::names() const {
    std::vector<std::string> out;
    std::error_code ec;
    // The error_code overloads make a missing folder an empty list instead of an exception.
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json" && it->is_regular_file(ec))
            out.push_back(it->path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Two passes: all jobs are queued first so that workers can share them, then each clip is waited
// for, or made on this thread if no worker has begun it.
void SoundLibrary::loadAll() {
    std::vector<SoundClipHandle> clips;
    for (const auto& name : names()) {
        clips.push_back(get(name));
        clips.back()->prepare();
    }
    for (const auto& clip : clips)
        clip->int16Samples();
}

}  // namespace engine
