/*
 * Keeps a world's suspended routines and delayed calls in lists and wakes due entries at three
 * points: after Update, after a fixed step and at the end of the frame. Start runs a routine up to
 * its first wait; Suspend records what it waits for; a pass later tests that and calls Wake, which
 * resumes the frame or runs a task's callback. Finished entries stay listed until Sweep, because
 * the passes walk by index while script code may add to the lists. Stopping a routine from inside
 * itself only sets a flag; its frame is freed once it suspends.
 */
#include "platform/engine/RoutineScheduler.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Future.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/World.h"
#include "platform/engine/WorldClock.h"

namespace sk {

using detail::RoutineState;
using detail::RoutineWait;

RoutineScheduler::RoutineScheduler(World& world) : world_(world) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : routines_) {
        s->stopped = true;
        if (s->root) {
            auto root = std::exchange(s->root, {});
            root.destroy();
        }
    }
}

Coroutine RoutineScheduler::Start(MonoBehaviour& owner, Routine routine) {
    if (!routine.valid())
        return {};
    if (owner.destroyed() || !owner.gameObject().activeInHierarchy()) {
        world_.log().Warning("Coroutine couldn't be started because the game object '" +
                             owner.name() + "' is inactive!");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->self = state;
    state->world = &world_;
    state->owner = &owner;
    state->root = routine.Release();
    state->root.promise().state = state.get();
    state->leaf = state->root;
    // Listed before its first run, so a StopAll made by the routine's own code finds it. That run
    // happens here, before the token is returned; a routine that never waits yields a token whose
    // running() is false.
    routines_.push_back(state);
    Resume(*state);
    return Coroutine(state);
}

void RoutineScheduler::Suspend(RoutineState& state, RoutineWait wait) {
    state.wait = wait;
    // The mark is the count of points already passed. With fixedPoints_ at 7, a fixed-step wait is
    // due when the counter reaches 8; frame-based waits compare frame numbers the same way.
    switch (wait) {
        case RoutineWait::EndOfFrame:
            state.mark = endOfFramePoints_;
            break;
        case RoutineWait::FixedUpdate:
            state.mark = fixedPoints_;
            break;
        default:
            state.mark = static_cast<std::uint64_t>(world_.clock().frameCount());
            break;
    }
}

void RoutineScheduler::AddTaskWait(RoutineWait wait, double until, std::function<bool()> predicate,
                                   std::function<void()> onDue) {
    // This state has no root, leaf or owner: Resume would refuse it and StopAll passes over it, so
    // Wake ends it through onDue.
    auto state = std::make_shared<RoutineState>();
    state->self = state;
    state->world = &world_;
    state->until = until;
    state->predicate = std::move(predicate);
    state->onDue = std::move(onDue);
    Suspend(*state, wait);
    routines_.push_back(std::move(state));
}

void RoutineScheduler::Wake(RoutineState& state) {
    if (!state.onDue) {
        Resume(state);
        return;
    }
    auto fn = std::move(state.onDue);
    state.onDue = nullptr;
    state.predicate = nullptr;
    // Marked finished before the callback runs, so nothing the callback triggers can fire it a
    // second time.
    state.finished = true;
    holes_ = true;
    fn();
}

void RoutineScheduler::Resume(RoutineState& state) {
    if (state.finished || state.stopped || state.running || !state.leaf)
        return;
    // Cleared before resuming, because the routine sets its next wait and predicate during the
    // resume, and clearing later would erase them.
    state.wait = RoutineWait::None;
    state.predicate = nullptr;
    state.running = true;
    auto keep = state.self.lock();  // the state must outlive its own resume
    state.leaf.resume();
    state.running = false;
    if (state.finished || state.stopped)
        Finish(state);
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (state.running)
        return;  // freed once it suspends
    state.finished = true;
    state.owner = nullptr;
    state.predicate = nullptr;
    // Destroying the frame runs the destructors of its locals, which may call back in; finished is
    // already set and root is emptied first, so a nested Stop does nothing.
    if (state.root) {
        auto root = std::exchange(state.root, {});
        state.leaf = {};
        root.destroy();
    }
    holes_ = true;
}

void RoutineScheduler::Stop(const Coroutine& routine) {
    auto state = routine.state_.lock();
    if (!state || state->finished)
        return;
    state->stopped = true;
    Finish(*state);
}

void RoutineScheduler::StopAll(MonoBehaviour& owner) {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        auto state = routines_[i];
        if (state->owner != &owner || state->finished)
            continue;
        state->stopped = true;
        Finish(*state);
    }
}

