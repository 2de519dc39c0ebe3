#include "app/roomserver/CloudUserVerifier.h"

#include "platform/cloud/CloudSessionVerifier.h"

namespace sk {

CloudUserVerifier::CloudUserVerifier(std::unique_ptr<CloudSessionVerifier> sessions,
                                     std::size_t maxPending)
    : sessions_(std::move(sessions)), maxPending_(maxPending), worker_([this] { Run(); }) {}

CloudUserVerifier::~CloudUserVerifier() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

std::optional<std::string> CloudUserVerifier::Verify(std::string_view token) {
    if (!sessions_ || token.empty()) {
        return std::nullopt;
    }
    return sessions_->Verify(token);
}

void CloudUserVerifier::VerifyAsync(std::string token, Done done) {
    {
        std::lock_guard lock(mutex_);
        if (!stopping_ && pending_.size() < maxPending_) {
            pending_.emplace_back(std::move(token), std::move(done));
            wake_.notify_one();
            return;
        }
    }
    done(std::nullopt);
}

void CloudUserVerifier::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        if (pending_.empty()) {
            return;  // stopping and nothing left
        }
        auto [token, done] = std::move(pending_.front());
        pending_.pop_front();
        // Checks still queued at shutdown are refused rather than waited for.
        bool refuse = stopping_;
        lock.unlock();
        done(refuse ? std::nullopt : Verify(token));
        lock.lock();
    }
}

}  // namespace sk
