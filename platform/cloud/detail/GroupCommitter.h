#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/cloud/CloudDatabase.h"
#include "platform/cloud/CloudError.h"

namespace sk::detail {

struct GroupCommitSettings {
    // Writes of one group at most.
    std::size_t maxGroup = 256;
    // How long a group waits for as many writes as the last one had, before it commits with
    // fewer (a client that went quiet costs this once).
    std::chrono::microseconds gatherWindow{2000};
    // The log is copied into the database and started over once it holds this much.
    std::size_t checkpointBytes = 4u * 1024u * 1024u;
};

// Every write of the store, in groups: each write runs in a savepoint of a transaction its group
// shares (a write that fails leaves nothing, the others stand), the group is committed with one
// sync, and only then is each write answered. A writer that finds no group being committed
// commits the next one itself, with the writes that queued meanwhile; so writers arriving
// together share one sync, a lone writer waits for nobody, and an answered write is on disk.
// A leader whose write is answered hands the queue to the oldest writer in it. Writes are
// applied in the order they arrive.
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

    // Blocks until the write's group is durable (or the write failed).
    CloudStatus Run(const Write& write);
    // Groups committed so far (for tests).
    std::size_t groups() const;

private:
    // A queued write. Its writer sleeps on its own signal, so a group's answers wake its writers
    // at once rather than one after another through one lock.
    struct Pending {
        const Write* write;
        CloudStatus status;
        std::mutex mutex;
        std::condition_variable signal;
        bool done = false;  // answered
        bool lead = false;  // handed the next group to commit
    };

    // Commits groups off the queue, the caller's own among them, until its write is answered.
    void Lead(Pending& own);
    // Takes the next group off the queue and commits it; `lock` is held on entry and exit.
    void LeadOne(std::unique_lock<std::mutex>& lock);
    void Commit(std::deque<Pending*>& group);
    static void Wake(Pending& pending, bool lead);

    CloudDatabase db_;
    const GroupCommitSettings settings_;
    std::function<void(CloudDatabase&)> resync_;
    mutable std::mutex mutex_;
    std::condition_variable arrived_;  // the group being gathered is complete
    std::deque<Pending*> queue_;
    bool leading_ = false;    // a writer is committing groups
    std::size_t wanted_ = 0;  // while gathering: the queue length that completes the group
    std::size_t lastGroup_ = 1;
    std::size_t groups_ = 0;
};

}  // namespace sk::detail
