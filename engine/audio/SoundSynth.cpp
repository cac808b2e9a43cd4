/*
 * Renders a recipe offline into interleaved 16-bit samples. run() turns layers and scheduled notes
 * into voices, renders them to mono buffers on several threads, and sums them into dry_ and, with
 * reverb on, the mono send_ bus; reverb, mix filters, saturation, seam choice and peak scaling
 * follow in that order. A loop is handled as a ring of frames_ samples: held layers make whole
 * cycles per lap, tails wrap round, and filters and reverb run one lap ahead to settle. run() adds
 * into the instance's buffers, so each instance serves a single run.
 */
#include "engine/audio/SoundSynth.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <thread>

#include "engine/audio/AudioFilter.hpp"
#include "engine/audio/Envelope.hpp"
#include "engine/audio/Reverb.hpp"
#include "engine/audio/SoundRecipeError.hpp"
#include "engine/audio/SoundSequencer.hpp"
#include "engine/core/Assets.hpp"
#include "engine/core/Log.hpp"

namespace engine {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;
using Layer = SoundRecipe::Layer;
using Wave = SoundRecipe::Wave;

// Each step can be inverted, so different inputs give different outputs; unsigned overflow simply
// wraps. Zero maps to zero.
std::uint32_t hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x85ebca6bu;
    x ^= x >> 13;
    x *= 0xc2b2ae35u;
    x ^= x >> 16;
    return x;
}

// Uniform in [0, 1), a pure function of seed and index so a loop's random values can repeat per lap.
double random01(std::uint32_t seed, std::uint64_t index) {
    // The divisor is 2^32, so even the largest hash stays just below 1.
    std::uint32_t h = hash(seed ^ hash(std::uint32_t(index) * 0x9e3779b9u + std::uint32_t(index >> 32)));
    return double(h) / 4294967296.0;
}

// Removes most of the aliasing of a hard edge at phase 0 (polynomial band-limited step).
double blep(double t, double dt) {
    // Only samples within one increment dt of the edge are corrected. The correction rises from -1
    // at t = 0 to 0 at t = dt, and from 0 at t = 1 - dt towards 1 just before the wrap. With dt =
    // 0 neither branch is taken, so nothing is divided by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double frac(double x) {
    return x - std::floor(x);
}

}  // namespace

