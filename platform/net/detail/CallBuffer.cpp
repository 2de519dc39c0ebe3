/*
 * Keeps room calls in sending order under caps on count and bytes, with an index that finds the
 * latest-only ones by view, method and sender. Add works out what the new call replaces, tests the
 * caps as if those were gone, and then erases and appends. Erase keeps the list, index and byte
 * total in step.
 */
#include "platform/net/detail/CallBuffer.h"

#include <limits>

namespace sk::detail {

std::vector<CallBuffer::List::iterator> CallBuffer::Replaced(const Call& call,
                                                             bool senderControlsView) {
    std::vector<List::iterator> out;
    if (!call.latestOnly) {
        return out;
    }
    if (!senderControlsView) {
        auto it = latest_.find(Key{call.viewId, call.method, call.sender});
        if (it != latest_.end()) {
            out.push_back(it->second);
        }
        return out;
    }
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    // Keys sort by view, method, then sender, so starting at the smallest sender makes the senders
    // of one method a contiguous run.
    for (auto it = latest_.lower_bound(Key{call.viewId, call.method, kMin});
         it != latest_.end() && std::get<0>(it->first) == call.viewId &&
         std::get<1>(it->first) == call.method;
         ++it) {
        out.push_back(it->second);
    }
    return out;
}

bool CallBuffer::Add(Call call, bool senderControlsView, std::size_t maxCalls,
                     std::size_t maxBytes) {
    std::vector<List::iterator> replaced = Replaced(call, senderControlsView);
    std::size_t freedBytes = 0;
    for (auto it : replaced) {
        freedBytes += it->bytes.size();
    }
    // Replaced calls are discounted first: with 10 calls, a cap of 10 and one replaced, 10 - 1 + 1
    // = 10 still fits.
    if (calls_.size() - replaced.size() + 1 > maxCalls ||
        bytes_ - freedBytes + call.bytes.size() > maxBytes) {
        return false;
    }
    for (auto it : replaced) {
        Erase(it);
    }
    bytes_ += call.bytes.size();
    // Read before the move below, as is the key.
    const bool latest = call.latestOnly;
    Key key{call.viewId, call.method, call.sender};
    calls_.push_back(std::move(call));
    if (latest) {
        latest_[std::move(key)] = std::prev(calls_.end());
    }
    return true;
}

CallBuffer::List::iterator CallBuffer::Erase(List::iterator it) {
    if (it->latestOnly) {
        auto entry = latest_.find(Key{it->viewId, it->method, it->sender});
        if (entry != latest_.end() && entry->second == it) {
            latest_.erase(entry);
        }
    }
    // Must precede the erase, which invalidates the iterator.
    bytes_ -= it->bytes.size();
    return calls_.erase(it);
}

void CallBuffer::Clear() {
    calls_.clear();
    latest_.clear();
    bytes_ = 0;
}

}  // namespace sk::detail
