#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace sk {

class MonoBehaviour;
class World;

// Waits a routine can co_await. Every wait but the end of frame and the fixed
// step resumes no earlier than the next frame, after Update.
struct WaitForSeconds {
    float seconds = 0;  // scaled time
};
struct WaitForSecondsRealtime {
    float seconds = 0;  // unscaled time
};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};
struct NextFrame {};
// After every LateUpdate of the frame, before the destroys.
struct WaitForEndOfFrame {};
// After the next fixed step's FixedUpdate and physics.
struct WaitForFixedUpdate {};

class Routine;
class Coroutine;

namespace detail {

enum class RoutineWait : std::uint8_t {
    None,
    NextFrame,
    Seconds,
    Realtime,
    Until,
    While,
    EndOfFrame,
    FixedUpdate,
    External,  // a future or task; resumed by its completion
    Routine,   // another started routine (a Coroutine token)
};

struct RoutineState;

struct RoutineAwaiter {
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

}  // namespace detail

// The coroutine type of a routine: `Routine Blink() { co_await WaitForSeconds{1}; }`
// started with MonoBehaviour::StartCoroutine(Blink()). Inside a routine, awaiting
// another Routine runs it nested (the caller resumes when it ends); awaiting a
// Coroutine token waits for that started routine; Future<T> and Task<T> resume
// the routine on the main thread. A Routine never started does nothing.
class Routine {
public:
    struct promise_type;
    using handle_type = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(handle_type h) noexcept;
        void await_resume() const noexcept {}
    };

    // Owns the nested routine's frame while the caller waits for it.
    struct NestedAwaiter {
        explicit NestedAwaiter(handle_type c) : child(c) {}
        NestedAwaiter(NestedAwaiter&& o) noexcept : child(std::exchange(o.child, {})) {}
        NestedAwaiter(const NestedAwaiter&) = delete;
        NestedAwaiter& operator=(const NestedAwaiter&) = delete;
        ~NestedAwaiter() {
            if (child)
                child.destroy();
        }
        handle_type child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(handle_type parent) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::coroutine_handle<> parent;  // set while nested inside another routine

        Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception();

        detail::RoutineAwaiter await_transform(WaitForSeconds w);
        detail::RoutineAwaiter await_transform(WaitForSecondsRealtime w);
        detail::RoutineAwaiter await_transform(WaitUntil w);
        detail::RoutineAwaiter await_transform(WaitWhile w);
        detail::RoutineAwaiter await_transform(NextFrame);
        detail::RoutineAwaiter await_transform(WaitForEndOfFrame);
        detail::RoutineAwaiter await_transform(WaitForFixedUpdate);
        detail::RoutineAwaiter await_transform(const Coroutine& started);
        detail::RoutineAwaiter await_transform(Coroutine& started) {
            return await_transform(static_cast<const Coroutine&>(started));
        }
        detail::RoutineAwaiter await_transform(Coroutine&& started) {
            return await_transform(static_cast<const Coroutine&>(started));
        }
        NestedAwaiter await_transform(Routine&& nested);
        NestedAwaiter await_transform(Routine& nested) {
            return await_transform(std::move(nested));
        }
        // Futures, tasks and other awaitables pass through; they ask for
        // GuardedResume() so a stopped routine is never resumed.
        template <class A>
        A&& await_transform(A&& awaitable) {
            MarkExternalWait();
            return std::forward<A>(awaitable);
        }
        // Resumes the routine if it is still running and still waiting here.
        std::function<void()> GuardedResume(std::coroutine_handle<> at);

    private:
        void MarkExternalWait();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame over (to the scheduler or a parent routine).
    handle_type Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(handle_type h) : handle_(h) {}
    handle_type handle_;
};

// A started routine, as returned by StartCoroutine; used to stop or await it.
class Coroutine {
public:
    Coroutine() = default;
    bool running() const;
    explicit operator bool() const { return running(); }

private:
    friend class MonoBehaviour;
    friend struct Routine::promise_type;
    friend class RoutineScheduler;
    explicit Coroutine(std::weak_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
    std::weak_ptr<detail::RoutineState> state_;
};

}  // namespace sk
