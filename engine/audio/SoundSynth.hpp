#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundClip.hpp"
#include "engine/audio/SoundRecipe.hpp"

namespace engine {

// Makes 16-bit clips from sound recipes. Rendering is deterministic: the same recipe always gives the same
// samples. Loops are rendered on a ring (whole periods for held tones, tails wrapped to the start, filters
// and reverb settled over one lap first), so the end joins the start like any other pair of samples.
class SoundSynth {
  public:
    static SoundClipHandle render(const SoundRecipe& recipe, std::string name);
    // The interleaved samples render() would give, and how many frames they make.
    static std::vector<std::int16_t> samples(const SoundRecipe& recipe);
    static std::size_t frameCount(const SoundRecipe& recipe);

    // Parses and renders. A broken recipe is refused with one error line naming `source` and the field;
    // a short silent clip named `name` takes its place.
    static SoundClipHandle fromText(std::string_view text, std::string name, std::string_view source);
    // As fromText, for a recipe file; an unreadable file is refused the same way.
    static SoundClipHandle fromFile(const std::filesystem::path& file, std::string name);

  private:
    // One sounding of a layer: a layer of the recipe (once per repeat) or of an instrument (once per note).
    struct Voice {
        const SoundRecipe::Layer* layer;
        double start;     // s in the clip
        double gate;      // s held
        double noteFreq;  // Hz; 0 when the layer has its own
        double gain;
        double pan;
        double send;
        std::uint32_t seed;
        bool periodic;  // spans a looping clip: rendered as exactly one lap
    };

    explicit SoundSynth(const SoundRecipe& recipe);
    std::vector<std::int16_t> run();
    void addLayer(const SoundRecipe::Layer& layer, std::vector<Voice>& voices) const;
    void addMusic(const SoundRecipe::Music& music, std::vector<Voice>& voices) const;
    void renderAll(const std::vector<Voice>& voices);
    std::vector<double> renderVoice(const Voice& v) const;
    void mix(const Voice& v, const std::vector<double>& samples);
    void applyFilters(const std::vector<SoundRecipe::Filter>& filters, std::vector<double>& x,
                      bool ring) const;
    void addReverb();
    void rotateToBestSeam();

    const SoundRecipe& recipe_;
    double fs_;
    std::size_t frames_;
    std::vector<std::vector<double>> dry_;  // one per channel
    std::vector<double> send_;
};

}  // namespace engine
