#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"

namespace sk {

// A multicast event with subscription tokens. Handlers subscribed during an
// Invoke are not called by it; handlers removed during it are skipped. A
// handler bound to an owner is dropped once the owner is destroyed.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = int;

    Token Subscribe(Handler handler) { return Add(std::move(handler), nullptr); }
    Token Subscribe(const Object& owner, Handler handler) {
        return Add(std::move(handler), owner.lifeSlot());
    }
    // False when the token is unknown (or already removed).
    bool Unsubscribe(Token token) {
        for (auto& e : entries_) {
            if (e.token == token && e.handler) {
                Remove(e);
                MaybeCompact();
                return true;
            }
        }
        return false;
    }
    // Removes every handler bound to `owner`.
    void UnsubscribeAll(const Object& owner) {
        for (auto& e : entries_) {
            if (e.handler && e.owner == owner.lifeSlot())
                Remove(e);
        }
        MaybeCompact();
    }
    Token operator+=(Handler handler) { return Subscribe(std::move(handler)); }
    void operator-=(Token token) { Unsubscribe(token); }

    void Invoke(Args... args) {
        ++depth_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& e = entries_[i];
            if (!e.handler)
                continue;
            if (e.bound && (!e.owner || e.owner->object == nullptr)) {
                Remove(e);
                continue;
            }
            auto h = e.handler;  // keeps the handler alive even if it unsubscribes itself
            (*h)(args...);
        }
        --depth_;
        MaybeCompact();
    }
    void operator()(Args... args) { Invoke(args...); }

    void Clear() {
        for (auto& e : entries_)
            Remove(e);
        MaybeCompact();
    }
    std::size_t count() const {
        std::size_t n = 0;
        for (const auto& e : entries_)
            n += e.handler ? 1 : 0;
        return n;
    }
    bool empty() const { return count() == 0; }

private:
    struct Entry {
        Token token = 0;
        std::shared_ptr<Handler> handler;  // shared so a running handler outlives removal
        std::shared_ptr<detail::LifeSlot> owner;
        bool bound = false;
    };
    Token Add(Handler handler, std::shared_ptr<detail::LifeSlot> owner) {
        if (!handler)
            return 0;  // nothing to call
        Entry e;
        e.token = ++lastToken_;
        e.handler = std::make_shared<Handler>(std::move(handler));
        e.bound = owner != nullptr;
        e.owner = std::move(owner);
        entries_.push_back(std::move(e));
        return lastToken_;
    }
    void Remove(Entry& e) {
        e.handler = nullptr;
        e.owner.reset();
        holes_ = true;
    }
    void MaybeCompact() {
        if (depth_ != 0 || !holes_)
            return;
        std::erase_if(entries_, [](const Entry& e) { return !e.handler; });
        holes_ = false;
    }

    std::vector<Entry> entries_;
    Token lastToken_ = 0;
    int depth_ = 0;
    bool holes_ = false;
};

}  // namespace sk
