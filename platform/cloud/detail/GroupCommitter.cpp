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
    {
        std::unique_lock lock(mutex_);
        queue_.push_back(&pending);
        if (wanted_ != 0 && queue_.size() >= wanted_)
            arrived_.notify_one();  // the leader gathering a group has it whole
        if (!leading_) {
            // No group is being committed: this writer commits the next one, its own among them.
            leading_ = true;
            lock.unlock();
            Lead(pending);
            return pending.status;
        }
    }
    std::unique_lock own(pending.mutex);
    pending.signal.wait(own, [&] { return pending.done || pending.lead; });
    if (pending.done)
        return pending.status;
    own.unlock();
    Lead(pending);  // the last leader handed over the queue with this write at its head
    return pending.status;
}

void GroupCommitter::Wake(Pending& pending, bool lead) {
    // Under the writer's own lock: it cannot see the mark, return and take its record away
    // before the signal is given.
    std::lock_guard own(pending.mutex);
    (lead ? pending.lead : pending.done) = true;
    pending.signal.notify_one();
}

void GroupCommitter::Lead(Pending& own) {
    std::unique_lock lock(mutex_);
    for (;;) {
        LeadOne(lock);
        bool answered;
        {
            std::lock_guard mark(own.mutex);
            answered = own.done;
        }
        if (!answered)
            continue;  // a full group went before this write
        if (queue_.empty()) {
            leading_ = false;
            return;
        }
        // Writes came meanwhile: the oldest of them commits the next group.
        Pending& next = *queue_.front();
        lock.unlock();
        Wake(next, true);
        return;
    }
}

void GroupCommitter::LeadOne(std::unique_lock<std::mutex>& lock) {
    // Writers that came together come back together: wait a moment for as many as last time,
    // so a group is not split into one write now and the rest after the next sync.
    const auto deadline = std::chrono::steady_clock::now() + settings_.gatherWindow;
    wanted_ = std::min(lastGroup_, settings_.maxGroup);
    while (queue_.size() < wanted_)
        if (arrived_.wait_until(lock, deadline) == std::cv_status::timeout)
            break;
    wanted_ = 0;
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
    // The group is durable: answer it (before any checkpoint).
    for (Pending* pending : group)
        Wake(*pending, false);
    if (full) {
        // Waits for readers to leave the log (they are short); when one does not in time, the
        // next group tries again.
        db_.Checkpoint();
    }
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
