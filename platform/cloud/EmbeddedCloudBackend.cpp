/*
 * Answers requests in process, either inside Send or on a worker thread, with the same handler for
 * both.
 */
#include "platform/cloud/EmbeddedCloudBackend.h"

namespace sk {

EmbeddedCloudBackend::EmbeddedCloudBackend(std::shared_ptr<CloudServiceCore> core, Mode mode)
    : handler_(std::move(core)) {
    if (mode == Mode::Worker)
        worker_ = std::make_unique<CloudWorker>();
}

EmbeddedCloudBackend::~EmbeddedCloudBackend() {
    // Waiting jobs run to their end here, while handler_, which they reach through this, still
    // exists.
    worker_.reset();
}

CloudResult<std::shared_ptr<EmbeddedCloudBackend>> EmbeddedCloudBackend::Open(
    CloudCoreSettings settings, Mode mode) {
    auto core = CloudServiceCore::Open(std::move(settings));
    if (!core)
        return core.error();
    return std::make_shared<EmbeddedCloudBackend>(core.value(), mode);
}

void EmbeddedCloudBackend::Send(CloudRequest request, Completion done) {
    if (!worker_) {
        done(handler_.Handle(request));
        return;
    }
    // In this mode done is called on the worker's thread, after Send may have returned.
    worker_->Post([this, request = std::move(request), done = std::move(done)] {
        done(handler_.Handle(request));
    });
}

void EmbeddedCloudBackend::WaitUntilIdle() {
    if (worker_)
        worker_->WaitUntilIdle();
}

}  // namespace sk
