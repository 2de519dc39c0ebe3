#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sk {

class World;

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,  // Wi-Fi or wired
};

// One ping in flight. Done once the answer came back; `time` is the round trip
// in milliseconds, -1 until then. (Not the room service's PingRequest message:
// one class per name, or a program holding both breaks.)
class Ping {
public:
    const std::string& address() const { return address_; }
    bool isDone() const { return done_; }
    int time() const { return timeMs_; }

private:
    friend class Reachability;
    std::string address_;
    double sentAt_ = 0;
    std::optional<double> answerAt_;
    bool done_ = false;
    int timeMs_ = -1;
};

// The device's network facts: its reachability state and pings. No packets are
// sent here; a ping is answered after the delay the test set (never when the
// network is unreachable or no answer is set). Every ping sent is recorded.
class Reachability {
public:
    static constexpr std::size_t kMaxKeptPings = 256;
    static constexpr std::size_t kMaxAddressBytes = 253;

    explicit Reachability(World& world);
    ~Reachability();
    Reachability(const Reachability&) = delete;
    Reachability& operator=(const Reachability&) = delete;

    NetworkReachability internetReachability() const { return state_; }
    void SetInternetReachability(NetworkReachability state) { state_ = state; }

    // Seconds of unscaled time until a ping is answered; nullopt: no answer.
    void SetPingAnswerDelay(std::optional<double> seconds) { answerDelay_ = seconds; }

    // An empty or over-long address gives a ping that never answers.
    std::shared_ptr<Ping> SendPing(const std::string& address);
    const std::vector<std::string>& pingedAddresses() const { return pinged_; }

private:
    void Update();

    World& world_;
    int hook_ = 0;
    NetworkReachability state_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::optional<double> answerDelay_ = 0.05;
    std::vector<std::weak_ptr<Ping>> inFlight_;
    std::vector<std::string> pinged_;
};

}  // namespace sk
