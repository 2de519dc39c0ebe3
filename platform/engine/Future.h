#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Routine.h"

namespace sk {

namespace detail {

// The queue of World::Current(), or nullptr outside any world.
std::shared_ptr<MainThreadQueue> CurrentQueue();
// Logs an exception that escaped a task to the current world (or stderr).
void ReportTaskException(std::exception_ptr error) noexcept;

template <class T>
using StoredValue = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

// Where a waiting coroutine resumes: posted to its world's queue, or run at once
// when the result arrives on that world's main thread and `inlineIfCurrent`.
struct Waiter {
    std::weak_ptr<MainThreadQueue> queue;
    bool hadQueue = false;
    bool inlineIfCurrent = false;
    std::function<void()> resume;

    void Fire() {
        if (!hadQueue) {
            resume();
            return;
        }
        auto target = queue.lock();
        if (!target)
            return;  // the world is gone: nothing left to resume
        if (inlineIfCurrent && CurrentQueue() == target) {
            resume();
            return;
        }
        target->Post(std::move(resume));
    }
};

template <class T>
class ResultState {
public:
    bool ready() const {
        std::lock_guard lock(mutex_);
        return value_.has_value();
    }
    // False when it was already set (the first result wins).
    bool Set(StoredValue<T> value) {
        std::vector<Waiter> waiters;
        {
            std::lock_guard lock(mutex_);
            if (value_)
                return false;
            value_.emplace(std::move(value));
            waiters.swap(waiters_);
        }
        for (auto& w : waiters)
            w.Fire();
        return true;
    }
    void AddWaiter(Waiter waiter) {
        {
            std::lock_guard lock(mutex_);
            if (!value_) {
                waiters_.push_back(std::move(waiter));
                return;
            }
        }
        waiter.Fire();
    }
    // Only once ready.
    StoredValue<T>& value() { return *value_; }

private:
    mutable std::mutex mutex_;
    std::optional<StoredValue<T>> value_;
    std::vector<Waiter> waiters_;
};

template <class P>
std::function<void()> ResumeFunction(std::coroutine_handle<P> h) {
    if constexpr (requires(P & p) { p.GuardedResume(h); }) {
        return h.promise().GuardedResume(h);
    } else {
        return [h] { h.resume(); };
    }
}

template <class T>
struct ResultAwaiter {
    std::shared_ptr<ResultState<T>> state;
    bool inlineIfCurrent = false;

    bool await_ready() const { return state->ready(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        Waiter w;
        auto queue = CurrentQueue();
        w.queue = queue;
        w.hadQueue = queue != nullptr;
        w.inlineIfCurrent = inlineIfCurrent;
        w.resume = ResumeFunction(h);
        state->AddWaiter(std::move(w));
    }
    T await_resume() {
        if constexpr (!std::is_void_v<T>)
            return state->value();
    }
};

}  // namespace detail

template <class T>
class Future;

// The writing side of an awaitable result. Resolve may be called from any
// thread; only the first call counts. An awaiting coroutine resumes on its
// world's main thread at the start of the next frame. A failure is part of T
// (for example a result struct with an error code): nothing is thrown across.
template <class T>
class Promise {
public:
    Promise() : state_(std::make_shared<detail::ResultState<T>>()) {}

    Future<T> future() const { return Future<T>(state_); }

    template <class U = T>
    requires(!std::is_void_v<U>) bool Resolve(U value) const {
        return state_->Set(std::move(value));
    }
    bool Resolve() const requires std::is_void_v<T> { return state_->Set(std::monostate{}); }
    bool IsResolved() const { return state_->ready(); }

private:
    std::shared_ptr<detail::ResultState<T>> state_;
};

// The reading side: awaitable inside a Routine or a Task; checkable in tests.
template <class T>
class Future {
public:
    Future() = default;

    // An already resolved future.
    template <class U = T>
    requires(!std::is_void_v<U>) static Future FromValue(U value) {
        auto state = std::make_shared<detail::ResultState<T>>();
        state->Set(std::move(value));
        return Future(std::move(state));
    }

    bool valid() const { return state_ != nullptr; }
    bool IsReady() const { return state_ && state_->ready(); }
    // Only when IsReady().
    template <class U = T>
    requires(!std::is_void_v<U>) const U& Value() const { return state_->value(); }