// Pending task waits are counted too, as they share the list.
std::size_t RoutineScheduler::runningCount() const {
    std::size_t n = 0;
    for (const auto& s : routines_)
        n += (!s->finished && !s->stopped) ? 1 : 0;
    return n;
}

bool RoutineScheduler::Due(const RoutineState& s) const {
    const auto frame = static_cast<std::uint64_t>(world_.clock().frameCount());
    // A new frame is needed, so a wait of 0 seconds begun in frame 100 is due in frame 101, not
    // again in the same pass.
    const bool later = frame > s.mark;
    switch (s.wait) {
        case RoutineWait::NextFrame:
            return later;
        case RoutineWait::Seconds:
            return later && world_.clock().timeAsDouble() + WorldClock::kDueTolerance >= s.until;
        case RoutineWait::Realtime:
            return later &&
                   world_.clock().unscaledTimeAsDouble() + WorldClock::kDueTolerance >= s.until;
        case RoutineWait::Until:
            // A missing predicate never comes true here, while the While case treats it as already
            // false and goes on in the next frame.
            return later && s.predicate && s.predicate();
        case RoutineWait::While:
            return later && (!s.predicate || !s.predicate());
        case RoutineWait::Routine: {
            // No new frame is required: if the awaited routine ended earlier in this pass, the
            // waiter resumes in the same pass. An expired state counts as ended.
            auto other = s.awaited.lock();
            return !other || other->finished || other->stopped;
        }
        default:
            return false;
    }
}

void RoutineScheduler::AfterUpdate() {
    // The size is taken once, so routines started during the pass, which already ran to their
    // first wait, are first tested in the next one.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineState& s = *routines_[i];
        if (s.finished || s.stopped || s.running)
            continue;
        if (Due(s))
            Wake(s);
    }
    RunInvokes();
}

void RoutineScheduler::AfterFixedStep() {
    // Counting up first matters: a routine that waits again during this pass gets the new count as
    // its mark, so 8 < 8 fails and it runs once per step.
    ++fixedPoints_;
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineState& s = *routines_[i];
        if (s.finished || s.stopped || s.running)
            continue;
        if (s.wait == RoutineWait::FixedUpdate && s.mark < fixedPoints_)
            Wake(s);
    }
}

void RoutineScheduler::EndOfFrame() {
    ++endOfFramePoints_;
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineState& s = *routines_[i];
        if (s.finished || s.stopped || s.running)
            continue;
        if (s.wait == RoutineWait::EndOfFrame && s.mark < endOfFramePoints_)
            Wake(s);
    }
}

void RoutineScheduler::ResumeExternal(const std::shared_ptr<RoutineState>& state,
                                      std::coroutine_handle<> at) {
    // A completion counts only for the innermost frame while it is in an external wait; one
    // arriving after the routine moved on to, say, a timed wait is dropped.
    if (state->finished || state->stopped || state->leaf != at)
        return;
    if (state->wait != RoutineWait::External)
        return;
    Resume(*state);
}

void RoutineScheduler::Sweep() {
    if (holes_) {
        std::erase_if(routines_,
                      [](const std::shared_ptr<RoutineState>& s) { return s->finished; });
        holes_ = false;
    }
    std::erase_if(invokes_, [](const PendingInvoke& p) { return p.cancelled; });
}

// ---- delayed calls ----

void RoutineScheduler::Invoke(MonoBehaviour& owner, std::string_view method, float delay,
                              float period) {
    if (!owner.messages().Has(method)) {
        world_.log().Warning("Trying to Invoke method: " + owner.name() + "." +
                             detail::LogSafe(method) + " couldn't be called.");
        return;
    }
    PendingInvoke p;
    p.owner = &owner;
    p.method = std::string(method);
    p.due = world_.clock().timeAsDouble() + std::max(0.0f, delay);
    p.period = period;
    invokes_.push_back(std::move(p));
}

