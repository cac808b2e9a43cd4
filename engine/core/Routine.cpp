/*
 * Runs coroutines that suspend on timed, per-frame or conditional waits. Each awaiter records its
 * wait in the coroutine's promise, and the scheduler's two passes, resumeFrame and
 * resumeEndOfFrame, read it to decide whom to resume. start runs a routine to its first wait at
 * once. Stopping destroys the coroutine frame, except while that routine is executing, when resume
 * does it after the next suspension. Finished and stopped states stay in the list until compact
 * removes them at the end of a pass.
 */
#include "engine/core/Routine.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace engine {

namespace {
// Clocks compared with a little slack, so that a wait of 0.2 s at 1/60 s frames does not slip a frame
// on rounding of the summed frame times.
constexpr double kSlack = 1e-7;

// Stamps the wait with the current frame, which resumeFrame uses to avoid resuming a routine in
// the frame where it began waiting. It also clears the condition, so a caller that needs one must
// set it afterwards.
void setWait(Routine::Handle h, RoutineWait::Kind kind, double until = 0) {
    auto& w = h.promise().wait;
    w.kind = kind;
    w.until = until;
    w.frame = Time::frameCount();
    w.condition = nullptr;
}
}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

bool RoutineHandle::running() const {
    auto s = state_.lock();
    return s && !s->stopped && !s->finished;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    // The deadline is absolute: a wait of 0.2 s begun at 3.0 is due in the first later frame whose
    // time reaches 3.2, less the slack. A wait of 0 s still lasts until a later frame.
    setWait(h, RoutineWait::Kind::ScaledSeconds, Time::timeExact() + seconds);
}
void WaitForRealSeconds::await_suspend(Routine::Handle h) const {
    setWait(h, RoutineWait::Kind::RealSeconds, Time::realTimeExact() + seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const { setWait(h, RoutineWait::Kind::NextFrame); }
void EndOfFrame::await_suspend(Routine::Handle h) const { setWait(h, RoutineWait::Kind::EndOfFrame); }
void WaitUntil::await_suspend(Routine::Handle h) const {
    setWait(h, RoutineWait::Kind::Until);
    h.promise().wait.condition = condition;
}
void WaitForRoutine::await_suspend(Routine::Handle h) const {
    setWait(h, RoutineWait::Kind::Until);
    RoutineHandle r = routine;
    // The lambda holds its own copy of the handle. A handle whose state is gone reports not
    // running, so waiting on a routine that has already ended does not hang.
    h.promise().wait.condition = [r] { return !r.running(); };
}

RoutineScheduler::~RoutineScheduler() { stopAll(); }

RoutineHandle RoutineScheduler::start(Routine routine, const void* owner, const void* group,
                                      std::weak_ptr<const void> ownerLife, std::string name) {
    auto s = std::make_shared<RoutineState>();
    s->handle = routine.release();
    if (!s->handle) return {};
    s->owner = owner;
    s->group = group;
    s->ownerLife = std::move(ownerLife);
    s->name = std::move(name);
    // Listed before its first run, so that code inside the routine can already find it through the
    // stop functions.
    routines_.push_back(s);
    RoutineHandle handle(s);
    resume(*s);  // runs up to the first wait inside the starting call
    return handle;
}

void RoutineScheduler::resume(RoutineState& s) {
    if (s.stopped || s.finished || !s.handle) return;
    // A default-constructed weak_ptr counts as expired as well, so start needs a live ownerLife or
    // the routine is destroyed before it runs at all.
    if (s.ownerLife.expired()) {
        stopState(s);
        return;
    }
    // While this is set, stopState only marks the routine, because destroying a coroutine that is
    // executing is undefined behaviour.
    s.running = true;
    s.handle.resume();
    s.running = false;
    auto& p = s.handle.promise();
    if (p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& e) {
            Log::error("Routine '" + s.name + "' failed: " + e.what());
        } catch (...) {
            Log::error("Routine '" + s.name + "' failed");
        }
        p.error = nullptr;
        s.finished = true;
    }
    if (s.handle.done()) s.finished = true;
    // Covers a normal end, an exception and a stop requested from inside the run. Clearing the
    // handle prevents a second destroy and lets compact drop the state.
    if (s.finished || s.stopped) {
        s.handle.destroy();
        s.handle = nullptr;
    }
}

void RoutineScheduler::stopState(RoutineState& s) {
    if (s.stopped || s.finished) return;
    s.stopped = true;
    // A routine that stops itself is destroyed once it has suspended again.
    if (!s.running && s.handle) {
        s.handle.destroy();
        s.handle = nullptr;
    }
}

void RoutineScheduler::stop(const RoutineHandle& routine) {
    if (auto s = routine.state().lock()) stopState(*s);
}

void RoutineScheduler::stopNamed(const void* owner, const std::string& name) {
    for (std::size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i]->owner == owner && routines_[i]->name == name) stopState(*routines_[i]);
}

void RoutineScheduler::stopOwner(const void* owner) {
    // An index is used because destroying a frame runs the destructors of its locals; if one
    // starts a routine, the vector may grow and iterators would dangle.
    for (std::size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i]->owner == owner) stopState(*routines_[i]);
}

void RoutineScheduler::stopGroup(const void* group) {
    for (std::size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i]->group == group) stopState(*routines_[i]);
}

void RoutineScheduler::stopAll() {
    for (std::size_t i = 0; i < routines_.size(); ++i) stopState(*routines_[i]);
}

void RoutineScheduler::resumeFrame(long long frame, double scaledNow, double realNow) {
    // Routines started during this pass ran to their first wait already; they wait for the next pass.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n && i < routines_.size(); ++i) {
        // The shared_ptr copy keeps the state alive and reachable even if the resumed routine
        // starts others and the vector reallocates.
        auto s = routines_[i];
        if (s->stopped || s->finished || !s->handle) continue;
        auto& w = s->handle.promise().wait;
        // A wait begun in frame 10 is first considered in frame 11, so a routine looping on
        // NextFrame advances one step per frame.
        if (w.frame >= frame) continue;
        bool due = false;
        switch (w.kind) {
            case RoutineWait::Kind::ScaledSeconds: due = scaledNow + kSlack >= w.until; break;
            case RoutineWait::Kind::RealSeconds: due = realNow + kSlack >= w.until; break;
            case RoutineWait::Kind::NextFrame:
            case RoutineWait::Kind::None: due = true; break;
            case RoutineWait::Kind::EndOfFrame: due = false; break;
            case RoutineWait::Kind::Until: due = !w.condition || w.condition(); break;
        }
        if (due) resume(*s);
    }
    compact();
}

void RoutineScheduler::resumeEndOfFrame() {
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n && i < routines_.size(); ++i) {
        auto s = routines_[i];
        if (s->stopped || s->finished || !s->handle) continue;
        // There is no frame check here, so a wait begun earlier in this frame ends in it. A
        // routine that waits for the end of frame again is not revisited until the next pass.
        if (s->handle.promise().wait.kind == RoutineWait::Kind::EndOfFrame) resume(*s);
    }
    compact();
}

void RoutineScheduler::compact() {
    // Runs after the loops and never inside them, since erasing midway would shift the indices and
    // skip routines.
    std::erase_if(routines_, [](const auto& s) { return !s->handle && !s->running; });
}

std::size_t RoutineScheduler::count() const {
    return std::size_t(std::count_if(routines_.begin(), routines_.end(),
                                     [](const auto& s) { return !s->stopped && !s->finished; }));
}

}  // namespace engine
