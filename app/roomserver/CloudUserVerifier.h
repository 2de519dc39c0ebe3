#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/cloud/HttpCloudBackend.h"
#include "platform/net/UserVerifier.h"

namespace sk {

class CloudSessionVerifier;

// The cloud library's session check under the room service's verifier
// interface. Asynchronous checks run on worker threads of their own, several
// at a time, so a slow cloud server never stalls the room traffic: each
// worker has its own connection (with the cloud settings' time-outs as the
// per-check deadline), checks for clients that have gone are dropped before
// they start, and when `maxPending` wait already a new one is answered
// "busy" at once instead of being queued.
class CloudUserVerifier : public UserVerifier {
public:
    using Check = std::function<std::optional<std::string>(std::string_view token)>;

    // One worker on `sessions`.
    explicit CloudUserVerifier(std::unique_ptr<CloudSessionVerifier> sessions,
                               std::size_t maxPending = 256);
    // One worker per check.
    CloudUserVerifier(std::vector<Check> perWorker, std::size_t maxPending);
    // `workers` workers, each with its own connection to the cloudserver.
    static std::shared_ptr<CloudUserVerifier> OverHttp(const HttpCloudSettings& cloud,
                                                       std::size_t workers,
                                                       std::size_t maxPending = 256);
    ~CloudUserVerifier() override;

    std::optional<std::string> Verify(std::string_view token) override;
    void VerifyAsync(std::string token, Done done, Cancelled cancelled) override;

    std::size_t workerCount() const { return workers_.size(); }

private:
    struct Job {
        std::string token;
        Done done;
        Cancelled cancelled;
    };
    void Run(std::size_t worker);

    std::vector<Check> checks_;
    std::size_t maxPending_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> pending_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;  // last: started after everything they use
};

}  // namespace sk
