#include "engine/platform/RunReport.hpp"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
// The settled part of a run starts this long after the last scene's first frame, past its first uploads.
constexpr double kSettle = 1.0;

double bootSeconds() {
    timespec t{};
    clock_gettime(CLOCK_BOOTTIME, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// When the kernel started this process, in seconds since boot; -1 when /proc cannot tell.
double startSeconds() {
    std::ifstream in("/proc/self/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = all.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(all.substr(close + 2));
    std::string field;
    // Field 22 of the line is the start time; the name (field 2) ends at the last ')'.
    for (int i = 3; i <= 22 && rest >> field; ++i)
        if (i == 22) return double(std::strtoull(field.c_str(), nullptr, 10)) / double(sysconf(_SC_CLK_TCK));
    return -1;
}

// The resident memory now, split into the process's own (heap, stacks, textures) and mapped files
// (the libraries' code, much of it the software renderer's compiler), from /proc/self/status.
std::string residentSplit() {
    std::ifstream in("/proc/self/status");
    std::string line;
    double anon = -1, file = -1;
    while (std::getline(in, line)) {
        if (line.rfind("RssAnon:", 0) == 0) anon = std::atof(line.c_str() + 8) / 1024.0;
        if (line.rfind("RssFile:", 0) == 0) file = std::atof(line.c_str() + 8) / 1024.0;
    }
    if (anon < 0 || file < 0) return {};
    char text[160];
    std::snprintf(text, sizeof text, "  resident at exit   %.1f MB own, %.1f MB of mapped files\n", anon,
                  file);
    return text;
}

double peakResidentMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}
}  // namespace

RunReport::RunReport() {
    processSeconds();
}

double RunReport::processSeconds() {
    static const double start = [] {
        const double s = startSeconds();
        return s >= 0 ? s : bootSeconds();
    }();
    return bootSeconds() - start;
}

double RunReport::cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

void RunReport::frameDone(bool presented) {
    const double now = processSeconds();
    ++frames_;
    if (presented) {
        ++presented_;
        if (firstFrameAt_ < 0) firstFrameAt_ = now;
        for (SceneMark& s : scenes_)
            if (s.shownAt < 0 && s.oldPictures-- <= 0) s.shownAt = now;
    }
    if (firstFrameAt_ < 0) return;
    const double settleFrom = (scenes_.empty() ? firstFrameAt_ : scenes_.back().shownAt) + kSettle;
    if (settledAt_ < 0 && now >= settleFrom) {
        settledAt_ = now;
        settledCpu_ = cpuSeconds();
        settledFrames_ = frames_;
        settledPresented_ = presented_;
    }
    lastPresentAt_ = now;
}

void RunReport::sceneLoaded(const std::string& name, bool oldPicturePending) {
    SceneMark m;
    m.name = name;
    m.askedAt = frames_ > 0 ? lastPresentAt_ : processSeconds();
    // A load inside the frame loop comes after that frame was drawn: its present still shows the old scene.
    m.oldPictures = frames_ > 0 && oldPicturePending ? 1 : 0;
    scenes_.push_back(m);
    settledAt_ = -1;
}

std::string RunReport::text() const {
    const double now = processSeconds(), cpu = cpuSeconds();
    char line[256];
    std::string out = "run report\n";
    double load[3] = {0, 0, 0};
    if (getloadavg(load, 3) < 3) load[0] = load[1] = load[2] = -1;
    std::snprintf(line, sizeof line, "  load average       %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    out += line;
    std::snprintf(line, sizeof line, "  first frame        %.3f s after the process started\n",
                  firstFrameAt_);
    out += line;
    for (std::size_t i = 1; i < scenes_.size(); ++i) {
        const SceneMark& s = scenes_[i];
        if (s.shownAt < 0) continue;
        std::snprintf(line, sizeof line,
                      "  scene '%s'  first frame at %.3f s, %.3f s after the frame before\n", s.name.c_str(),
                      s.shownAt, s.shownAt - s.askedAt);
        out += line;
    }
    const double span = now - firstFrameAt_;
    if (frames_ > 1 && span > 0) {
        std::snprintf(line, sizeof line,
                      "  whole run          %ld frames in %.2f s: %.1f fps, %.1f ms CPU a frame\n", frames_,
                      span, double(frames_ - 1) / span, cpu / double(frames_) * 1000.0);
        out += line;
    }
    // The last scene once past its first second: what a player sitting in it costs.
    const long settled = frames_ - settledFrames_;
    if (settledAt_ >= 0 && settled > 0 && lastPresentAt_ > settledAt_) {
        const double s = lastPresentAt_ - settledAt_, c = cpu - settledCpu_;
        std::snprintf(
            line, sizeof line,
            "  settled            %ld frames in %.2f s: %.1f fps, %.1f ms CPU a frame, %.0f %% of a core\n"
            "                     (%ld of them drawn, the others left the picture as it was)\n",
            settled, s, double(settled) / s, c / double(settled) * 1000.0, c / s * 100.0,
            presented_ - settledPresented_);
        out += line;
    }
    std::snprintf(line, sizeof line, "  peak resident      %.1f MB\n", peakResidentMb());
    out += line;
    out += residentSplit();
    return out;
}

}  // namespace engine
