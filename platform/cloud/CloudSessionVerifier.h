#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cloud/CloudServiceCore.h"
#include "platform/cloud/HttpCloudBackend.h"

namespace httplib {
class Client;
}

namespace sk {

// Tells the room service which player a session token belongs to, so a client never claims its
// own id: in process against the service core, or against a cloudserver's VerifySession
// endpoint. Blocking and thread-safe; an unreachable service verifies nobody.
class CloudSessionVerifier {
public:
    static std::unique_ptr<CloudSessionVerifier> InProcess(std::shared_ptr<CloudServiceCore> core);
    static std::unique_ptr<CloudSessionVerifier> OverHttp(HttpCloudSettings settings);
    ~CloudSessionVerifier();

    // The player id, or nullopt when the token is unknown, expired or cannot be checked.
    std::optional<std::string> Verify(std::string_view token);

private:
    CloudSessionVerifier() = default;

    std::shared_ptr<CloudServiceCore> core_;
    HttpCloudSettings http_;
    std::mutex mutex_;  // one request at a time on the client
    std::unique_ptr<httplib::Client> client_;
};

}  // namespace sk
