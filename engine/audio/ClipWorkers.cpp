#include "engine/audio/ClipWorkers.hpp"

#include <malloc.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {
class Pool {
  public:
    ~Pool() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
            jobs_.clear();
        }
        wake_.notify_all();
        for (auto& t : threads_)
            t.join();
    }

    void post(std::function<void()> job) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs_.push_back(std::move(job));
            if (int(threads_.size()) < ClipWorkers::threadCount() && idle_ == 0)
                threads_.emplace_back([this] { work(); });
        }
        wake_.notify_one();
    }

  private:
    void work() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            ++idle_;
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            --idle_;
            if (stopping_) return;
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            // A clip's working buffers were freed into this thread's heap, which keeps them for a later
            // job that may never come: hand the pages back.
            malloc_trim(0);
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    int idle_ = 0;
    bool stopping_ = false;
};

Pool& pool() {
    static Pool p;
    return p;
}
}  // namespace

void ClipWorkers::post(std::function<void()> job) {
    pool().post(std::move(job));
}

int ClipWorkers::threadCount() {
    // Sound is made while the renderer's own threads draw: take a small share of the cores.
    static const int n = std::clamp(int(std::thread::hardware_concurrency()) / 4, 1, 3);
    return n;
}

}  // namespace engine
