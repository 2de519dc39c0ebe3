#pragma once

#include <deque>
#include <string>

#include "platform/cloud/CloudError.h"
#include "platform/cloud/CloudTypes.h"
#include "platform/engine/Future.h"

namespace sk {

class CloudServices;

// Custom events with named parameters. Events queue on the device (also before start-up) and
// go to the service in batches: on Flush(), once start-up succeeds, when the queue grows, and
// every flushInterval seconds. Events that fail to send for want of a connection stay queued;
// events the service refuses are dropped with a warning. Main thread only.
class CloudAnalytics {
public:
    static constexpr double kFlushIntervalSeconds = 30.0;
    static constexpr std::size_t kFlushThreshold = 20;

    explicit CloudAnalytics(CloudServices& services);

    void StartDataCollection() { collecting_ = true; }
    bool collecting() const { return collecting_; }

    // Queues one event; a malformed one (bad name, too many parameters) is dropped with a warning.
    void CustomEvent(std::string name, CloudValues parameters = {});
    // Sends what is queued now.
    Future<CloudStatus> Flush();
    std::size_t QueuedEvents() const { return queue_.size(); }

    // Called by the services each frame with the world's unscaled time.
    void OnFrame(double now);

private:
    CloudServices& services_;
    std::deque<AnalyticsEvent> queue_;
    bool collecting_ = false;
    int inFlight_ = 0;
    double lastFlush_ = 0.0;
};

}  // namespace sk
