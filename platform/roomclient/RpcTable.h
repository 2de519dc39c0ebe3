#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/net/Messages.h"
#include "platform/net/Value.h"
#include "platform/roomclient/Player.h"
#include "platform/roomclient/ValueConvert.h"

namespace sk {

class NetworkView;

// Who may send a remote call; checked on every receiver against the sender
// that the service stamped on the call.
enum class RpcSender : std::uint8_t {
    Anyone,
    Owner,          // the view's controller: its owner, or the master for scene and orphaned views
    Master,         // the master client
    OwnerOrMaster,  // either of the two
};

const char* RpcSenderName(RpcSender sender);

// What the service keeps of a call sent to AllBuffered or OthersBuffered for
// late joiners: every call, or only the latest of its view and method (state
// that is resent on every change, such as a team or a weapon).
enum class RpcBuffering : std::uint8_t {
    Every,
    LatestOnly,
};

// Facts about a delivered call, instantiation or stream record.
struct RpcInfo {
    std::optional<Player> sender;  // absent when the sender has left or is unknown
    double timestamp = 0;          // service time when the service received it
    std::int32_t viewId = 0;

    std::int32_t SenderActor() const { return sender ? sender->actorNumber : 0; }
};

enum class RpcInvokeResult : std::uint8_t {
    Invoked,
    WrongClass,      // the component is not of the entry's class
    WrongArguments,  // count or kinds of the arguments do not fit
};

// One remote call of a class: its name, who may send it, and the typed method
// it reaches.
struct RpcEntry {
    std::string name;
    RpcSender sender = RpcSender::Anyone;
    RpcBuffering buffering = RpcBuffering::Every;
    std::string signature;  // "(float, int)", for log lines
    // Whether the component is of the class and the arguments fit, without calling.
    std::function<RpcInvokeResult(Component&, const ValueArray&)> check;
    std::function<RpcInvokeResult(Component&, const ValueArray&, const RpcInfo&)> invoke;
};

// The wire contract of a networked class, declared once: how its objects'
// ownership may change, and its remote calls.
//   const RpcTable& CharacterMotor::Rpcs() {
//       static const RpcTable table{OwnershipMode::Fixed, {
//           Rpc("DamageRPC", &CharacterMotor::DamageRPC, RpcSender::Anyone),
//           Rpc("SetTeamRPC", &CharacterMotor::SetTeamRPC, RpcSender::Owner,
//               RpcBuffering::LatestOnly),
//       }};
//       return table;
//   }
// A derived class lists its own calls and names its base's table first; it
// keeps the base's ownership unless it declares its own:
//   static const RpcTable table{Vehicle::Rpcs(), {Rpc(...), ...}};
// A table that declares no ownership leaves its objects fixed.
class RpcTable {
public:
    RpcTable(std::initializer_list<RpcEntry> entries);
    RpcTable(OwnershipMode ownership, std::initializer_list<RpcEntry> entries);
    RpcTable(const RpcTable& base, std::initializer_list<RpcEntry> entries);
    RpcTable(const RpcTable& base, OwnershipMode ownership,
             std::initializer_list<RpcEntry> entries);