// Renders one voice from its own time zero; mix() places it in the clip and applies pan and send.
// It writes only to local buffers, which lets renderAll() call it from several threads at once.
std::vector<double> SoundSynth::renderVoice(const Voice& v) const {
    const Layer& L = *v.layer;
    Envelope env(L.env.attack, L.env.decay, L.env.sustain, L.env.release);
    // A struck sound (no sustain) rings out its decay however short the note is written.
    double gate = L.env.sustain > 0.0 ? v.gate : std::max(v.gate, L.env.attack + L.env.decay);
    // A periodic voice fills exactly one lap. Others last for gate plus release: 0.5 s and 0.25 s
    // at 44100 Hz give 33075 + 1 samples.
    std::size_t n = v.periodic ? frames_ : std::size_t(std::ceil((gate + env.release()) * fs_)) + 1;
    double lap = double(frames_) / fs_;
    // Held modulations of a loop make whole cycles per lap, or the seam would jump.
    auto perLap = [&](double rate) {
        // A 5.3 Hz rate on a 2 s loop would make 10.6 cycles; it is rounded to 11, so the rate
        // becomes 5.5 Hz.
        return v.periodic ? std::max(1.0, std::round(rate * lap)) / lap : rate;
    };
    double vibratoRate = perLap(L.vibratoRate);
    double tremoloRate = perLap(L.tremoloRate);
    bool white = L.wave == Wave::Noise && L.freq.empty();

    std::vector<double> out(n, 0.0);
    // Phase increments in cycles per sample, shared by the unison voices. White noise has no pitch
    // and leaves this empty.
    std::vector<double> inc(white ? 0 : n);
    double detune = std::pow(2.0, L.detune / 1200.0);
    for (std::size_t i = 0; i < inc.size(); ++i) {
        double t = double(i) / fs_;
        double f = (L.freq.empty() ? v.noteFreq : L.freq.at(t)) * L.ratio * detune;
        if (L.vibratoDepth > 0.0) f *= std::exp2(L.vibratoDepth * std::sin(kTau * vibratoRate * t) / 12.0);
        // Kept just under half the sample rate, the highest frequency that samples can carry.
        inc[i] = std::min(f / fs_, 0.49);
    }
    // The sum of the increments is the number of cycles the unrounded pitch makes in one lap.
    double baseTotal = 0.0;
    if (v.periodic)
        for (double d : inc)
            baseTotal += d;

    int voices = white || L.wave == Wave::Noise ? 1 : L.unisonVoices;
    // Detuned voices add up roughly in power, not amplitude, so dividing by the square root keeps
    // the loudness about even: four voices get 0.5 each.
    double voiceGain = 1.0 / std::sqrt(double(voices));
    // One-pole coefficient with a 1.5 ms time constant, about 0.015 at 44100 Hz, so that gain
    // changes between cycles glide instead of clicking.
    double smoothing = 1.0 - std::exp(-1.0 / (0.0015 * fs_));
    for (int k = 0; k < voices; ++k) {
        // Spreads the voices evenly around the centre: three voices with a spread of 20 cents get
        // -10, 0 and +10.
        double cents = voices > 1 ? L.unisonSpread * (double(k) / (voices - 1) - 0.5) : 0.0;
        double scale = std::pow(2.0, cents / 1200.0);
        std::uint64_t lapCycles = 0;
        // The pitch is bent slightly so that the lap ends on a whole cycle, and with accents on a
        // whole accent group. For example, 110.3 cycles become 110, and with four accents 110 / 4
        // = 27.5 rounds to 28 groups, so 112 cycles.
        if (v.periodic && !white) {
            double cycles = std::max(1.0, std::round(baseTotal * scale));
            if (!L.accents.empty()) {
                double group = double(L.accents.size());
                cycles = std::max(group, std::round(cycles / group) * group);
            }
            scale = cycles / baseTotal;
            lapCycles = std::uint64_t(cycles);
        }
        double modScale = L.fmRatio;
        // The modulator must close its lap too: 100 carrier cycles at ratio 1.414 want 141.4
        // modulator cycles, which become 141, a ratio of 1.41.
        if (v.periodic && L.hasFm)
            modScale = std::max(1.0, std::round(L.fmRatio * double(lapCycles))) / double(lapCycles);

        // The first voice starts at phase 0; the others get seeded random phases, so they do not
        // all begin in step.
        double phase = k == 0 ? 0.0 : random01(v.seed + 7u, std::uint64_t(k));
        double modPhase = 0.0;
        std::uint64_t cycle = 0;
        // Cycle numbers wrap at the lap, so accents and jitter repeat exactly on each pass of a
        // loop. Jitter only lowers the gain: 0.3 gives factors between 0.7 and 1.
        auto cycleGain = [&](std::uint64_t c) {
            if (lapCycles) c %= lapCycles;
            double g = L.accents.empty() ? 1.0 : L.accents[c % L.accents.size()];
            if (L.jitter > 0.0) g *= 1.0 - L.jitter * random01(v.seed ^ 0x5bd1e995u, c);
            return g;
        };
        // A loop starts from the gain of its last cycle, the value the smoothing was heading for
        // at the end of the lap. Other voices start at the gain of cycle 0, with no glide.
        double gainNow = cycleGain(lapCycles ? lapCycles - 1 : 0);
        for (std::size_t i = 0; i < n; ++i) {
            double t = double(i) / fs_;
            double dt = white ? 0.0 : inc[i] * scale;
            double s = 0.0;
            switch (L.wave) {
                case Wave::Sine:
                    s = L.hasFm ? std::sin(kTau * phase + L.fmIndex.at(t) * std::sin(kTau * modPhase))
                                : std::sin(kTau * phase);
                    break;
                case Wave::Square:
                    s = phase < L.duty ? 1.0 : -1.0;
                    // The rising edge is at phase 0 and the falling edge at duty. The second call
                    // shifts the phase so that the falling edge lies at 0: with duty 0.25, phase
                    // 0.3 becomes 0.05 and phase 0.2 becomes 0.95.
                    s += blep(phase, dt) - blep(phase < L.duty ? phase + 1.0 - L.duty : phase - L.duty, dt);
                    // Removes the constant offset of an uneven duty; at 0.25 the plain wave
                    // averages -0.5.
                    s -= 2.0 * L.duty - 1.0;
                    break;
                case Wave::Saw: {
                    // Shifted by half a cycle so that the wave starts at 0 and its jump falls at
                    // phase 0.5, away from the voice's onset.
                    double p = phase < 0.5 ? phase + 0.5 : phase - 0.5;
                    s = 2.0 * p - 1.0 - blep(p, dt);
                    break;
                }
                case Wave::Triangle:
                    // The 0.75 offset makes the triangle start at 0 and rise to its peak at phase
                    // 0.25.
                    s = 2.0 * std::abs(2.0 * frac(phase + 0.75) - 1.0) - 1.0;
                    break;
                case Wave::Noise:
                    if (white) {
                        s = 2.0 * random01(v.seed, i) - 1.0;
                    } else {
                        // Pitched noise draws one random value per cycle and glides from this
                        // cycle's value to the next, so the frequency sets how fast it changes.
                        // The curve u is flat at both ends, which avoids corners, and the modulo
                        // leads a loop's last cycle into its first.
                        std::uint64_t a = lapCycles ? cycle % lapCycles : cycle;
                        std::uint64_t b = lapCycles ? (cycle + 1) % lapCycles : cycle + 1;
                        double u = phase * phase * (3.0 - 2.0 * phase);
                        double va = 2.0 * random01(v.seed, a) - 1.0;
                        s = va + (2.0 * random01(v.seed, b) - 1.0 - va) * u;
                    }
                    break;
            }
            if (!L.accents.empty() || L.jitter > 0.0) {
                gainNow += (cycleGain(cycle) - gainNow) * smoothing;
                s *= gainNow;
            }
            out[i] += s * voiceGain;
            phase += dt;
            // The remainder is carried over so that the pitch does not drift, and each wrap
            // advances the cycle that selects accents, jitter and noise values.
            while (phase >= 1.0) {
                phase -= 1.0;
                ++cycle;
            }
            if (L.hasFm) modPhase = frac(modPhase + dt * modScale);
        }
    }

    // Tremolo only takes gain away, starting from full level: a depth of 0.4 swings between 1 and
    // 0.6.
    if (L.tremoloDepth > 0.0)
        for (std::size_t i = 0; i < n; ++i)
            out[i] *= 1.0 - L.tremoloDepth * (0.5 - 0.5 * std::cos(kTau * tremoloRate * double(i) / fs_));
    // Filters and drive work on the held wave and the envelope comes last, so the amount of
    // saturation does not change as a note fades and filter ringing is faded with it.
    applyFilters(L.filters, out, v.periodic);
    if (L.drive > 0.0) {
        double k = 1.0 + L.drive;
        // Normalising keeps an input of 1 at 1, so drive adds harmonics without raising full
        // scale.
        double norm = 1.0 / std::tanh(k);
        for (double& x : out)
            x = std::tanh(k * x) * norm;
    }
    double gain = v.gain * L.gain;
    // A periodic voice has no beginning or end, so its envelope is left out; an attack would dip
    // the level on each lap.
    for (std::size_t i = 0; i < n; ++i)
        out[i] *= v.periodic ? gain : gain * env.level(double(i) / fs_, gate);
    return out;
}

