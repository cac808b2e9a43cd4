#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/SoundRecipe.hpp"

namespace engine {

// Turns a recipe's song (sections of patterns of steps) into timed notes.
class SoundSequencer {
public:
    struct Note {
        const SoundRecipe::Instrument* instrument;
        double start;         // s from the song's start
        double gate;          // s held
        int midi;             // MIDI note number
        double velocity;      // 0..1, the pattern's gain included
        std::uint32_t index;  // running number, seeds the note's noise
    };

    // The notes in time order of their sections; `music` must outlive them.
    static std::vector<Note> schedule(const SoundRecipe::Music& music);
    // Hz of a MIDI note (69 = A4 = 440 Hz).
    static double frequency(int midi);
};

}  // namespace engine
