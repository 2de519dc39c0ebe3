#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace sk::detail {

// The remote calls a room keeps for late joiners, in sending order. A call
// sent "latest only" replaces the buffered call of the same view and method,
// so state that is resent on every change keeps one entry whatever the
// length of the match.
class CallBuffer {
public:
    struct Call {
        std::int32_t viewId = 0;
        std::string method;
        std::int32_t sender = 0;
        bool latestOnly = false;
        std::vector<std::uint8_t> bytes;  // the encoded delivery, stamped at sending time
    };

    // Appends `call` unless the caps would be passed (then nothing changes
    // and it returns false). A latest-only call first takes the place of the
    // latest-only calls of its view and method that it replaces: its sender's
    // own, or everyone's when `senderControlsView`.
    bool Add(Call call, bool senderControlsView, std::size_t maxCalls, std::size_t maxBytes);

    // Removes every call for which `doomed(call)` is true.
    template <class Pred>
    void DropIf(Pred doomed) {
        for (auto it = calls_.begin(); it != calls_.end();) {
            it = doomed(*it) ? Erase(it) : std::next(it);
        }
    }
    void Clear();

    std::size_t size() const { return calls_.size(); }
    std::size_t bytes() const { return bytes_; }
    auto begin() const { return calls_.begin(); }
    auto end() const { return calls_.end(); }

private:
    using List = std::list<Call>;
    using Key = std::tuple<std::int32_t, std::string, std::int32_t>;  // view, method, sender

    List::iterator Erase(List::iterator it);
    // The latest-only calls that `call` would replace.
    std::vector<List::iterator> Replaced(const Call& call, bool senderControlsView);

    List calls_;
    std::map<Key, List::iterator> latest_;
    std::size_t bytes_ = 0;
};

}  // namespace sk::detail
