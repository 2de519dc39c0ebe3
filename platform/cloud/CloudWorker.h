#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace sk {

// One thread running posted jobs strictly in order: a client's requests keep their order even
// when they go over the network. Jobs still waiting at destruction are run before it returns.
class CloudWorker {
public:
    CloudWorker();
    ~CloudWorker();
    CloudWorker(const CloudWorker&) = delete;
    CloudWorker& operator=(const CloudWorker&) = delete;

    void Post(std::function<void()> job);
    // Blocks until the queue is empty and no job runs.
    void WaitUntilIdle();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace sk
