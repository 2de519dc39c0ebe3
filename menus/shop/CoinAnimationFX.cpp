/*
 * Plays a burst of coins that spread from a point and then fly to a target, calling back as they
 * land. One instance per world registers itself in Awake and connects to CoinFlightLink, so
 * callers can start a flight without holding this component. PlayCoinFlight starts BurstRoutine,
 * which creates the coins and runs a MoveCoinRoutine for each one's spread and again for its
 * flight. Handles are checked again after waits, because coins or the target may be destroyed
 * meanwhile.
 */
#include "menus/shop/CoinAnimationFX.h"

#include <algorithm>
#include <vector>

#include "core/shop/CoinFlightLink.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace sk {

WorldStatic<Handle<CoinAnimationFX>> CoinAnimationFX::Instance;

namespace {

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}

}  // namespace

CoinAnimationFX* CoinAnimationFX::Current() {
    return (*Instance).Get();
}

void CoinAnimationFX::Awake() {
    // A second instance removes its own object and returns before registering; OnDestroy then
    // finds that it is not the current one and leaves the first one's link alone.
    if (CoinAnimationFX* existing = Current(); existing != nullptr && existing != this) {
        Object::Destroy(&gameObject());
        return;
    }
    *Instance = this;
    Handle<CoinAnimationFX> self(this);
    CoinFlightLink::Current().Connect(
        [self](const Vector3& from, Transform& target, std::function<void()> done) {
            if (CoinAnimationFX* fx = self.Get())
                fx->PlayCoinFlight(from, &target, std::move(done));
        });
}

void CoinAnimationFX::OnDestroy() {
    if (Current() == this) {
        *Instance = nullptr;
        CoinFlightLink::Current().Disconnect();
    }
}

// When the template, parent or target is missing, it returns without calling arrived, so nothing
// essential should hang on that callback.
void CoinAnimationFX::PlayCoinFlight(const Vector3& from, Transform* target,
                                     std::function<void()> arrived) {
    if (!_coinTemplate || !_canvasParent || target == nullptr) {
        Debug::LogWarning("CoinAnimationFX");
        return;
    }
    StartCoroutine(BurstRoutine(from, Handle<Transform>(target), std::move(arrived)));
}

// With the defaults, 12 coins give up to 12 calls of arrived, one per landing; a count of 0 gives
// none.
Routine CoinAnimationFX::BurstRoutine(Vector3 from, Handle<Transform> target,
                                      std::function<void()> arrived) {
    std::vector<Handle<GameObject>> coins;
    const int count = std::clamp(_coinsCount, 0, 200);
    for (int i = 0; i < count; ++i) {
        const GameObject* coinTemplate = _coinTemplate.Get();
        if (coinTemplate == nullptr || !_canvasParent)
            co_return;
        GameObject& coin = Object::Instantiate(*coinTemplate, _canvasParent.Get());
        coin.SetActive(true);
        coin.transform().SetPosition(from);
        // MoveCoinRoutine reads this back as the starting scale and blends it to full size during
        // the spread.
        coin.transform().SetLocalScale(Vector3());
        coins.emplace_back(&coin);
    }
    for (const Handle<GameObject>& coin : coins) {
        if (!coin)
            continue;
        const Vector3 random = Random::insideUnitSphere();
        const Vector3 offset(random.x * _spreadRadius, random.y * _spreadRadius, 0);
        const Vector3 start = coin->transform().position();
        StartCoroutine(MoveCoinRoutine(coin, start, start + offset, Vector3(1, 1, 1),
                                       _spreadDuration, false, {}));
        co_await WaitForSeconds{kSpreadStagger};
    }
    // Outlasts the spread of the last coin (0.3 s plus 0.1 s), so that two routines do not move
    // the same coin at once.
    co_await WaitForSeconds{_spreadDuration + 0.1f};
    for (const Handle<GameObject>& coin : coins) {
        if (!coin || !target)
            continue;
        StartCoroutine(MoveCoinRoutine(coin, coin->transform().position(), target->position(),
                                       Vector3(kFlyScale, kFlyScale, kFlyScale), _flyDuration, true,
                                       arrived));
        co_await WaitForSeconds{kFlyStagger};
    }
}

// Position follows the curve, or plain time if the curve is empty, while scale follows plain time.
// The last frame may overshoot, say 0.32 s of 0.3 s, so both factors are clamped to 1. A duration
// of zero skips the movement, and a flying coin then lands at once.
Routine CoinAnimationFX::MoveCoinRoutine(Handle<GameObject> coin, Vector3 start, Vector3 end,
                                         Vector3 endScale, float duration, bool fly,
                                         std::function<void()> arrived) {
    if (!coin)
        co_return;
    const Vector3 startScale = coin->transform().localScale();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        if (!coin)
            co_return;  // destroyed by someone else: no callback
        elapsed += Time::deltaTime();
        const float t = duration > 0.0f ? elapsed / duration : 1.0f;
        const float e = _flyCurve.length() > 0 ? _flyCurve.Evaluate(t) : t;
        coin->transform().SetPosition(Lerp(start, end, std::clamp(e, 0.0f, 1.0f)));
        coin->transform().SetLocalScale(Lerp(startScale, endScale, std::clamp(t, 0.0f, 1.0f)));
        co_await NextFrame{};
    }
    if (!coin)
        co_return;
    // Spreading coins stay alive for their flight; flying ones are destroyed and reported below.
    if (!fly)
        co_return;
    Object::Destroy(coin.Get());
    if (arrived)
        arrived();
}

}  // namespace sk
