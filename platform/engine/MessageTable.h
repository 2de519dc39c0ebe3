#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sk {

class MonoBehaviour;
class Routine;

// Handlers of a script class reachable by name: SendMessage, Invoke and the
// room client's remote calls. A class fills its table once in a static
//   static void DeclareMessages(MessageTable& t) { t.Add("Fire", &Gun::Fire); }
// (call the base class's DeclareMessages first to keep its entries). One name
// may have several entries with different argument types; the first whose
// argument types match the given values is called. A handler that returns a
// Routine is started as a routine on the receiver.
class MessageTable {
public:
    // Returns false when the values do not match the handler's argument types.
    using Invoker = bool (*)(const void* method, MonoBehaviour& target,
                             std::span<const std::any> args);

    struct Entry {
        std::string name;
        std::size_t arity = 0;
        std::vector<const std::type_info*> argTypes;
        Invoker invoke = nullptr;
        std::shared_ptr<const void> method;  // the member pointer, type-erased
    };

    template <class T, class R, class... A>
    void Add(std::string name, R (T::*method)(A...));
    template <class T, class R, class... A>
    void Add(std::string name, R (T::*method)(A...) const);

    // Calls the first matching entry; false when none matches (or none exists).
    bool Call(MonoBehaviour& target, std::string_view name, std::span<const std::any> args) const;
    bool Has(std::string_view name) const;
    const std::vector<Entry>* Find(std::string_view name) const;
    std::size_t size() const { return entries_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>()(s);
        }
    };
    template <class M, class T, class R, class... A>
    static bool InvokeMember(const void* method, MonoBehaviour& target,
                             std::span<const std::any> args);
    void AddEntry(Entry entry);

    std::unordered_map<std::string, std::vector<Entry>, Hash, std::equal_to<>> entries_;
};

namespace detail {
// Starts a routine returned by a message handler on the receiver.
void StartRoutineFromMessage(MonoBehaviour& target, Routine&& routine);

template <class A>
const std::decay_t<A>* ArgAs(const std::any& value) {
    return std::any_cast<std::decay_t<A>>(&value);
}
}  // namespace detail

template <class M, class T, class R, class... A>
bool MessageTable::InvokeMember(const void* method, MonoBehaviour& target,
                                std::span<const std::any> args) {
    if (args.size() != sizeof...(A))
        return false;
    auto* self = dynamic_cast<T*>(&target);
    if (self == nullptr)
        return false;
    const M& fn = *static_cast<const M*>(method);
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        std::tuple<const std::decay_t<A>*...> values{detail::ArgAs<A>(args[I])...};
        if ((false || ... || (std::get<I>(values) == nullptr)))
            return false;
        if constexpr (std::is_same_v<R, Routine>) {
            detail::StartRoutineFromMessage(target, (self->*fn)(*std::get<I>(values)...));
        } else {
            (self->*fn)(*std::get<I>(values)...);
        }
        return true;
    }
    (std::index_sequence_for<A...>{});
}

template <class T, class R, class... A>
void MessageTable::Add(std::string name, R (T::*method)(A...)) {
    using M = R (T::*)(A...);
    Entry e;
    e.name = std::move(name);
    e.arity = sizeof...(A);
    e.argTypes = {&typeid(std::decay_t<A>)...};
    e.invoke = &InvokeMember<M, T, R, A...>;
    e.method = std::make_shared<M>(method);
    AddEntry(std::move(e));
}

template <class T, class R, class... A>
void MessageTable::Add(std::string name, R (T::*method)(A...) const) {
    using M = R (T::*)(A...) const;
    Entry e;
    e.name = std::move(name);
    e.arity = sizeof...(A);
    e.argTypes = {&typeid(std::decay_t<A>)...};
    e.invoke = &InvokeMember<M, T, R, A...>;
    e.method = std::make_shared<M>(method);
    AddEntry(std::move(e));
}

}  // namespace sk