    // Calls `fn` on the current world's main thread at the start of the frame
    // after the result arrives (at once when it is already there).
    template <class Fn>
    void Then(Fn fn) const {
        if (!state_)
            return;
        auto run = [state = state_, fn = std::move(fn)]() mutable {
            if constexpr (std::is_void_v<T>) {
                fn();
            } else {
                fn(state->value());
            }
        };
        if (state_->ready()) {
            run();
            return;
        }
        detail::Waiter w;
        auto queue = detail::CurrentQueue();
        w.queue = queue;
        w.hadQueue = queue != nullptr;
        w.resume = std::move(run);
        state_->AddWaiter(std::move(w));
    }

    detail::ResultAwaiter<T> operator co_await() const { return {state_, false}; }

private:
    friend class Promise<T>;
    template <class>
    friend class Task;
    explicit Future(std::shared_ptr<detail::ResultState<T>> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::ResultState<T>> state_;
};

namespace detail {

template <class T>
struct TaskPromiseBase;

// Frame waits inside a task: resolved by the world's scheduler at the point of
// the frame where a routine would resume.
std::shared_ptr<ResultState<void>> ScheduleTaskWait(const WaitForSeconds& w);
std::shared_ptr<ResultState<void>> ScheduleTaskWait(const WaitForSecondsRealtime& w);
std::shared_ptr<ResultState<void>> ScheduleTaskWait(const WaitUntil& w);
std::shared_ptr<ResultState<void>> ScheduleTaskWait(const WaitWhile& w);
std::shared_ptr<ResultState<void>> ScheduleTaskWait(const NextFrame& w);
std::shared_ptr<ResultState<void>> ScheduleTaskWait(const WaitForEndOfFrame& w);
std::shared_ptr<ResultState<void>> ScheduleTaskWait(const WaitForFixedUpdate& w);

template <class W>
concept FrameWait =
    std::is_same_v<W, WaitForSeconds> || std::is_same_v<W, WaitForSecondsRealtime> ||
    std::is_same_v<W, WaitUntil> || std::is_same_v<W, WaitWhile> || std::is_same_v<W, NextFrame> ||
    std::is_same_v<W, WaitForEndOfFrame> || std::is_same_v<W, WaitForFixedUpdate>;

template <class T>
struct TaskFinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
        auto state = h.promise().state;
        auto queue = std::move(h.promise().queue);
        auto value = std::move(h.promise().result);
        if (queue)
            queue->Unpark(h);
        h.destroy();
        state->Set(std::move(value));
    }
    void await_resume() const noexcept {}
};

template <class T>
struct TaskPromiseCommon {
    std::shared_ptr<ResultState<T>> state = std::make_shared<ResultState<T>>();
    std::shared_ptr<MainThreadQueue> queue = CurrentQueue();
    StoredValue<T> result{};

    std::suspend_never initial_suspend() const noexcept { return {}; }
    TaskFinalAwaiter<T> final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { ReportTaskException(std::current_exception()); }

    template <class A>
    decltype(auto) await_transform(A&& awaitable) {
        if constexpr (FrameWait<std::remove_cvref_t<A>>) {
            return ResultAwaiter<void>{ScheduleTaskWait(awaitable), true};
        } else {
            return std::forward<A>(awaitable);
        }
    }
};

template <class T>
struct TaskPromiseBase : TaskPromiseCommon<T> {
    template <class U>
    void return_value(U&& value) {
        this->result = std::forward<U>(value);
    }
};

template <>
struct TaskPromiseBase<void> : TaskPromiseCommon<void> {
    void return_void() noexcept {}
};

}  // namespace detail

// The coroutine type of an asynchronous function. Starts at once and runs up to
// its first wait (a future, another task, or a frame wait such as
// WaitForSeconds or WaitUntil, as in a routine); may be awaited (the awaiting coroutine continues
// at once when the task finishes on its world's main thread) or left to run by itself. Its frame
// belongs to nobody: a world being destroyed frees the unfinished ones. An exception escaping the
// body is logged and the result is T{}.
template <class T = void>
class Task {
public:
    struct promise_type : detail::TaskPromiseBase<T> {
        Task get_return_object() {
            auto h = std::coroutine_handle<promise_type>::from_promise(*this);
            if (this->queue)
                this->queue->Park(h);
            return Task(this->state);
        }
    };

    Task() = default;

    bool valid() const { return state_ != nullptr; }
    bool IsReady() const { return state_ && state_->ready(); }
    template <class U = T>
    requires(!std::is_void_v<U>) const U& Value() const { return state_->value(); }
    Future<T> AsFuture() const { return Future<T>(state_); }

    detail::ResultAwaiter<T> operator co_await() const { return {state_, true}; }

private:
    explicit Task(std::shared_ptr<detail::ResultState<T>> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::ResultState<T>> state_;
};

}  // namespace sk
