#pragma once

#include <memory>
#include <string>

#include "platform/cloud/CloudBackend.h"
#include "platform/cloud/CloudWorker.h"

namespace httplib {
class Client;
}

namespace sk {

struct HttpCloudSettings {
    std::string host = "127.0.0.1";
    int port = 0;
    int connectTimeoutSeconds = 3;
    int readTimeoutSeconds = 15;
    std::size_t maxReplyBytes = 8u * 1024u * 1024u;
};

// Speaks to a cloudserver. Requests run one after another on a worker thread, so they keep their
// order and never block the game's frame; a transport failure completes the request with the
// Unreachable code.
class HttpCloudBackend : public CloudBackend {
public:
    explicit HttpCloudBackend(HttpCloudSettings settings);
    ~HttpCloudBackend() override;

    void Send(CloudRequest request, Completion done) override;
    void WaitUntilIdle() override;

private:
    CloudReply Exchange(const CloudRequest& request);

    HttpCloudSettings settings_;
    std::unique_ptr<httplib::Client> client_;  // used on the worker thread only
    std::unique_ptr<CloudWorker> worker_;      // last: joined before the client goes
};

}  // namespace sk