    // Declared here or by a base table; nullopt when neither declares it.
    std::optional<OwnershipMode> ownership() const { return ownership_; }
    const std::vector<RpcEntry>& entries() const { return entries_; }
    // Every entry of that name (several when overloaded by argument types);
    // the derived class's own entries come first.
    std::vector<const RpcEntry*> Find(std::string_view name) const;
    bool Has(std::string_view name) const;

private:
    std::optional<OwnershipMode> ownership_;
    std::vector<RpcEntry> entries_;
};

namespace detail {

template <class T>
using RpcParam = std::remove_cvref_t<T>;

// The trailing `const RpcInfo&` is not an argument on the wire.
template <class... A>
struct SplitInfo;

template <>
struct SplitInfo<> {
    static constexpr bool hasInfo = false;
};

template <class... A>
struct SplitInfo {
    using Last = std::tuple_element_t<sizeof...(A) - 1, std::tuple<A...>>;
    static constexpr bool hasInfo = std::is_same_v<std::remove_cvref_t<Last>, RpcInfo>;
};

template <class T>
std::string RpcTypeName() {
    return ValueConvert<RpcParam<T>>::name;
}

template <class... A, std::size_t... I>
std::string SignatureOf(std::index_sequence<I...>) {
    std::string out = "(";
    using Tuple = std::tuple<A...>;
    ((out += (I == 0 ? "" : ", "), out += RpcTypeName<std::tuple_element_t<I, Tuple>>()), ...);
    out += ")";
    return out;
}

template <class... A, std::size_t... I>
bool ConvertArgs(const ValueArray& args, std::tuple<std::optional<RpcParam<A>>...>& out,
                 std::index_sequence<I...>) {
    return (
        (std::get<I>(out) = FromValue<RpcParam<std::tuple_element_t<I, std::tuple<A...>>>>(args[I]),
         std::get<I>(out).has_value()) &&
        ...);
}

template <class C, class R, bool HasInfo, class... Wire, class Method, std::size_t... I>
void CallWith(C& target, Method method, std::tuple<std::optional<RpcParam<Wire>>...>& values,
              const RpcInfo& info, std::index_sequence<I...>) {
    auto run = [&]() -> R {
        if constexpr (HasInfo) {
            return (target.*method)(std::move(*std::get<I>(values))..., info);
        } else {
            (void)info;
            return (target.*method)(std::move(*std::get<I>(values))...);
        }
    };
    if constexpr (std::is_same_v<R, Routine>) {
        // A handler that is a routine runs as one on the receiving component.
        if constexpr (std::is_base_of_v<MonoBehaviour, C>) {
            target.StartCoroutine(run());
        } else {
            static_assert(std::is_base_of_v<MonoBehaviour, C>,
                          "a routine handler needs a MonoBehaviour class");
        }
    } else {
        run();
    }
}

template <class C, class R, bool HasInfo, class WireTuple>
struct RpcBinder;

template <class C, class R, bool HasInfo, class... Wire>
struct RpcBinder<C, R, HasInfo, std::tuple<Wire...>> {
    template <class Method>
    static RpcEntry Make(std::string name, Method method, RpcSender sender,
                         RpcBuffering buffering) {
        RpcEntry entry;
        entry.name = std::move(name);
        entry.sender = sender;
        entry.buffering = buffering;
        entry.signature = SignatureOf<Wire...>(std::index_sequence_for<Wire...>{});
        entry.check = [](Component& component, const ValueArray& args) -> RpcInvokeResult {
            if (dynamic_cast<C*>(&component) == nullptr) {
                return RpcInvokeResult::WrongClass;
            }
            if (args.size() != sizeof...(Wire)) {
                return RpcInvokeResult::WrongArguments;
            }
            std::tuple<std::optional<RpcParam<Wire>>...> values;
            if (!ConvertArgs<Wire...>(args, values, std::index_sequence_for<Wire...>{})) {
                return RpcInvokeResult::WrongArguments;
            }
            return RpcInvokeResult::Invoked;
        };
        entry.invoke = [method](Component& component, const ValueArray& args,
                                const RpcInfo& info) -> RpcInvokeResult {
            C* target = dynamic_cast<C*>(&component);
            if (target == nullptr) {
                return RpcInvokeResult::WrongClass;
            }
            if (args.size() != sizeof...(Wire)) {
                return RpcInvokeResult::WrongArguments;
            }
            std::tuple<std::optional<RpcParam<Wire>>...> values;
            if (!ConvertArgs<Wire...>(args, values, std::index_sequence_for<Wire...>{})) {
                return RpcInvokeResult::WrongArguments;
            }
            CallWith<C, R, HasInfo, Wire...>(*target, method, values, info,
                                             std::index_sequence_for<Wire...>{});
            return RpcInvokeResult::Invoked;
        };
        return entry;
    }
};

// Drops the last element type of a tuple.
template <class Tuple, class Seq>
struct DropLastImpl;
template <class Tuple, std::size_t... I>
struct DropLastImpl<Tuple, std::index_sequence<I...>> {
    using type = std::tuple<std::tuple_element_t<I, Tuple>...>;
};
template <class... A>
struct DropLast {
    using type =
        typename DropLastImpl<std::tuple<A...>, std::make_index_sequence<sizeof...(A) - 1>>::type;
};

template <class C, class R, class... A, class Method>
RpcEntry MakeRpc(std::string name, Method method, RpcSender sender, RpcBuffering buffering) {
    if constexpr (sizeof...(A) > 0 && SplitInfo<A...>::hasInfo) {
        return RpcBinder<C, R, true, typename DropLast<A...>::type>::Make(std::move(name), method,
                                                                          sender, buffering);
    } else {
        return RpcBinder<C, R, false, std::tuple<A...>>::Make(std::move(name), method, sender,
                                                              buffering);
    }
}

}  // namespace detail

// An entry of an RpcTable: the call `name` reaches `method` of class C. The
// method's parameters give the argument types; an optional last parameter
// `const RpcInfo&` receives the sender and the service time. A method that
// returns Routine is started as a routine. `buffering` matters only for the
// buffered targets.
template <class C, class R, class... A>
RpcEntry Rpc(std::string name, R (C::*method)(A...), RpcSender sender = RpcSender::Anyone,
             RpcBuffering buffering = RpcBuffering::Every) {
    return detail::MakeRpc<C, R, A...>(std::move(name), method, sender, buffering);
}
template <class C, class R, class... A>
RpcEntry Rpc(std::string name, R (C::*method)(A...) const, RpcSender sender = RpcSender::Anyone,
             RpcBuffering buffering = RpcBuffering::Every) {
    return detail::MakeRpc<C, R, A...>(std::move(name), method, sender, buffering);
}

}  // namespace sk
