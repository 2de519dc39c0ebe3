#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/cloud/CloudDatabase.h"
#include "platform/cloud/CloudError.h"

namespace sk::detail {

struct GroupCommitSettings {
    // Writes of one group at most.
    std::size_t maxGroup = 256;
    // The log is copied into the database and started over once it holds this much.
    std::size_t checkpointBytes = 4u * 1024u * 1024u;
    // Makes what was committed durable; empty: the connection's own log sync. It runs while a
    // group uses the connection, so it may only sync. (Tests slow it down or fail it.)
    std::function<bool(CloudDatabase&)> syncLog;
};

// Every write of the store, in groups: each write runs in a savepoint of a transaction its group
// shares (a write that fails leaves nothing, the others stand), the group is committed, and
// each write is answered once the log holding it is synced; so an answered write is on disk.
// A writer that finds no group being committed commits the next one itself, with the writes
// that queued meanwhile, and hands the connection to the next. The log is synced on threads of
// its own, each sync covering every group committed before it began: while the disk works the
// next groups are written, and a second sync may start before the first is done (the disk
// takes a sync sooner when it is kept busy). Writes are applied in the order they arrive.
class GroupCommitter {
public:
    // A write gets the connection inside its group's transaction; a failure it returns undoes
    // what it did. It must not call Run itself.
    using Write = std::function<CloudStatus(CloudDatabase&)>;

    // `resync` runs, by the committing writer, after a group's commit failed (in-memory state that
    // followed the lost writes is read again from the store).
    GroupCommitter(CloudDatabase db, GroupCommitSettings settings,
                   std::function<void(CloudDatabase&)> resync = {});
    ~GroupCommitter();  // after every Run has returned
    GroupCommitter(const GroupCommitter&) = delete;
    GroupCommitter& operator=(const GroupCommitter&) = delete;

    // Blocks until the write is durable (or failed).
    CloudStatus Run(const Write& write);
    // Blocks until every group committed so far is durable: a reader calls it before it answers,
    // so nobody is shown a write that a power cut could still take back.
    void AwaitDurable();
    // Groups committed so far (for tests).
    std::size_t groups() const;

private:
    // A queued write. Its writer sleeps on its own signal, so answers wake their writers at
    // once rather than one after another through one lock.
    struct Pending {
        const Write* write;
        CloudStatus status;
        std::mutex mutex;
        std::condition_variable signal;
        bool done = false;  // answered
        bool lead = false;  // handed the next group to commit
    };

    // Commits the writes queued now, the caller's own first, and hands the connection on.
    void Lead();
    void Commit(std::vector<Pending*>& group);
    // A sync thread: syncs what was committed and answers it, until stopped.
    void SyncLoop();
    static void Wake(Pending& pending, bool lead);

    CloudDatabase db_;
    const GroupCommitSettings settings_;
    std::function<void(CloudDatabase&)> resync_;
    mutable std::mutex mutex_;
    std::deque<Pending*> queue_;
    bool leading_ = false;  // a writer holds the connection
    std::size_t groups_ = 0;

    // Commits are numbered in order. A reader may see one as soon as it has begun.
    std::mutex syncMutex_;
    std::condition_variable committed_;  // wakes a sync thread
    std::condition_variable synced_;     // wakes readers waiting for durability
    std::uint64_t begun_ = 0;
    std::uint64_t written_ = 0;       // the last commit that is finished (written or failed)
    std::uint64_t claimed_ = 0;       // the last commit a sync under way or done covers
    std::uint64_t durable_ = 0;       // the last commit on disk
    std::vector<Pending*> unsynced_;  // committed, waiting for a sync
    bool syncFailed_ = false;         // sticky: what the disk holds is no longer known
    bool stopping_ = false;
    std::vector<std::thread> syncers_;
};

}  // namespace sk::detail
