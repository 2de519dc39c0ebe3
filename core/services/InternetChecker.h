#pragma once

#include <memory>
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/WorldStatic.h"

namespace sk {

class Ping;

// Probes the internet once when it starts: offline at once unless the device
// is on a local network (Wi-Fi or wired), else one ping that must answer
// within 2 seconds of real time.
class InternetChecker : public MonoBehaviour {
public:
    static constexpr float kTimeoutSeconds = 2.0f;

    static WorldStatic<bool> connectedToInternet;

    // Any well-known, always reachable address.
    std::string probeAddress = "8.8.8.8";

    void Start() override;
    void Update() override;

    bool probing() const { return ping_ != nullptr; }

private:
    void MarkOnline();
    void MarkOffline();

    std::shared_ptr<Ping> ping_;
    double sentAt_ = 0;
};

}  // namespace sk
