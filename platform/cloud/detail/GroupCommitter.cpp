#include "platform/cloud/detail/GroupCommitter.h"

#include <exception>
#include <string>
#include <utility>

namespace sk::detail {

namespace {

CloudError Internal(const std::string& what) {
    return CloudError(CloudErrorCode::Internal, "Internal service error: " + what);
}

}  // namespace

GroupCommitter::GroupCommitter(CloudDatabase db, GroupCommitSettings settings,
                               std::function<void(CloudDatabase&)> resync)
    : db_(std::move(db)), settings_(settings), resync_(std::move(resync)) {}

GroupCommitter::~GroupCommitter() = default;

std::size_t GroupCommitter::groups() const {
    std::lock_guard lock(mutex_);
    return groups_;
}

CloudStatus GroupCommitter::Run(const Write& write) {
    Pending pending{&write, {}};
    std::unique_lock lock(mutex_);
    queue_.push_back(&pending);
    arrived_.notify_one();  // a leader gathering a group counts this one
    while (!pending.done) {
        if (leading_) {
            answered_.wait(lock);
            continue;
        }
        // No group is being committed: this writer commits the next one, its own among them.
        leading_ = true;
        Lead(lock);
        leading_ = false;
        answered_.notify_all();  // the answers, and the next group needs a leader
    }
    return pending.status;
}

void GroupCommitter::Lead(std::unique_lock<std::mutex>& lock) {
    // Writers that came together come back together: wait a moment for as many as last time,
    // so a group is not split into one write now and the rest after the next sync.
    const auto deadline = std::chrono::steady_clock::now() + settings_.gatherWindow;
    while (queue_.size() < lastGroup_ && queue_.size() < settings_.maxGroup)
        if (arrived_.wait_until(lock, deadline) == std::cv_status::timeout)
            break;
    std::deque<Pending*> group;
    while (!queue_.empty() && group.size() < settings_.maxGroup) {
        group.push_back(queue_.front());
        queue_.pop_front();
    }
    lastGroup_ = group.size();
    ++groups_;
    lock.unlock();
    Commit(group);
    const bool full = db_.logBytes() >= static_cast<std::int64_t>(settings_.checkpointBytes);
    lock.lock();
    for (Pending* pending : group)
        pending->done = true;
    if (!full)
        return;
    answered_.notify_all();  // the group is durable: answer it before the checkpoint
    lock.unlock();
    // Waits for readers to leave the log (they are short); when one does not in time, the
    // next group tries again.
    db_.Checkpoint();
    lock.lock();
}

void GroupCommitter::Commit(std::deque<Pending*>& group) {
    auto failAll = [&](const CloudError& error) {
        for (Pending* pending : group)
            pending->status = error;
    };
    if (!db_.Exec("BEGIN IMMEDIATE")) {
        failAll(Internal(db_.lastError()));
        return;
    }
    for (Pending* pending : group) {
        if (!db_.Exec("SAVEPOINT write")) {
            pending->status = Internal(db_.lastError());
            continue;
        }
        try {
            pending->status = (*pending->write)(db_);
        } catch (const std::exception& e) {
            pending->status = Internal(e.what());
        }
        if (!db_.InTransaction()) {
            // An I/O error or a full disk ended the whole transaction: nothing of it stands.
            failAll(Internal("the store's transaction was lost: " + db_.lastError()));
            if (resync_)
                resync_(db_);
            return;
        }
        if (!pending->status)
            db_.Exec("ROLLBACK TO write");
        db_.Exec("RELEASE write");
    }
    if (!db_.Exec("COMMIT")) {
        const CloudError error = Internal(db_.lastError());
        db_.Exec("ROLLBACK");
        for (Pending* pending : group)
            if (pending->status)
                pending->status = error;
        if (resync_)
            resync_(db_);
    }
}

}  // namespace sk::detail
