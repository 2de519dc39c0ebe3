/*
 * Gives a class one event object that can be declared static while its subscribers are kept per
 * world. Calls go through Get(), which fetches the Event from the WorldStatic, and are then
 * forwarded. The methods are const because the wrapper is merely the key to that event and does
 * not change itself.
 */
#pragma once

#include <utility>

#include "platform/engine/Event.h"
#include "platform/engine/WorldStatic.h"

namespace sk {

// A class's static event, one per world:
//   static StaticEvent<CharacterMotor*> PlayerJoined;
//   PlayerJoined += [](CharacterMotor* m) { ... };  PlayerJoined.Invoke(motor);
template <class... Args>
class StaticEvent {
public:
    using Token = typename Event<Args...>::Token;
    using Handler = typename Event<Args...>::Handler;

    Event<Args...>& Get() const { return events_.Get(); }
    Event<Args...>& Get(World& world) const { return events_.Get(world); }

    Token Subscribe(Handler handler) const { return Get().Subscribe(std::move(handler)); }
    Token Subscribe(const Object& owner, Handler handler) const {
        return Get().Subscribe(owner, std::move(handler));
    }
    // A token belongs to the event that issued it, so hand it back while the same world is
    // selected.
    bool Unsubscribe(Token token) const { return Get().Unsubscribe(token); }
    void UnsubscribeAll(const Object& owner) const { Get().UnsubscribeAll(owner); }
    Token operator+=(Handler handler) const { return Subscribe(std::move(handler)); }
    void operator-=(Token token) const { Unsubscribe(token); }
    void Invoke(Args... args) const { Get().Invoke(args...); }
    void operator()(Args... args) const { Get().Invoke(args...); }
    std::size_t count() const { return Get().count(); }

private:
    WorldStatic<Event<Args...>> events_;
};

}  // namespace sk
