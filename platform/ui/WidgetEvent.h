#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include "platform/engine/Event.h"

namespace sk {

// The event of a widget (click, value changed, end of edit). Listeners are
// added at run time and removed by the id AddListener returned; a listener
// bound to an owner goes away with it. A copied widget (Instantiate) starts
// with no listeners: listeners capture the object they were added for.
template <class... Args>
class WidgetEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = int;

    WidgetEvent() = default;
    WidgetEvent(const WidgetEvent&) {}
    WidgetEvent& operator=(const WidgetEvent&) {
        event_.Clear();
        return *this;
    }

    ListenerId AddListener(Listener listener) { return event_.Subscribe(std::move(listener)); }
    ListenerId AddListener(const Object& owner, Listener listener) {
        return event_.Subscribe(owner, std::move(listener));
    }
    bool RemoveListener(ListenerId id) { return event_.Unsubscribe(id); }
    void RemoveListeners(const Object& owner) { event_.UnsubscribeAll(owner); }
    void RemoveAllListeners() { event_.Clear(); }
    std::size_t listenerCount() const { return event_.count(); }
    void Invoke(Args... args) { event_.Invoke(args...); }

private:
    Event<Args...> event_;
};

}  // namespace sk