// Runs the filters one after another in place. With ring set, pass 0 only advances the filter's
// state and must leave x untouched, because pass 1 needs the same input again.
void SoundSynth::applyFilters(const std::vector<SoundRecipe::Filter>& filters, std::vector<double>& x,
                              bool ring) const {
    constexpr std::size_t kControlEvery = 16;
    for (const auto& filterDef : filters) {
        AudioFilter f(filterDef.type == SoundRecipe::FilterType::LowPass    ? AudioFilter::Type::LowPass
                      : filterDef.type == SoundRecipe::FilterType::HighPass ? AudioFilter::Type::HighPass
                                                                            : AudioFilter::Type::BandPass,
                      filterDef.poles);
        f.set(filterDef.cutoff.at(0.0), filterDef.q, fs_);
        // On a ring, one lap settles the filter into the state it has when the lap comes round again.
        for (int pass = ring ? 0 : 1; pass < 2; ++pass) {
            for (std::size_t i = 0; i < x.size(); ++i) {
                // A moving cutoff is updated every 16 samples, about 0.36 ms at 44100 Hz, instead
                // of working out the coefficients for each sample.
                if (!filterDef.cutoff.constant() && i % kControlEvery == 0)
                    f.set(filterDef.cutoff.at(double(i) / fs_), filterDef.q, fs_);
                double y = f.process(x[i]);
                if (pass == 1) x[i] = y;
            }
        }
    }
}

