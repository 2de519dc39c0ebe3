#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/cloud/CloudBackend.h"
#include "platform/cloud/CloudError.h"

namespace sk {

// A test double around a real backend: any kind of call can be made to fail with a given code and
// message (without reaching the service), or to complete only some frames later. It also counts
// the calls of each kind, so a test can tell that no request was made.
class FaultInjectingBackend : public CloudBackend {
public:
    explicit FaultInjectingBackend(std::shared_ptr<CloudBackend> inner);
    // Waits for the inner backend: its replies come back through this object.
    ~FaultInjectingBackend() override;

    // The next `times` calls of `call` fail (every one while `times` is negative).
    void Fail(CloudCall call, int code, std::string message, int times = -1);
    void Fail(CloudCall call, CloudErrorCode code, std::string message, int times = -1);
    // Replies of `call` are held back for `frames` more frames after they arrive.
    void Delay(CloudCall call, int frames);
    // Every call fails as if the network were down (code Unreachable), until turned off.
    void SetOffline(bool offline);
    void Clear(CloudCall call);
    void ClearAll();

    int CallCount(CloudCall call) const;
    int TotalCalls() const;
    // The body of the newest call of that kind, or empty.
    std::string LastBody(CloudCall call) const;
    // Replies being held back now.
    std::size_t HeldReplies() const;

    void Send(CloudRequest request, Completion done) override;
    void WaitUntilIdle() override;
    void OnFrame() override;

    const std::shared_ptr<CloudBackend>& inner() const { return inner_; }

private:
    struct Rule {
        int failuresLeft = 0;  // negative: always
        CloudError error;
        int delayFrames = 0;
    };
    struct Held {
        int framesLeft = 0;
        CloudReply reply;
        Completion done;
    };

    std::shared_ptr<CloudBackend> inner_;
    mutable std::mutex mutex_;
    std::array<Rule, kCloudCallCount> rules_{};
    std::array<int, kCloudCallCount> counts_{};
    std::array<std::string, kCloudCallCount> lastBodies_{};
    bool offline_ = false;
    std::vector<Held> held_;
};

}  // namespace sk
