#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace engine {

// The figures of one timed run of the game, as a player's machine sees them: time from the process's
// start to the first presented frame, the hitch before each later scene's first frame, frames per second,
// CPU time of the whole process (all threads) per frame, and peak resident memory. Feed it every frame;
// it prints one block when the run ends. A frame that left the picture as it was counts as a frame shown
// (the screen holds it) but not as one presented.
class RunReport {
  public:
    RunReport();

    // Right after each frame, with whether it was handed to the window.
    void frameDone(bool presented);
    // A scene has just been loaded inside a frame; `oldPicturePending` when that frame's picture (drawn
    // before the load) is still to be presented, so the scene's first is the one after it.
    void sceneLoaded(const std::string& name, bool oldPicturePending = true);
    // The figures as text (several lines), for the log or stdout.
    std::string text() const;

    // Seconds since the process started (the kernel's start time, 10 ms grain), for any caller.
    static double processSeconds();

  private:
    struct SceneMark {
        std::string name;
        double askedAt = 0;  // s since start: the last frame presented before the load
        double shownAt = -1;
        int oldPictures = 0;  // presents still showing what was drawn before the load
    };
    static double cpuSeconds();

    double firstFrameAt_ = -1;
    // The settled part: from a second after the last scene's first frame to the end.
    double settledAt_ = -1;
    double settledCpu_ = 0;
    long settledFrames_ = 0;
    long settledPresented_ = 0;
    double lastPresentAt_ = 0;
    long frames_ = 0;
    long presented_ = 0;
    std::vector<SceneMark> scenes_;
};

}  // namespace engine
