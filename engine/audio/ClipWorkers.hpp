#pragma once

#include <functional>

namespace engine {

// A few background threads that make sound clips while the game goes on. Jobs run in the order posted;
// the threads start on the first post and are joined when the program ends (a job still queued then is
// dropped, one running is finished).
class ClipWorkers {
  public:
    static void post(std::function<void()> job);
    // How many threads there are: a small share of the machine, at least one.
    static int threadCount();
};

}  // namespace engine