void RoutineScheduler::CancelInvoke(MonoBehaviour& owner, std::string_view method, bool all) {
    // Only flagged, since a method called from RunInvokes may cancel while the list is being
    // walked; Sweep erases.
    for (auto& p : invokes_) {
        if (p.owner == &owner && (all || p.method == method))
            p.cancelled = true;
    }
}

// A one-shot call is flagged before its method runs, so it no longer counts from inside that
// method; a repeating one does.
bool RoutineScheduler::IsInvoking(const MonoBehaviour& owner, std::string_view method,
                                  bool any) const {
    for (const auto& p : invokes_) {
        if (!p.cancelled && p.owner == &owner && (any || p.method == method))
            return true;
    }
    return false;
}

void RoutineScheduler::Forget(MonoBehaviour& owner) {
    StopAll(owner);
    CancelInvoke(owner, {}, true);
}

void RoutineScheduler::RunInvokes() {
    const double now = world_.clock().timeAsDouble() + WorldClock::kDueTolerance;
    const std::size_t n = invokes_.size();
    // The inner loop catches up on missed periods: due 1.0, period 0.25 and now 1.6 give calls for
    // 1.0, 1.25 and 1.5, leaving due at 1.75. One entry makes at most 1000 calls in a pass.
    for (std::size_t i = 0; i < n; ++i) {
        // Calls may add invokes (and move the list): index, never keep references.
        for (int guard = 0; guard < 1000; ++guard) {
            if (invokes_[i].cancelled || invokes_[i].due > now)
                break;
            MonoBehaviour* owner = invokes_[i].owner;
            std::string method = invokes_[i].method;
            // Settled before the call, so a method that cancels its own repetition ends the loop
            // at the next test.
            if (invokes_[i].period < 0) {
                invokes_[i].cancelled = true;
            } else {
                invokes_[i].due += invokes_[i].period;
            }
            if (owner != nullptr && !owner->destroyed())
                owner->CallMessage(method);
        }
    }
}

namespace detail {

namespace {

std::shared_ptr<ResultState<void>> ScheduleWait(RoutineWait wait, double until,
                                                std::function<bool()> predicate) {
    auto signal = std::make_shared<ResultState<void>>();
    World* world = World::Current();
    if (world == nullptr) {
        signal->Set(std::monostate{});  // no world, no frames: nothing to wait for
        return signal;
    }
    world->routines().AddTaskWait(wait, until, std::move(predicate),
                                  [signal] { signal->Set(std::monostate{}); });
    return signal;
}

// Without a world the 0 has no effect: ScheduleWait then completes at once and ignores the
// deadline.
double Now(bool realtime) {
    World* world = World::Current();
    if (world == nullptr)
        return 0;
    return realtime ? world->clock().unscaledTimeAsDouble() : world->clock().timeAsDouble();
}

}  // namespace

std::shared_ptr<ResultState<void>> ScheduleTaskWait(const WaitForSeconds& w) {
    return ScheduleWait(RoutineWait::Seconds, Now(false) + w.seconds, nullptr);
}
std::shared_ptr<ResultState<void>> ScheduleTaskWait(const WaitForSecondsRealtime& w) {
    return ScheduleWait(RoutineWait::Realtime, Now(true) + w.seconds, nullptr);
}
std::shared_ptr<ResultState<void>> ScheduleTaskWait(const WaitUntil& w) {
    return ScheduleWait(RoutineWait::Until, 0, w.predicate);
}
std::shared_ptr<ResultState<void>> ScheduleTaskWait(const WaitWhile& w) {
    return ScheduleWait(RoutineWait::While, 0, w.predicate);
}
std::shared_ptr<ResultState<void>> ScheduleTaskWait(const NextFrame&) {
    return ScheduleWait(RoutineWait::NextFrame, 0, nullptr);
}
std::shared_ptr<ResultState<void>> ScheduleTaskWait(const WaitForEndOfFrame&) {
    return ScheduleWait(RoutineWait::EndOfFrame, 0, nullptr);
}
std::shared_ptr<ResultState<void>> ScheduleTaskWait(const WaitForFixedUpdate&) {
    return ScheduleWait(RoutineWait::FixedUpdate, 0, nullptr);
}

}  // namespace detail

}  // namespace sk
