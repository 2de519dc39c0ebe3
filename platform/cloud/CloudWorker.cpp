/*
 * Runs jobs one at a time on its own thread, taking them from a queue guarded by mutex_.
 */
#include "platform/cloud/CloudWorker.h"

namespace sk {

// thread_ is the last member declared, so the mutex and queue exist before Run uses them.
CloudWorker::CloudWorker() : thread_([this] { Run(); }) {}

CloudWorker::~CloudWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void CloudWorker::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void CloudWorker::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

void CloudWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) {
            if (stopping_)
                return;
            continue;
        }
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set before unlocking, so WaitUntilIdle does not take an emptied queue for idle while the
        // last job runs.
        running_ = true;
        lock.unlock();
        job();
        lock.lock();
        running_ = false;
        if (jobs_.empty())
            idle_.notify_all();
    }
}

}  // namespace sk
