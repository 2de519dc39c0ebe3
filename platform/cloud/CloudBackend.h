#pragma once

#include <functional>

#include "platform/cloud/CloudTypes.h"

namespace sk {

// Where a client's requests go: the embedded service in process, a cloudserver over HTTP, or a
// test double wrapped around either. Requests from one client are applied in the order they were
// sent (one queue per backend).
class CloudBackend {
public:
    // Called exactly once per request, on any thread (the caller's, or the backend's worker).
    using Completion = std::function<void(CloudReply)>;

    virtual ~CloudBackend() = default;

    // Thread-safe.
    virtual void Send(CloudRequest request, Completion done) = 0;
    // Blocks until every request sent so far has completed. For tests and orderly shutdown.
    virtual void WaitUntilIdle() {}
    // Called by the client once per frame on its main thread (test doubles count frames).
    virtual void OnFrame() {}
};

}  // namespace sk
