#include "platform/cloud/detail/GroupCommitter.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

namespace sk::detail {

namespace {

CloudError Internal(const std::string& what) {
    return CloudError(CloudErrorCode::Internal, "Internal service error: " + what);
}

const char* const kNotSynced = "the store's log could not be synced to disk";

}  // namespace

GroupCommitter::GroupCommitter(CloudDatabase db, GroupCommitSettings settings,
                               std::function<void(CloudDatabase&)> resync)
    : db_(std::move(db)), settings_(std::move(settings)), resync_(std::move(resync)) {
    // Two: one sync waits for the disk while the next is already asked for.
    for (int i = 0; i < 2; ++i)
        syncers_.emplace_back([this] { SyncLoop(); });
}

GroupCommitter::~GroupCommitter() {
    {
        std::lock_guard lock(syncMutex_);
        stopping_ = true;
    }
    committed_.notify_all();
    for (auto& syncer : syncers_)
        syncer.join();
}

std::size_t GroupCommitter::groups() const {
    std::lock_guard lock(mutex_);
    return groups_;
}

CloudStatus GroupCommitter::Run(const Write& write) {
    Pending pending{&write, {}};
    bool lead;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(&pending);
        // Nobody holds the connection: this writer commits the next group, its own first.
        lead = !std::exchange(leading_, true);
    }
    std::unique_lock own(pending.mutex);
    for (;;) {
        if (lead) {
            own.unlock();
            Lead();
            own.lock();
            pending.lead = false;
        }
        pending.signal.wait(own, [&] { return pending.done || pending.lead; });
        if (pending.done)
            return pending.status;
        lead = true;  // the last leader handed over the queue with this write at its head
    }
}

void GroupCommitter::AwaitDurable() {
    std::unique_lock lock(syncMutex_);
    // A commit that has begun may already be seen; the sync thread will cover it.
    const std::uint64_t seen = begun_;
    synced_.wait(lock, [&] { return durable_ >= seen || syncFailed_; });
}

void GroupCommitter::Wake(Pending& pending, bool lead) {
    // Under the writer's own lock: it cannot see the mark, return and take its record away
    // before the signal is given.
    std::lock_guard own(pending.mutex);
    (lead ? pending.lead : pending.done) = true;
    pending.signal.notify_one();
}

void GroupCommitter::Lead() {
    std::vector<Pending*> group;
    {
        std::lock_guard lock(mutex_);
        while (!queue_.empty() && group.size() < settings_.maxGroup) {
            group.push_back(queue_.front());
            queue_.pop_front();
        }
        ++groups_;
    }
    std::uint64_t sequence;
    bool refused;
    {
        std::lock_guard lock(syncMutex_);
        sequence = ++begun_;
        refused = syncFailed_;
    }
    if (refused) {
        for (Pending* pending : group)
            pending->status = Internal(kNotSynced);
    } else {
        Commit(group);
    }
    {
        std::lock_guard lock(syncMutex_);
        written_ = sequence;
        unsynced_.insert(unsynced_.end(), group.begin(), group.end());
    }
    committed_.notify_one();
    // A full log is copied into the database before the next group writes (the copy needs the
    // connection, and syncs the log first). It waits for readers to leave the log (they are
    // short); when one does not in time, the next group tries again.
    if (db_.logBytes() >= static_cast<std::int64_t>(settings_.checkpointBytes))
        db_.Checkpoint();
    std::unique_lock lock(mutex_);
    if (queue_.empty()) {
        leading_ = false;
        return;
    }
    Pending& next = *queue_.front();
    lock.unlock();
    Wake(next, true);
}

void GroupCommitter::SyncLoop() {
    std::unique_lock lock(syncMutex_);
    for (;;) {
        committed_.wait(lock, [&] { return stopping_ || written_ > claimed_; });
        if (written_ <= claimed_)
            return;  // stopping, and everything is answered
        const std::uint64_t through = written_;
        claimed_ = through;
        std::vector<Pending*> answering;
        answering.swap(unsynced_);
        bool synced = !syncFailed_;
        if (synced) {
            lock.unlock();
            // Only the log file is touched, never the connection a group may be using.
            synced = settings_.syncLog ? settings_.syncLog(db_) : db_.SyncLog();
            lock.lock();
        }
        // A failed sync leaves what is on disk unknown: this write and every later one fail.
        syncFailed_ = syncFailed_ || !synced;
        durable_ = std::max(durable_, through);
        synced_.notify_all();
        lock.unlock();
        for (Pending* pending : answering) {
            if (!synced && pending->status)
                pending->status = Internal(kNotSynced);
            Wake(*pending, false);
        }
        lock.lock();
    }
}

void GroupCommitter::Commit(std::vector<Pending*>& group) {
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
