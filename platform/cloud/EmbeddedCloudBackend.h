#pragma once

#include <filesystem>
#include <memory>

#include "platform/cloud/CloudBackend.h"
#include "platform/cloud/CloudError.h"
#include "platform/cloud/CloudRequestHandler.h"
#include "platform/cloud/CloudServiceCore.h"
#include "platform/cloud/CloudWorker.h"

namespace sk {

enum class EmbeddedCloudMode { Inline, Worker };

// The cloud services inside the game's process. Requests still travel as bytes through the same
// handler as the HTTP server's. Inline mode answers inside Send (deterministic: a client then
// sees the result at its next frame); worker mode answers from a thread of its own, so slow
// password hashing never stalls a frame.
class EmbeddedCloudBackend : public CloudBackend {
public:
    using Mode = EmbeddedCloudMode;

    explicit EmbeddedCloudBackend(std::shared_ptr<CloudServiceCore> core, Mode mode = Mode::Inline);
    ~EmbeddedCloudBackend() override;

    // A backend on its own file, opened with `settings` (its path is the file).
    static CloudResult<std::shared_ptr<EmbeddedCloudBackend>> Open(CloudCoreSettings settings,
                                                                   Mode mode = Mode::Inline);

    void Send(CloudRequest request, Completion done) override;
    void WaitUntilIdle() override;

    const std::shared_ptr<CloudServiceCore>& core() const { return handler_.core(); }

private:
    CloudRequestHandler handler_;
    std::unique_ptr<CloudWorker> worker_;
};

}  // namespace sk
