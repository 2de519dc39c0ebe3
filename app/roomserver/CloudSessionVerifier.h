#pragma once

#include <chrono>
#include <memory>

#include "platform/net/UserVerifier.h"

namespace sk {

class CloudBackend;

// Asks the cloud service (a cloudserver over HTTP, or any backend) which user
// a session token belongs to. The room service is single-threaded, so each
// check waits, but never longer than `wait`; a late or failed answer refuses.
class CloudSessionVerifier : public UserVerifier {
public:
    CloudSessionVerifier(std::shared_ptr<CloudBackend> backend,
                         std::chrono::milliseconds wait = std::chrono::milliseconds(2000));

    std::optional<std::string> Verify(std::string_view token) override;

private:
    std::shared_ptr<CloudBackend> backend_;
    std::chrono::milliseconds wait_;
};

}  // namespace sk
