#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/net/UserVerifier.h"

namespace sk {

class CloudSessionVerifier;

// The cloud library's session check under the room service's verifier
// interface. Asynchronous checks run one after another on a thread of their
// own, so a slow cloud server never stalls the room traffic.
class CloudUserVerifier : public UserVerifier {
public:
    explicit CloudUserVerifier(std::unique_ptr<CloudSessionVerifier> sessions,
                               std::size_t maxPending = 256);
    ~CloudUserVerifier() override;

    std::optional<std::string> Verify(std::string_view token) override;
    // Refuses at once when `maxPending` checks already wait.
    void VerifyAsync(std::string token, Done done) override;

private:
    void Run();

    std::unique_ptr<CloudSessionVerifier> sessions_;
    std::size_t maxPending_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<std::string, Done>> pending_;
    bool stopping_ = false;
    std::thread worker_;  // last: started after everything it uses
};

}  // namespace sk
