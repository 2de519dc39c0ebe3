/*
 * Simulates pings against the world's unscaled clock. SendPing fixes the answer time when the ping
 * is sent, and Update, hooked to the start of each frame, completes those that are due. The caller
 * owns the ping; the service holds only a weak reference.
 */
#include "platform/services/Reachability.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"
#include "platform/engine/WorldClock.h"

namespace sk {

Reachability::Reachability(World& world) : world_(world) {
    hook_ = world_.AddHook(FramePhase::FrameStart, [this] { Update(); });
}

Reachability::~Reachability() {
    world_.RemoveHook(hook_);
}

std::shared_ptr<Ping> Reachability::SendPing(const std::string& address) {
    auto ping = std::make_shared<Ping>();
    const bool validAddress = !address.empty() && address.size() <= kMaxAddressBytes;
    ping->address_ = validAddress ? address : std::string();
    ping->sentAt_ = world_.clock().unscaledTimeAsDouble();
    if (!validAddress)
        world_.log().Warning("Reachability: ping refused, bad address");
    if (pinged_.size() < kMaxKeptPings)
        pinged_.push_back(ping->address_);
    // Later changes to the delay or the reachability don't touch a ping already sent.
    if (validAddress && state_ != NetworkReachability::NotReachable && answerDelay_)
        ping->answerAt_ = ping->sentAt_ + std::max(0.0, *answerDelay_);
    inFlight_.push_back(ping);
    return ping;
}

void Reachability::Update() {
    const double now = world_.clock().unscaledTimeAsDouble();
    for (auto& weak : inFlight_) {
        auto ping = weak.lock();
        if (!ping || ping->done_ || !ping->answerAt_)
            continue;
        if (now + WorldClock::kDueTolerance >= *ping->answerAt_) {
            ping->done_ = true;
            // Measured to the frame that notices the answer: with 1/30 s frames, a 0.05 s delay
            // reads 67 ms.
            ping->timeMs_ = static_cast<int>(std::lround((now - ping->sentAt_) * 1000.0));
        }
    }
    // Pings without an answer time go too; they stay undone with time -1.
    std::erase_if(inFlight_, [](const std::weak_ptr<Ping>& weak) {
        auto ping = weak.lock();
        return !ping || ping->done_ || !ping->answerAt_;
    });
}

}  // namespace sk
