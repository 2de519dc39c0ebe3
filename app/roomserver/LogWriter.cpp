/*
 * Passes log lines from the calling threads to one writer thread through a queue guarded by
 * mutex_. Write only appends and signals; Run takes the oldest line, writes and flushes it, and
 * the destructor sets stopping_ and joins the thread.
 */
#include "app/roomserver/LogWriter.h"

#include <chrono>

namespace sk {

LogWriter::LogWriter(std::FILE* out, std::size_t maxQueued)
    : out_(out), maxQueued_(maxQueued), thread_([this] { Run(); }) {}

LogWriter::~LogWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void LogWriter::Write(std::string line) {
    {
        std::lock_guard lock(mutex_);
        if (queue_.size() >= maxQueued_) {
            ++dropped_;
            return;
        }
        queue_.push_back(std::move(line));
    }
    wake_.notify_one();
}

std::uint64_t LogWriter::dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

std::uint64_t LogWriter::failedWrites() const {
    std::lock_guard lock(mutex_);
    return failed_;
}

void LogWriter::Run() {
    // At shutdown the rest is written for at most a few seconds: a reader
    // that stopped reading must not keep the process from ending.
    std::chrono::steady_clock::time_point giveUp = std::chrono::steady_clock::time_point::max();
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // time_point::max() means no deadline yet, so the three seconds count from the first pass
        // after stopping and aren't renewed with each line.
        if (stopping_ && giveUp == std::chrono::steady_clock::time_point::max()) {
            giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        }
        if (queue_.empty() || std::chrono::steady_clock::now() > giveUp) {
            return;
        }
        std::string line = std::move(queue_.front());
        queue_.pop_front();
        // Unlocked for the write, so a slow stream doesn't block callers of Write.
        lock.unlock();
        line += '\n';
        const bool ok =
            std::fwrite(line.data(), 1, line.size(), out_) == line.size() && std::fflush(out_) == 0;
        lock.lock();
        if (!ok) {
            ++failed_;
            // Resets the stream's sticky error flag for the next line; the failed one isn't
            // retried.
            std::clearerr(out_);
        }
    }
}

}  // namespace sk
