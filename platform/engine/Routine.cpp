/*
 * Connects coroutine frames to the scheduler through a shared RoutineState. Awaiting a wait type
 * records its deadline or predicate in that state and suspends; the scheduler later resumes the
 * frame stored in leaf. Nesting moves leaf down to the child, and the child's normal end moves it
 * back to the parent, so one state serves the whole chain. A promise without a state has no
 * scheduler, and its timed waits and conditions then complete at once.
 */
#include "platform/engine/Routine.h"

#include <exception>

#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/World.h"
#include "platform/engine/WorldClock.h"

namespace sk {

using detail::RoutineAwaiter;
using detail::RoutineState;
using detail::RoutineWait;

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_)
            handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

// Destroying a frame also destroys a NestedAwaiter living in it, so a chain is freed from its
// root.
Routine::~Routine() {
    if (handle_)
        handle_.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(handle_type h) noexcept {
    RoutineState* state = h.promise().state;
    if (state == nullptr)
        return std::noop_coroutine();
    // Stopped includes a child that ended by an exception: the parent stays suspended and control
    // returns to the scheduler, which frees the chain.
    if (state->stopped)
        return std::noop_coroutine();
    if (auto parent = h.promise().parent) {
        // The parent continues inside the same resume, without waiting for a frame; leaf must name
        // it first, because its next wait is resumed through leaf.
        state->leaf = parent;
        return parent;
    }
    state->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(handle_type parent) noexcept {
    RoutineState* state = parent.promise().state;
    // The child needs the state before it runs, since its own waits are recorded there.
    child.promise().state = state;
    child.promise().parent = parent;
    if (state != nullptr)
        state->leaf = child;
    return child;
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    if (World* w = World::Current()) {
        w->log().Error("Exception in a routine: " + what);
    }
    // The routine ends here; its callers are not resumed.
    if (state != nullptr)
        state->stopped = true;
}

namespace {

RoutineAwaiter Suspend(RoutineState* state, RoutineWait wait) {
    if (state == nullptr)
        return {true};
    state->world->routines().Suspend(*state, wait);
    return {false};
}

}  // namespace

RoutineAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    // The deadline is absolute: at time 10, a wait of 1.5 seconds is due at 11.5.
    if (state != nullptr)
        state->until = state->world->clock().timeAsDouble() + w.seconds;
    return Suspend(state, RoutineWait::Seconds);
}

RoutineAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    if (state != nullptr)
        state->until = state->world->clock().unscaledTimeAsDouble() + w.seconds;
    return Suspend(state, RoutineWait::Realtime);
}

RoutineAwaiter Routine::promise_type::await_transform(WaitUntil w) {
    if (state != nullptr)
        state->predicate = std::move(w.predicate);
    return Suspend(state, RoutineWait::Until);
}

RoutineAwaiter Routine::promise_type::await_transform(WaitWhile w) {
    if (state != nullptr)
        state->predicate = std::move(w.predicate);
    return Suspend(state, RoutineWait::While);
}

RoutineAwaiter Routine::promise_type::await_transform(NextFrame) {
    return Suspend(state, RoutineWait::NextFrame);
}

RoutineAwaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
    return Suspend(state, RoutineWait::EndOfFrame);
}

RoutineAwaiter Routine::promise_type::await_transform(WaitForFixedUpdate) {
    return Suspend(state, RoutineWait::FixedUpdate);
}

RoutineAwaiter Routine::promise_type::await_transform(const Coroutine& started) {
    if (!started.running() || state == nullptr)
        return {true};
    state->awaited = started.state_;
    return Suspend(state, RoutineWait::Routine);
}

Routine::NestedAwaiter Routine::promise_type::await_transform(Routine&& nested) {
    return NestedAwaiter(nested.Release());
}

// Runs before the awaitable suspends, because ResumeExternal ignores a routine whose wait is not
// External.
void Routine::promise_type::MarkExternalWait() {
    if (state != nullptr)
        state->world->routines().Suspend(*state, RoutineWait::External);
}

std::function<void()> Routine::promise_type::GuardedResume(std::coroutine_handle<> at) {
    if (state == nullptr)
        return [at] { at.resume(); };
    // Held weakly, so a late completion finds no state instead of a freed frame.
    std::weak_ptr<RoutineState> weak = state->self;
    return [weak, at] {
        auto s = weak.lock();
        if (!s)
            return;
        s->world->routines().ResumeExternal(s, at);
    };
}

bool Coroutine::running() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stopped;
}

}  // namespace sk