void SoundSynth::mix(const Voice& v, const std::vector<double>& samples) {
    double gains[2] = {1.0, 1.0};
    // Equal-power panning scaled so that the centre is unchanged: pan 0 gives 1 and 1, pan -1
    // gives 1.414 and 0. Mono output ignores pan.
    if (dry_.size() == 2) {
        double angle = (v.pan + 1.0) * std::numbers::pi / 4.0;
        gains[0] = std::cos(angle) * std::numbers::sqrt2;
        gains[1] = std::sin(angle) * std::numbers::sqrt2;
    }
    std::size_t first = v.periodic ? 0 : std::size_t(std::llround(v.start * fs_));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        std::size_t at = first + i;
        if (at >= frames_) {
            // A loop's tails wrap round to its start; a one-shot's are cut at its end.
            if (!recipe_.loop) break;
            at %= frames_;
        }
        for (std::size_t ch = 0; ch < dry_.size(); ++ch)
            dry_[ch][at] += samples[i] * gains[ch];
        // The reverb is fed before panning, in mono, so a voice's pan affects only its direct
        // sound.
        if (!send_.empty()) send_[at] += samples[i] * v.send;
    }
}

void SoundSynth::addLayer(const Layer& L, std::vector<Voice>& voices) const {
    for (int k = 0; k < L.repeatCount; ++k) {
        double start = L.start + k * L.repeatEvery;
        if (start >= recipe_.length) break;
        // Only a layer that sounds through the whole loop can be rendered as a ring. One with a
        // later start, a duration or repeats keeps its envelope, and mix() wraps its tail.
        bool periodic = recipe_.loop && start == 0.0 && !L.duration && L.repeatCount == 1;
        double gate = L.duration ? *L.duration : recipe_.length - start;
        // Each repeat gets its own seed so that its noise and jitter differ; the first keeps the
        // layer's seed.
        voices.push_back(
            {&L, start, gate, 0.0, 1.0, L.pan, L.send, L.seed + std::uint32_t(k) * 0x632be5abu, periodic});
    }
}

// Makes one voice per note and instrument layer. Voices keep pointers to the layers inside m, so m
// must stay unchanged until they are rendered.
void SoundSynth::addMusic(const SoundRecipe::Music& m, std::vector<Voice>& voices) const {
    for (const auto& note : SoundSequencer::schedule(m)) {
        const auto& inst = *note.instrument;
        for (const auto& L : inst.layers) {
            // Hashing index + 1 gives each note its own variation of the layer's seed, including
            // the first, since hash(0) would leave the seed as it is.
            voices.push_back({&L, note.start + L.start, note.gate, SoundSequencer::frequency(note.midi),
                              note.velocity * inst.gain, std::clamp(inst.pan + L.pan, -1.0, 1.0),
                              inst.send * L.send, L.seed ^ hash(note.index + 1u), false});
        }
    }
}

