#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace sk {

// Writes the server's log lines to a stream on a thread of its own, so a slow
// or vanished reader (a full pipe, a closed terminal) never stalls the
// service: lines wait in a bounded queue, and when it is full the newest are
// dropped and counted. A failing write is counted too, never fatal.
class LogWriter {
public:
    explicit LogWriter(std::FILE* out, std::size_t maxQueued = 10000);
    ~LogWriter();  // writes what is queued, for a bounded time
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    void Write(std::string line);
    std::uint64_t dropped() const;
    std::uint64_t failedWrites() const;

private:
    void Run();

    std::FILE* out_;
    std::size_t maxQueued_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> queue_;
    std::uint64_t dropped_ = 0;
    std::uint64_t failed_ = 0;
    bool stopping_ = false;
    std::thread thread_;  // last: started once the rest is set
};

}  // namespace sk
