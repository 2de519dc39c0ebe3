#pragma once

#include <coroutine>
#include <functional>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace sk {

// Functions waiting for a world's main thread, shared with results that may be
// resolved after the world is gone (posting then fails quietly). Also keeps the
// frames of suspended tasks so that a world being destroyed can free them.
class MainThreadQueue {
public:
    MainThreadQueue() = default;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Thread-safe. False once the world is closing.
    bool Post(std::function<void()> fn);
    // Main thread: moves every waiting function into `out` (keeps capacities).
    void TakeAll(std::vector<std::function<void()>>& out);
    // Refuses later posts, drops waiting ones and frees the parked task frames.
    void Close();
    bool closed() const;

    // Main thread: suspended task frames owned by nobody but the queue.
    void Park(std::coroutine_handle<> frame);
    void Unpark(std::coroutine_handle<> frame);

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> waiting_;
    bool closed_ = false;
    std::unordered_set<void*> parked_;
};

}  // namespace sk