void SoundSynth::renderAll(const std::vector<Voice>& voices) {
    // Voices are rendered side by side but mixed in their own order, so the sums (and the samples) are the
    // same whatever the number of threads. A batch's voices are held until mixed: a long piece has
    // hundreds of notes, so a batch is a couple of voices a thread, not more.
    constexpr std::size_t kBatch = 16;
    // hardware_concurrency() may return 0 when the count is unknown; the clamp turns that into one
    // thread.
    std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    std::vector<std::vector<double>> rendered(std::min(kBatch, voices.size()));
    for (std::size_t first = 0; first < voices.size(); first += kBatch) {
        std::size_t count = std::min(kBatch, voices.size() - first);
        auto work = [&](std::size_t lane) {
            // Lanes take interleaved slots: with 8 threads, lane 1 renders voices 1 and 9 of the
            // batch. No two lanes write the same slot, so no lock is needed.
            for (std::size_t i = lane; i < count; i += threads)
                rendered[i] = renderVoice(voices[first + i]);
        };
        if (count < 4 || threads == 1) {
            for (std::size_t lane = 0; lane < threads; ++lane)
                work(lane);
        } else {
            // The jthreads join when this block ends, so the whole batch is finished before mixing
            // reads it.
            std::vector<std::jthread> pool;
            for (std::size_t lane = 1; lane < threads; ++lane)
                pool.emplace_back(work, lane);
            work(0);
        }
        for (std::size_t i = 0; i < count; ++i)
            mix(voices[first + i], rendered[i]);
    }
}

void SoundSynth::addReverb() {
    const auto& rv = recipe_.reverb;
    Reverb reverb(fs_, rv.room, rv.damp);
    // Freeverb-style rooms come out about a third as loud as they go in.
    double wet = rv.wet * 3.0;
    // For a loop, the first lap only fills the reverb, so the tail of the clip's end is already
    // sounding at its start.
    for (int pass = recipe_.loop ? 0 : 1; pass < 2; ++pass) {
        for (std::size_t i = 0; i < frames_; ++i) {
            auto [l, r] = reverb.process(send_[i]);
            if (pass == 0) continue;
            if (dry_.size() == 2) {
                dry_[0][i] += l * wet;
                dry_[1][i] += r * wet;
            } else {
                dry_[0][i] += 0.5 * (l + r) * wet;
            }
        }
    }
}

// Any point of a ring-rendered loop joins smoothly; start it where the wave is quiet and flat so that
// starting playback from silence does not click either.
void SoundSynth::rotateToBestSeam() {
    std::size_t best = 0;
    double bestCost = 1e300;
    for (std::size_t i = 0; i < frames_; ++i) {
        // frames_ is added before subtracting because the index is unsigned and would wrap below
        // zero.
        std::size_t prev = (i + frames_ - 1) % frames_;
        std::size_t prev2 = (i + frames_ - 2) % frames_;
        std::size_t next = (i + 1) % frames_;
        double cost = 0.0;
        for (const auto& ch : dry_) {
            // step is the jump into this sample and bend the change of slope around it; the small
            // level term favours points near zero. Taking the worst channel means that the seam
            // has to suit all of them.
            double step = std::abs(ch[i] - ch[prev]);
            double bend = std::abs((ch[next] - ch[i]) - (ch[prev] - ch[prev2]));
            cost = std::max(cost, std::max(step, bend) + 0.05 * std::abs(ch[i]));
        }
        if (cost < bestCost) {
            bestCost = cost;
            best = i;
        }
    }
    // All channels turn by the same amount, which keeps them aligned.
    for (auto& ch : dry_)
        std::rotate(ch.begin(), ch.begin() + std::ptrdiff_t(best), ch.end());
}

