#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class RoutineScheduler;
struct RoutineState;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, ScaledSeconds, RealSeconds, NextFrame, EndOfFrame, Until };
    Kind kind = Kind::None;
    double until = 0;       // clock value for the seconds kinds
    long long frame = 0;    // frame in which the wait began
    std::function<bool()> condition;
};

// Return type of a stepwise routine (a C++20 coroutine). Keep to member coroutines or free functions
// taking parameters by value; hold no references across a wait.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

private:
    Handle h_;
};

// Refers to a started routine; tests false once it has finished or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool running() const;
    explicit operator bool() const { return running(); }
    const std::weak_ptr<RoutineState>& state() const { return state_; }

private:
    std::weak_ptr<RoutineState> state_;
};

// Awaitables. Seconds of scaled time:
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Seconds of real (unscaled) time:
struct WaitForRealSeconds {
    float seconds;
    explicit WaitForRealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Until the routines of the next frame are resumed:
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Until the end of this frame, after rendering:
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Until the condition holds (checked once a frame):
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Until another started routine has finished:
struct WaitForRoutine {
    RoutineHandle routine;
    explicit WaitForRoutine(RoutineHandle r) : routine(std::move(r)) {}
    bool await_ready() const noexcept { return !routine.running(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct RoutineState {
    Routine::Handle handle;
    const void* owner = nullptr;  // the component
    const void* group = nullptr;  // its scene object
    std::weak_ptr<const void> ownerLife;
    std::string name;
    bool running = false;  // inside a resume right now
    bool stopped = false;
    bool finished = false;
};

// Keeps every started routine and resumes each at its point in the frame.
class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineHandle start(Routine routine, const void* owner, const void* group, std::weak_ptr<const void> ownerLife,
                        std::string name);
    void stop(const RoutineHandle& routine);
    void stopNamed(const void* owner, const std::string& name);
    void stopOwner(const void* owner);
    void stopGroup(const void* group);
    void stopAll();
    // Resumes every routine whose wait (other than end of frame) is over.
    void resumeFrame(long long frame, double scaledNow, double realNow);
    void resumeEndOfFrame();
    std::size_t count() const;

private:
    void resume(RoutineState& s);
    void stopState(RoutineState& s);
    void compact();
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace engine
