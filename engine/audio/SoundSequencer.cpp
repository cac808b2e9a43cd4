/*
 * Walks the song section by section and pass by pass, starts all patterns of a section at the same
 * moment, and emits one note per sounding pitch with its start and held length in seconds. Notes
 * point into the music's instrument map, and index counts them in the order they are emitted, so
 * the list is ordered by section and pattern, not strictly by start time.
 */
#include "engine/audio/SoundSequencer.hpp"

#include <cmath>

namespace engine {

// Equal temperament: twelve semitones double the frequency, so note 81 gives 440 * 2^(12/12) = 880
// Hz.
double SoundSequencer::frequency(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<SoundSequencer::Note> SoundSequencer::schedule(const SoundRecipe::Music& music) {
    using Kind = SoundRecipe::Step::Kind;
    std::vector<Note> notes;
    double beat = music.secondsPerBeat();
    double sectionStart = 0.0;
    std::uint32_t index = 0;
    for (const auto& section : music.song) {
        for (int rep = 0; rep < section.repeat; ++rep) {
            for (const auto& name : section.patterns) {
                const auto& pattern = music.patterns.at(name);
                const auto& inst = music.instruments.at(pattern.instrument);
                const auto& steps = pattern.steps;
                double stepSeconds = beat / pattern.stepsPerBeat;
                // A pattern shorter than its section repeats to fill it; a longer one is cut at its end.
                std::size_t count = std::size_t(section.bars) * std::size_t(music.beatsPerBar) *
                                    std::size_t(pattern.stepsPerBeat);
                for (std::size_t k = 0; k < count; ++k) {
                    const auto& step = steps[k % steps.size()];
                    if (step.kind != Kind::Hit && step.kind != Kind::Notes) continue;
                    // Ties lengthen the note before them: a hit at k = 4 followed by two ties
                    // gives end = 7, so three steps are held. The search stops at count, so ties
                    // do not reach into the next pass.
                    std::size_t end = k + 1;
                    while (end < count && steps[end % steps.size()].kind == Kind::Tie)
                        ++end;
                    double start = sectionStart + double(k) * stepSeconds;
                    // Swing moves the start only, not the held length.
                    if (k % 2 == 1) start += music.swing * stepSeconds;
                    double gate = double(end - k) * stepSeconds * inst.gate;
                    double velocity = step.velocity * pattern.gain;
                    if (step.kind == Kind::Hit) {
                        notes.push_back({&inst, start, gate, inst.note, velocity, index++});
                    } else {
                        for (int midi : step.notes)
                            notes.push_back({&inst, start, gate, midi, velocity, index++});
                    }
                }
            }
            sectionStart += section.bars * music.beatsPerBar * beat;
        }
    }
    return notes;
}

}  // namespace engine
