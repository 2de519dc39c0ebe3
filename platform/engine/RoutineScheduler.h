#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Routine.h"

namespace sk {

class World;
class MonoBehaviour;

namespace detail {

struct RoutineState {
    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    // Frees a frame still held (a routine finished outside the scheduler's resume).
    ~RoutineState() {
        if (root)
            root.destroy();
    }

    std::weak_ptr<RoutineState> self;
    World* world = nullptr;
    MonoBehaviour* owner = nullptr;  // cleared when the owner stops it
    std::coroutine_handle<Routine::promise_type> root;
    std::coroutine_handle<> leaf;  // the innermost running routine
    RoutineWait wait = RoutineWait::None;
    double until = 0;
    std::function<bool()> predicate;
    std::uint64_t mark = 0;  // frame or step count when the wait began
    std::weak_ptr<RoutineState> awaited;
    std::function<void()> onDue;  // a task's wait: called instead of resuming a routine
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

}  // namespace detail

// A world's started routines and delayed calls. Routines resume after Update
// (next frame, seconds, conditions, other routines), after each fixed step and
// at the end of the frame; futures resume them from the world's queue.
class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    Coroutine Start(MonoBehaviour& owner, Routine routine);
    void Stop(const Coroutine& routine);
    void StopAll(MonoBehaviour& owner);
    std::size_t runningCount() const;

    void Invoke(MonoBehaviour& owner, std::string_view method, float delay, float period);
    void CancelInvoke(MonoBehaviour& owner, std::string_view method, bool all);
    bool IsInvoking(const MonoBehaviour& owner, std::string_view method, bool any) const;
    // Forget everything of an owner being destroyed.
    void Forget(MonoBehaviour& owner);

    // ---- driven by World ----
    void AfterUpdate();
    void AfterFixedStep();
    void EndOfFrame();
    void Sweep();
    // Resumes a routine waiting on an external result (from the world's queue).
    void ResumeExternal(const std::shared_ptr<detail::RoutineState>& state,
                        std::coroutine_handle<> at);

    void Suspend(detail::RoutineState& state, detail::RoutineWait wait);
    // A wait of a Task (no routine frame): `onDue` runs when it is due, at the
    // point of the frame where a routine with the same wait would resume.
    void AddTaskWait(detail::RoutineWait wait, double until, std::function<bool()> predicate,
                     std::function<void()> onDue);

private:
    struct PendingInvoke {
        MonoBehaviour* owner = nullptr;
        std::string method;
        double due = 0;
        float period = -1;  // < 0: once
        bool cancelled = false;
    };

    void Resume(detail::RoutineState& state);
    void Wake(detail::RoutineState& state);
    void Finish(detail::RoutineState& state);
    bool Due(const detail::RoutineState& state) const;
    void RunInvokes();

    World& world_;
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
    std::vector<PendingInvoke> invokes_;
    std::uint64_t endOfFramePoints_ = 0;
    std::uint64_t fixedPoints_ = 0;
    bool holes_ = false;
};

}  // namespace sk
