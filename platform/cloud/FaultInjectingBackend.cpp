/*
 * Wraps another backend and decides in Send, for each request, whether to pass it on or to answer
 * it with a failure on the spot. Both ways end in the same completion wrapper, which either runs
 * the caller's callback at once or parks the reply in held_ until OnFrame has counted its frames
 * down. Rules, counters and held replies share one mutex, and callbacks run outside it. Held
 * replies come out only through OnFrame, so something must keep calling it.
 */
#include "platform/cloud/FaultInjectingBackend.h"

#include <optional>

#include "platform/cloud/CloudProtocol.h"

namespace sk {

FaultInjectingBackend::FaultInjectingBackend(std::shared_ptr<CloudBackend> inner)
    : inner_(std::move(inner)) {}

FaultInjectingBackend::~FaultInjectingBackend() {
    inner_->WaitUntilIdle();
}

void FaultInjectingBackend::Fail(CloudCall call, int code, std::string message, int times) {
    std::lock_guard lock(mutex_);
    auto& rule = rules_[static_cast<int>(call)];
    // Only the failure half of the rule changes, so a delay set earlier stays; a count of 0 stops
    // the failures.
    rule.failuresLeft = times;
    rule.error = CloudError(code, std::move(message));
}

void FaultInjectingBackend::Fail(CloudCall call, CloudErrorCode code, std::string message,
                                 int times) {
    Fail(call, static_cast<int>(code), std::move(message), times);
}

void FaultInjectingBackend::Delay(CloudCall call, int frames) {
    std::lock_guard lock(mutex_);
    rules_[static_cast<int>(call)].delayFrames = frames > 0 ? frames : 0;
}

void FaultInjectingBackend::SetOffline(bool offline) {
    std::lock_guard lock(mutex_);
    offline_ = offline;
}

void FaultInjectingBackend::Clear(CloudCall call) {
    std::lock_guard lock(mutex_);
    rules_[static_cast<int>(call)] = Rule{};
}

void FaultInjectingBackend::ClearAll() {
    std::lock_guard lock(mutex_);
    // Call counts and last bodies are kept, so they can still be read after the rules are gone.
    rules_.fill(Rule{});
    offline_ = false;
}

int FaultInjectingBackend::CallCount(CloudCall call) const {
    std::lock_guard lock(mutex_);
    return counts_[static_cast<int>(call)];
}

int FaultInjectingBackend::TotalCalls() const {
    std::lock_guard lock(mutex_);
    int total = 0;
    for (int count : counts_)
        total += count;
    return total;
}

std::string FaultInjectingBackend::LastBody(CloudCall call) const {
    std::lock_guard lock(mutex_);
    return lastBodies_[static_cast<int>(call)];
}

std::size_t FaultInjectingBackend::HeldReplies() const {
    std::lock_guard lock(mutex_);
    return held_.size();
}

void FaultInjectingBackend::Send(CloudRequest request, Completion done) {
    const int index = static_cast<int>(request.call);
    std::optional<CloudError> failure;
    int delay = 0;
    {
        std::lock_guard lock(mutex_);
        ++counts_[index];
        lastBodies_[index] = request.body;
        Rule& rule = rules_[index];
        delay = rule.delayFrames;
        // Offline is tested first and uses up no failure: after Fail with times 2, calls made
        // while offline still leave both failures for later.
        if (offline_) {
            failure = CloudError(CloudErrorCode::Unreachable,
                                 "Cloud service unreachable: offline (test)");
        } else if (rule.failuresLeft != 0) {
            failure = rule.error;
            if (rule.failuresLeft > 0)
                --rule.failuresLeft;
        }
    }
    // The delay was copied when the request was sent, so a later Delay or Clear does not alter
    // requests already under way.
    auto deliver = [this, delay, done = std::move(done)](CloudReply reply) mutable {
        if (delay > 0) {
            std::lock_guard lock(mutex_);
            held_.push_back(Held{delay, std::move(reply), std::move(done)});
            return;
        }
        done(std::move(reply));
    };
    if (failure) {
        // Without a delay the callback runs here, before Send returns.
        deliver(CloudProtocol::Failure(*failure));
        return;
    }
    inner_->Send(std::move(request), std::move(deliver));
}

void FaultInjectingBackend::WaitUntilIdle() {
    inner_->WaitUntilIdle();
}

void FaultInjectingBackend::OnFrame() {
    std::vector<Held> due;
    {
        std::lock_guard lock(mutex_);
        for (auto it = held_.begin(); it != held_.end();) {
            // A delay of 2 goes to 1 on the first frame and to 0 on the second, which delivers the
            // reply.
            if (--it->framesLeft <= 0) {
                due.push_back(std::move(*it));
                it = held_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // The lock is released by now, because a callback may call Send, which takes the same
    // non-recursive mutex.
    for (auto& held : due)
        held.done(std::move(held.reply));
    // Runs last, so a reply that arrives during this call starts its countdown on the next frame.
    inner_->OnFrame();
}

}  // namespace sk
