/*
 * Hands functions from any thread to the main thread under mutex_, while parked_ is touched
 * without the lock and so belongs to the main thread alone.
 */
#include "platform/engine/MainThreadQueue.h"

namespace sk {

bool MainThreadQueue::Post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    if (closed_)
        return false;
    waiting_.push_back(std::move(fn));
    return true;
}

void MainThreadQueue::TakeAll(std::vector<std::function<void()>>& out) {
    std::lock_guard lock(mutex_);
    // The caller's old contents become the new waiting list, so `out` must arrive empty or its
    // functions would be queued again.
    out.swap(waiting_);
}

void MainThreadQueue::Close() {
    // Destroyed only after the lock is released: a function's captures may run destructors that
    // call Post, and mutex_ is not recursive.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        dropped.swap(waiting_);
    }
    dropped.clear();
    // Frames may free other parked frames' results, never other frames: safe in any order.
    std::unordered_set<void*> frames;
    // Emptied before the loop, so an Unpark made while a frame is destroyed cannot alter the set
    // being walked.
    frames.swap(parked_);
    for (void* address : frames)
        std::coroutine_handle<>::from_address(address).destroy();
}

bool MainThreadQueue::closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

void MainThreadQueue::Park(std::coroutine_handle<> frame) {
    parked_.insert(frame.address());
}

void MainThreadQueue::Unpark(std::coroutine_handle<> frame) {
    parked_.erase(frame.address());
}

}  // namespace sk
