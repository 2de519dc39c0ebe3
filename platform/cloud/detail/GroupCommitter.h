#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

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

// Every write of the store, in groups on one thread: each write runs in a savepoint of a
// transaction its group shares (a write that fails leaves nothing, the others stand), the group
// is committed with one sync, and only then is each write answered. So writers arriving together
// share one sync, and an answered write is on disk. Writes are applied in the order they arrive.
class GroupCommitter {
public:
    // A write gets the connection inside its group's transaction; a failure it returns undoes
    // what it did. It must not call Run itself.
    using Write = std::function<CloudStatus(CloudDatabase&)>;

    // `resync` runs on the writing thread after a group's commit failed (in-memory state that
    // followed the lost writes is read again from the store).
    GroupCommitter(CloudDatabase db, GroupCommitSettings settings,
                   std::function<void(CloudDatabase&)> resync = {});
    ~GroupCommitter();  // finishes the writes already queued
    GroupCommitter(const GroupCommitter&) = delete;
    GroupCommitter& operator=(const GroupCommitter&) = delete;

    // Blocks until the write's group is durable (or the write failed).
    CloudStatus Run(const Write& write);
    // Groups committed so far (for tests).
    std::size_t groups() const;

private:
    struct Pending {
        const Write* write;
        CloudStatus status;
        bool done = false;
    };

    void Loop();
    void Commit(std::deque<Pending*>& group);
    void Checkpoint();

    CloudDatabase db_;
    const GroupCommitSettings settings_;
    std::function<void(CloudDatabase&)> resync_;
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::condition_variable answered_;
    std::deque<Pending*> queue_;
    std::size_t lastGroup_ = 1;
    std::size_t groups_ = 0;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once the rest is ready
};

}  // namespace sk::detail