std::vector<std::int16_t> SoundSynth::run() {
    std::vector<Voice> voices;
    for (const auto& L : recipe_.layers)
        addLayer(L, voices);
    if (recipe_.music) addMusic(*recipe_.music, voices);
    renderAll(voices);
    if (!send_.empty()) addReverb();
    for (auto& ch : dry_)
        applyFilters(recipe_.filters, ch, recipe_.loop);
    auto peakOf = [&] {
        double peak = 0.0;
        for (const auto& ch : dry_)
            for (double x : ch)
                peak = std::max(peak, std::abs(x));
        return peak;
    };
    if (recipe_.drive > 0.0) {
        // Saturate relative to the mix's own peak, so the amount does not depend on how loud the layers were.
        double peak = peakOf();
        double k = 1.0 + recipe_.drive;
        double norm = 1.0 / std::tanh(k);
        if (peak > 0.0)
            for (auto& ch : dry_)
                for (double& x : ch)
                    x = std::tanh(k * x / peak) * norm;
    }
    // The seam is chosen after filters and drive, since both change the waveform it is judged on.
    if (recipe_.loop && recipe_.autoSeam) rotateToBestSeam();

    double peak = peakOf();
    // A peakDb of -1 gives a target of about 0.891 of full scale. A silent mix gets scale 0
    // instead of a division by zero.
    double scale = peak > 0.0 ? std::pow(10.0, recipe_.peakDb / 20.0) / peak : 0.0;
    if (!recipe_.loop) {
        // Whatever was still sounding at the end fades in 3 ms instead of stopping dead.
        std::size_t fade = std::min(frames_, std::size_t(0.003 * fs_));
        for (auto& ch : dry_)
            for (std::size_t i = 0; i < fade; ++i)
                ch[frames_ - 1 - i] *= double(i) / double(fade);
    }
    // Frames are interleaved by channel. The clamp holds values within the 16-bit range even if
    // peakDb is above 0.
    std::vector<std::int16_t> out(frames_ * dry_.size());
    for (std::size_t i = 0; i < frames_; ++i)
        for (std::size_t ch = 0; ch < dry_.size(); ++ch)
            out[i * dry_.size() + ch] =
                std::int16_t(std::clamp(std::lround(dry_[ch][i] * scale * 32767.0), -32767L, 32767L));
    return out;
}

// dry_ is sized from frames_, so frames_ has to be declared before it in the class. An empty send_
// is how mix() and run() know that reverb is off.
SoundSynth::SoundSynth(const SoundRecipe& r)
    : recipe_(r),
      fs_(r.sampleRate),
      frames_(frameCount(r)),
      dry_(std::size_t(r.channels), std::vector<double>(frames_, 0.0)) {
    if (r.reverb.on) send_.assign(frames_, 0.0);
}

// At least one frame, so the modulo by frames_ in the ring code has no zero divisor.
std::size_t SoundSynth::frameCount(const SoundRecipe& r) {
    return std::max<std::size_t>(1, std::size_t(std::llround(r.length * r.sampleRate)));
}

std::vector<std::int16_t> SoundSynth::samples(const SoundRecipe& recipe) {
    SoundSynth synth(recipe);
    return synth.run();
}

SoundClipHandle SoundSynth::render(const SoundRecipe& recipe, std::string name) {
    SoundSynth synth(recipe);
    return std::make_shared<const SoundClip>(std::move(name), recipe.sampleRate, recipe.channels, synth.run(),
                                             recipe.loop);
}

SoundClipHandle SoundSynth::fromText(std::string_view text, std::string name, std::string_view source) {
    try {
        // name is copied here because the fallback below still needs it after a failed parse.
        // Other exception types pass through to the caller.
        return render(SoundRecipe::parse(text), name);
    } catch (const SoundRecipeError& e) {
        Log::error("sound recipe " + std::string(source) + ": " + e.what() + " (playing silence instead)");
    }
    return SoundClip::silent(std::move(name));
}

SoundClipHandle SoundSynth::fromFile(const std::filesystem::path& file, std::string name) {
    std::string error;
    const auto text = Assets::readText(file, &error);
    if (!text) {
        Log::error("sound recipe " + file.string() + ": " + error + " (playing silence instead)");
        return SoundClip::silent(std::move(name));
    }
    return fromText(*text, std::move(name), file.string());
}

}  // namespace engine
