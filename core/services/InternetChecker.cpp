/*
 * Start either settles the verdict at once or sends a ping; Update then polls that ping until it
 * answers or times out. A held ping_ means the verdict is still open, and until then the flag
 * keeps its former value.
 */
#include "core/services/InternetChecker.h"

#include "platform/engine/Debug.h"
#include "platform/engine/World.h"
#include "platform/engine/WorldClock.h"
#include "platform/services/Reachability.h"

namespace sk {

WorldStatic<bool> InternetChecker::connectedToInternet(false);

void InternetChecker::Start() {
    Reachability& network = world().Service<Reachability>();
    // Carrier data counts as offline here, like no network at all.
    if (network.internetReachability() != NetworkReachability::ReachableViaLocalAreaNetwork) {
        MarkOffline();
        return;
    }
    ping_ = network.SendPing(probeAddress);
    // Unscaled time runs on at time scale 0, so a paused game still reaches the timeout.
    sentAt_ = world().clock().unscaledTimeAsDouble();
}

void InternetChecker::Update() {
    if (!ping_)
        return;
    // The answer is tested before the clock, so one seen in the very frame the limit is reached
    // still counts as online.
    if (ping_->isDone()) {
        ping_.reset();
        MarkOnline();
    } else if (world().clock().unscaledTimeAsDouble() - sentAt_ + WorldClock::kDueTolerance >=
               kTimeoutSeconds) {
        ping_.reset();
        MarkOffline();
    }
}

void InternetChecker::MarkOnline() {
    *connectedToInternet = true;
    Debug::Log("Internet is available! ;)");
}

void InternetChecker::MarkOffline() {
    *connectedToInternet = false;
    Debug::Log("No Internet :(");
}

}  // namespace sk
