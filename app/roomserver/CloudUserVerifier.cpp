/*
 * Hands session checks to a pool of threads. VerifyAsync queues a job under mutex_ and wakes a
 * worker; Run takes jobs in arrival order, makes the check with its own entry of checks_ and calls
 * done on the worker's thread. Verify bypasses the queue and blocks the calling thread. The
 * destructor sets stopping_, wakes the workers and joins them once the queue is drained.
 */
#include "app/roomserver/CloudUserVerifier.h"

#include "platform/cloud/CloudSessionVerifier.h"

namespace sk {

namespace {

// The closure holds a shared_ptr because std::function needs a copyable target. A null pointer
// gives a check that refuses each token.
CloudUserVerifier::Check CheckOf(std::shared_ptr<CloudSessionVerifier> sessions) {
    return [sessions = std::move(sessions)](std::string_view token) -> std::optional<std::string> {
        if (!sessions || token.empty()) {
            return std::nullopt;
        }
        return sessions->Verify(token);
    };
}

}  // namespace

CloudUserVerifier::CloudUserVerifier(std::unique_ptr<CloudSessionVerifier> sessions,
                                     std::size_t maxPending)
    : CloudUserVerifier(std::vector<Check>{CheckOf(std::move(sessions))}, maxPending) {}

CloudUserVerifier::CloudUserVerifier(std::vector<Check> perWorker, std::size_t maxPending)
    : checks_(std::move(perWorker)), maxPending_(maxPending) {
    for (std::size_t i = 0; i < checks_.size(); ++i) {
        workers_.emplace_back([this, i] { Run(i); });
    }
}

std::shared_ptr<CloudUserVerifier> CloudUserVerifier::OverHttp(const HttpCloudSettings& cloud,
                                                               std::size_t workers,
                                                               std::size_t maxPending) {
    std::vector<Check> checks;
    // A count of zero is raised to one; with no worker, VerifyAsync would answer each check as
    // busy.
    for (std::size_t i = 0; i < std::max<std::size_t>(workers, 1); ++i) {
        checks.push_back(CheckOf(CloudSessionVerifier::OverHttp(cloud)));
    }
    return std::make_shared<CloudUserVerifier>(std::move(checks), maxPending);
}

CloudUserVerifier::~CloudUserVerifier() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& worker : workers_) {
        worker.join();
    }
}

std::optional<std::string> CloudUserVerifier::Verify(std::string_view token) {
    if (checks_.empty() || token.empty()) {
        return std::nullopt;
    }
    return checks_.front()(token);
}

// done is moved away only when the job is queued, so it is still usable for the busy answer, which
// runs on the caller's thread after the lock is released.
void CloudUserVerifier::VerifyAsync(std::string token, Done done, Cancelled cancelled) {
    {
        std::lock_guard lock(mutex_);
        if (!stopping_ && !workers_.empty() && pending_.size() < maxPending_) {
            pending_.push_back(Job{std::move(token), std::move(done), std::move(cancelled)});
            wake_.notify_one();
            return;
        }
    }
    done(Result::Busy());
}

void CloudUserVerifier::Run(std::size_t worker) {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        if (pending_.empty()) {
            return;  // stopping and nothing left
        }
        Job job = std::move(pending_.front());
        pending_.pop_front();
        // Checks still queued at shutdown, or for a client that has gone, are
        // answered without asking the cloud.
        const bool skip = stopping_ || (job.cancelled && job.cancelled->load());
        // The lock is dropped for both the check and done, so other workers can take jobs
        // meanwhile and done may itself call VerifyAsync without a deadlock.
        lock.unlock();
        if (skip) {
            job.done(Result());
        } else if (job.token.empty()) {
            job.done(Result());
        } else {
            job.done(Result(checks_[worker](job.token)));
        }
        lock.lock();
    }
}

}  // namespace sk
