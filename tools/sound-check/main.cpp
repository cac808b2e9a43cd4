// sound-check: renders sound recipes and prints their levels and loop seams.
//   sound-check [--dir FOLDER] [--wav OUT_FOLDER] [name ...]
// With no names every recipe in the folder is checked. Exit status 1 when a recipe is broken or a clip
// breaks a limit: peak above -1 dBFS, clipped samples, a loop seam of 1 % of the peak or more, or a
// one-shot that does not end in silence.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/ClipStats.hpp"
#include "engine/audio/SoundLibrary.hpp"
#include "engine/audio/WavFile.hpp"
#include "engine/core/Log.hpp"

namespace {
// As a linear amplitude this is 10^(-1/20), about 0.89 of full scale.
constexpr double kMaxPeakDb = -1.0;
// A fraction, not a percentage. It limits the step and slope at a loop's seam and also the end
// level of a one-shot.
constexpr double kMaxSeam = 0.01;

int usage() {
    std::fprintf(stderr, "usage: sound-check [--dir FOLDER] [--wav OUT_FOLDER] [name ...]\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path dir = engine::SoundLibrary::defaultFolder();
    std::filesystem::path wavDir;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // The conditional yields a reference, so the value lands in dir or wavDir. An option in
        // last place has no value, fails this test and falls through to the usage branch below.
        if ((arg == "--dir" || arg == "--wav") && i + 1 < argc)
            (arg == "--dir" ? dir : wavDir) = argv[++i];
        else if (arg.rfind("--", 0) == 0)
            return usage();
        else
            names.push_back(arg);
    }
    engine::SoundLibrary library(dir);
    // Names given on the command line are kept as they are; only an empty list is filled from the
    // folder.
    if (names.empty()) names = library.names();
    if (names.empty()) {
        std::fprintf(stderr, "sound-check: no recipes in %s\n", dir.string().c_str());
        return 1;
    }
    if (!wavDir.empty()) std::filesystem::create_directories(wavDir);

    std::printf("%-16s %-4s %2s %8s %8s %8s %5s %8s %8s %8s %8s  %s\n", "clip", "kind", "ch", "length_s",
                "peak_dB", "rms_dB", "clip", "seam_%", "slope_%", "step99_%", "render_ms", "verdict");
    int failures = 0;
    for (const auto& name : names) {
        // A broken recipe is recognised by the error entries logged while it is fetched, so they
        // are counted before and after: 3 before and 4 after marks this clip, while errors from
        // earlier clips do not.
        std::size_t errorsBefore = 0;
        for (const auto& e : engine::Log::entries())
            errorsBefore += e.level == engine::Log::Level::Error;
        // Times only the fetch, leaving out the measuring and the WAV output.
        auto begin = std::chrono::steady_clock::now();
        auto clip = library.get(name);
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        std::size_t errorsAfter = 0;
        for (const auto& e : engine::Log::entries())
            errorsAfter += e.level == engine::Log::Level::Error;

        auto s = engine::ClipStats::measure(*clip);
        std::string verdict;
        // Joins problems with commas, so one clip can report several.
        auto problem = [&](const std::string& p) { verdict += (verdict.empty() ? "" : ", ") + p; };
        if (errorsAfter > errorsBefore) problem("broken recipe");
        // The small tolerance keeps a clip set to exactly -1 dB from failing through rounding:
        // -0.9995 passes, -0.99 fails.
        if (s.peakDb > kMaxPeakDb + 1e-3) problem("peak above -1 dBFS");
        if (s.clipped) problem("clipped");
        // Either measure is enough to fail: a step of 0.004 with a slope of 0.012 is a bad seam,
        // printed as 0.400 and 1.200 percent.
        if (clip->loop() && (s.seamStep >= kMaxSeam || s.seamSlope >= kMaxSeam)) problem("seam");
        if (!clip->loop() && s.endLevel >= kMaxSeam) problem("does not end in silence");
        if (verdict.empty())
            verdict = "ok";
        else
            ++failures;

        // One-shots have no seam, so the other branch prints dashes at the same width to keep the
        // columns aligned.
        if (clip->loop())
            std::printf("%-16s %-4s %2d %8.3f %8.2f %8.2f %5zu %8.3f %8.3f %8.3f %8.1f  %s\n", name.c_str(),
                        "loop", clip->channels(), s.length, s.peakDb, s.rmsDb, s.clipped, 100.0 * s.seamStep,
                        100.0 * s.seamSlope, 100.0 * s.typicalStep, ms, verdict.c_str());
        else
            std::printf("%-16s %-4s %2d %8.3f %8.2f %8.2f %5zu %8s %8s %8.3f %8.1f  %s\n", name.c_str(),
                        "once", clip->channels(), s.length, s.peakDb, s.rmsDb, s.clipped, "-", "-",
                        100.0 * s.typicalStep, ms, verdict.c_str());
        // Clips that failed a check are written too, so they can be listened to. A failed write
        // adds to failures on top of a bad verdict, which does no harm because the exit status
        // only tests for zero.
        if (!wavDir.empty() && !engine::WavFile::write(*clip, wavDir / (name + ".wav"))) {
            std::fprintf(stderr, "sound-check: cannot write %s\n",
                         (wavDir / (name + ".wav")).string().c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
