/*
 * Passes a coin-flight request on to the callback connected in the world's own link object; with
 * none connected the request is dropped, PlayCoinFlight returns false and `done` is not called.
 */
#include "core/shop/CoinFlightLink.h"

#include "platform/engine/WorldStatic.h"

namespace sk {

CoinFlightLink::CoinFlightLink(World&) {}

CoinFlightLink& CoinFlightLink::Of(World& world) {
    return world.Service<CoinFlightLink>();
}

CoinFlightLink& CoinFlightLink::Current() {
    World* world = World::Current();
    if (world == nullptr)
        detail::NoCurrentWorld("CoinFlightLink");
    return Of(*world);
}

bool CoinFlightLink::PlayCoinFlight(const Vector3& from, Transform& target,
                                    std::function<void()> done) const {
    if (!play_)
        return false;
    play_(from, target, std::move(done));
    return true;
}

}  // namespace sk
