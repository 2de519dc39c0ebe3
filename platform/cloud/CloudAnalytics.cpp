/*
 * Collects analytics events in a queue and sends them to the service in batches. CustomEvent
 * checks and queues an event, Flush moves a batch from the front of the queue into a request, and
 * the reply either settles that batch or puts it back. The automatic triggers, queue size in
 * CustomEvent and elapsed time in OnFrame, wait while inFlight_ shows a request under way. An
 * explicit Flush does not wait.
 */
#include "platform/cloud/CloudAnalytics.h"

#include <vector>

#include "platform/cloud/CloudProtocol.h"
#include "platform/cloud/CloudServices.h"
#include "platform/engine/WorldClock.h"

namespace sk {

CloudAnalytics::CloudAnalytics(CloudServices& services) : services_(services) {}

void CloudAnalytics::CustomEvent(std::string name, CloudValues parameters) {
    const CloudLimits& limits = services_.limits();
    if (!limits.IsValidEventName(name) || parameters.size() > limits.maxEventParams) {
        services_.world().log().Warning("[Cloud] analytics event dropped: malformed \"" +
                                        name.substr(0, 64) + "\"");
        return;
    }
    // The event is added before the size check, so a full queue gives up its oldest entry and
    // keeps the new one.
    queue_.push_back(AnalyticsEvent{std::move(name), std::move(parameters)});
    if (queue_.size() > limits.maxQueuedEvents) {
        queue_.pop_front();
        services_.world().log().Warning("[Cloud] analytics queue full: oldest event dropped");
    }
    if (queue_.size() >= kFlushThreshold && inFlight_ == 0 && services_.IsInitialized())
        Flush();
}

Future<CloudStatus> CloudAnalytics::Flush() {
    Promise<CloudStatus> promise;
    if (auto refusal = services_.Refusal(false)) {
        promise.Resolve(CloudStatus(*refusal));  // kept queued for after start-up
        return promise.future();
    }
    // Stamped at the attempt, even for an empty queue, so OnFrame counts its interval from here
    // and not from the reply.
    lastFlush_ = services_.world().clock().unscaledTimeAsDouble();
    if (queue_.empty()) {
        promise.Resolve(CloudStatus{});
        return promise.future();
    }
    // With a limit of 100, 250 queued events leave as 100, 100 and 50: a successful reply calls
    // Flush again while events remain.
    std::size_t count = std::min(queue_.size(), services_.limits().maxEventsPerRequest);
    std::vector<AnalyticsEvent> batch(std::make_move_iterator(queue_.begin()),
                                      std::make_move_iterator(queue_.begin() + count));
    queue_.erase(queue_.begin(), queue_.begin() + count);
    ++inFlight_;
    // Built in its own statement because the call below moves `batch` into the callback, and
    // argument evaluation order is unspecified.
    std::string body = CloudProtocol::EventsBody(batch);
    services_.Send(CloudCall::SendEvents, std::move(body), services_.Auth().AccessToken(),
                   [this, promise, batch = std::move(batch)](CloudReply reply) mutable {
                       --inFlight_;
                       if (reply.ok()) {
                           // The future covers this batch alone; events still queued go out under
                           // a new promise.
                           promise.Resolve(CloudStatus{});
                           if (!queue_.empty())
                               Flush();
                           return;
                       }
                       CloudError error = CloudProtocol::ReplyError(reply);
                       // These two errors concern the request itself, so the batch is not queued
                       // again to meet the same answer.
                       bool refused = error.Is(CloudErrorCode::BadRequest) ||
                                      error.Is(CloudErrorCode::RequestTooLarge);
                       if (refused) {
                           services_.world().log().Warning("[Cloud] analytics events refused: " +
                                                           error.message);
                       } else {
                           // Not delivered: back to the front, in their order, for the next flush.
                           queue_.insert(queue_.begin(), std::make_move_iterator(batch.begin()),
                                         std::make_move_iterator(batch.end()));
                       }
                       promise.Resolve(CloudStatus(std::move(error)));
                   });
    return promise.future();
}

void CloudAnalytics::OnFrame(double now) {
    if (queue_.empty() || inFlight_ > 0 || !services_.IsInitialized())
        return;
    if (now - lastFlush_ >= kFlushIntervalSeconds)
        Flush();
}

}  // namespace sk
