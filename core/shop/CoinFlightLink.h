#pragma once

#include <functional>

#include "platform/base/Vector3.h"

namespace sk {

class World;
class Transform;

// The menus' coin-flight effect as the promo-code screen reaches it: coins
// burst at a world position, fly to a target and then call `done`. Per world;
// the effect connects itself when it is created and disconnects when destroyed.
class CoinFlightLink {
public:
    using Play =
        std::function<void(const Vector3& from, Transform& target, std::function<void()> done)>;

    explicit CoinFlightLink(World& world);
    static CoinFlightLink& Of(World& world);
    static CoinFlightLink& Current();

    void Connect(Play play) { play_ = std::move(play); }
    void Disconnect() { play_ = {}; }
    bool connected() const { return static_cast<bool>(play_); }

    // False (nothing happens) without the effect.
    bool PlayCoinFlight(const Vector3& from, Transform& target, std::function<void()> done) const;

private:
    Play play_;
};

}  // namespace sk
