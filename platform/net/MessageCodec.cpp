/*
 * Turns Message and Value objects into bytes and back. Writer and Reader are called on one field
 * after another, and the shared Fields templates list the fields of each struct, so both
 * directions walk the same order. Encoding writes the kind byte and then visits the held
 * alternative. Decoding maps the first byte to a variant index, lets DecodeAlternative build that
 * type and has Reader fill it. Reader keeps its first error and makes later reads do nothing, so
 * the entry points check for failure once, at the end, together with leftover bytes.
 */
#include "platform/net/MessageCodec.h"

#include <array>
#include <bit>
#include <cstring>
#include <type_traits>

namespace sk {
namespace {

// Wire kind of every alternative of Message, in variant order.
constexpr std::array<MessageKind, std::variant_size_v<Message>> kKinds = {
    MessageKind::Connect,
    MessageKind::Ping,
    MessageKind::JoinLobby,
    MessageKind::LeaveLobby,
    MessageKind::CreateRoom,
    MessageKind::JoinRoom,
    MessageKind::JoinRandomRoom,
    MessageKind::LeaveRoom,
    MessageKind::SetRoomProperties,
    MessageKind::SetRoomState,
    MessageKind::SetPlayerProperties,
    MessageKind::SetNickname,
    MessageKind::Instantiate,
    MessageKind::Destroy,
    MessageKind::RequestOwnership,
    MessageKind::TransferOwnership,
    MessageKind::Rpc,
    MessageKind::StateUpdate,
    MessageKind::RaiseEvent,
    MessageKind::CloseConnection,
    MessageKind::Disconnect,
    MessageKind::Connected,
    MessageKind::ConnectFailed,
    MessageKind::Pong,
    MessageKind::LobbyJoined,
    MessageKind::RoomList,
    MessageKind::JoinedRoom,
    MessageKind::OperationFailed,
    MessageKind::LeftRoom,
    MessageKind::PlayerJoined,
    MessageKind::PlayerLeft,
    MessageKind::MasterChanged,
    MessageKind::RoomPropertiesChanged,
    MessageKind::RoomStateChanged,
    MessageKind::PlayerPropertiesChanged,
    MessageKind::NicknameChanged,
    MessageKind::Instantiated,
    MessageKind::Destroyed,
    MessageKind::OwnershipRequested,
    MessageKind::OwnershipChanged,
    MessageKind::RpcDelivered,
    MessageKind::StateDelivered,
    MessageKind::EventDelivered,
    MessageKind::Disconnected,
    MessageKind::RoomListChanged,
};

// Variant index of a wire kind, or -1.
constexpr std::array<int, 256> MakeIndexTable() {
    std::array<int, 256> table{};
    // The zero fill above will not do as "no such kind", since 0 is the valid index of the first
    // alternative.
    for (auto& t : table) {
        t = -1;
    }
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        // This is the inverse of kKinds: Ping stands at position 1 there, so the slot at Ping's
        // byte value gets 1. An entry of kKinds out of step with the variant would make Decode
        // build the wrong struct.
        table[static_cast<std::uint8_t>(kKinds[i])] = static_cast<int>(i);
    }
    return table;
}
constexpr std::array<int, 256> kIndexOfKind = MakeIndexTable();

// Highest valid value of each enum on the wire.
constexpr std::uint8_t MaxOf(RpcTarget) {
    // The parameter has no name because only its type matters: it picks the overload. An
    // enumerator numbered above the one returned is refused by Reader until this bound moves with
    // it.
    return static_cast<std::uint8_t>(RpcTarget::OthersBuffered);
}
constexpr std::uint8_t MaxOf(OwnershipMode) {
    return static_cast<std::uint8_t>(OwnershipMode::Request);
}
constexpr std::uint8_t MaxOf(EventTarget) {
    return static_cast<std::uint8_t>(EventTarget::Actors);
}
constexpr std::uint8_t MaxOf(FailureCode) {
    return static_cast<std::uint8_t>(FailureCode::TooManyAttempts);
}
// Reader's enum overload calls MaxOf, so an enum field without an overload here does not compile.
// MessageKind needs none, as it has its own reader.
constexpr std::uint8_t MaxOf(DisconnectCause) {
    return static_cast<std::uint8_t>(DisconnectCause::ServiceBusy);
}

// ------------------------------------------------------------------ writer

class Writer {
public:
    // Holds a reference to the caller's buffer, which must outlive the writer. Bytes are appended
    // and what is already there stays.
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}

    void operator()(bool v) { out_.push_back(v ? 1 : 0); }
    void operator()(std::uint8_t v) { out_.push_back(v); }
    // The shifts in Fixed work on unsigned bits, hence the cast: -1 goes out as FF FF FF FF.
    void operator()(std::int32_t v) { Fixed(static_cast<std::uint32_t>(v)); }
    void operator()(std::int64_t v) { Fixed(static_cast<std::uint64_t>(v)); }
    // Copies the bit pattern, not the number, so nothing is rounded: 1.0f is 0x3F800000 and goes
    // out as 00 00 80 3F.
    void operator()(float v) { Fixed(std::bit_cast<std::uint32_t>(v)); }
    void operator()(double v) { Fixed(std::bit_cast<std::uint64_t>(v)); }
    void operator()(const std::string& v) {
        // The length counts bytes, not characters, and no terminator follows: "hi" becomes 02 68
        // 69.
        Varint(v.size());
        out_.insert(out_.end(), v.begin(), v.end());
    }
    void operator()(const ByteArray& v) {
        Varint(v.size());
        out_.insert(out_.end(), v.begin(), v.end());
    }
    void operator()(const Vector2& v) {
        (*this)(v.x);
        (*this)(v.y);
    }
    void operator()(const Vector3& v) {
        (*this)(v.x);
        (*this)(v.y);
        (*this)(v.z);
    }
    void operator()(const Quaternion& v) {
        (*this)(v.x);
        (*this)(v.y);
        (*this)(v.z);
        (*this)(v.w);
    }
    // Enums take one byte, so their values must fit in 0 to 255.
    template <class E>
    requires std::is_enum_v<E>
    void operator()(E v) { out_.push_back(static_cast<std::uint8_t>(v)); }
    // A presence byte comes first, so an empty optional costs the single byte 0.
    template <class T>
    void operator()(const std::optional<T>& v) {
        (*this)(v.has_value());
        if (v) {
            (*this)(*v);
        }
    }
    template <class T>
    void operator()(const std::vector<T>& v) {
        // This is a number of elements, not bytes; an empty vector is the single byte 0.
        Varint(v.size());
        for (const auto& e : v) {
            (*this)(e);
        }
    }
    void operator()(const ValueTable& v) {
        Varint(v.size());
        // Relies on the table iterating in ascending key order, because Reader refuses keys in any
        // other order.
        for (const auto& [k, e] : v) {
            (*this)(k);
            (*this)(e);
        }
    }
    void operator()(const Value& v);
    // Takes the class types that no closer overload matches, meaning the message structs and the
    // structs nested in them, and writes them through Fields.
    template <class S>
    requires std::is_class_v<S>
    void operator()(const S& s);

    // Seven bits per byte, lowest group first. 300 is 0x12C: the low seven bits 0x2C go out as AC
    // with the top bit set, then 300 >> 7 = 2 goes out as 02. Zero skips the loop and is the
    // single byte 00.
    void Varint(std::uint64_t v) {
        while (v >= 0x80) {
            // The top bit says that more bytes follow; the cast drops the bits that later rounds
            // will write.
            out_.push_back(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        out_.push_back(static_cast<std::uint8_t>(v));
    }

private:
    template <class U>
    void Fixed(U v) {
        // Shifting puts the low byte first whatever the byte order of the host: 0x01020304 gives
        // 04 03 02 01.
        for (std::size_t i = 0; i < sizeof(U); ++i) {
            out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    }

    std::vector<std::uint8_t>& out_;
};

// ------------------------------------------------------------------ reader

bool ValidUtf8(const std::uint8_t* p, std::size_t n) {
    // Reads one code point per round and checks its form and its range. Empty input is valid.
    std::size_t i = 0;
    while (i < n) {
        std::uint8_t c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len;
        std::uint32_t cp;
        // The leading byte gives the sequence length, and its remaining low bits start the code
        // point.
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            // Either a continuation byte with no leading byte before it, or a value from F8 up,
            // which starts no sequence.
            return false;
        }
        // Must come before the loop below, which would otherwise read past the end when the string
        // stops in mid-sequence.
        if (i + len > n) {
            return false;
        }
        for (std::size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) {
                return false;
            }
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC, which is the
            // euro sign.
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Smallest code point that needs each length; slots 0 and 1 only pad the index. C0 80
        // decodes to 0, below 0x80, so this overlong form is refused, as are surrogates and values
        // above 0x10FFFF.
        static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += len;
    }
    return true;
}

// Pulls fields off a byte span under the given limits. Failure is sticky: after the first Fail,
// reads consume nothing more, so code that reads a run of fields need not check each one. Values
// read after a failure mean nothing.
class Reader {
public:
    // Both the bytes and the limits are referred to, not copied, and must outlive the reader.
    Reader(std::span<const std::uint8_t> bytes, const WireLimits& limits)
        : bytes_(bytes), limits_(limits) {}

    // The error text doubles as the failure flag, so a reason given to Fail must not be empty.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }
    void Fail(std::string reason) {
        // The first reason wins, as later ones would only be its consequences.
        if (error_.empty()) {
            error_ = std::move(reason);
        }
    }

    void operator()(bool& v) {
        std::uint8_t b = 0;
        (*this)(b);
        // Only 0 and 1 pass, which keeps one encoding per bool. After a failed read b is still 0
        // and v becomes false.
        if (b > 1) {
            Fail("bad bool");
        }
        v = b == 1;
    }
    void operator()(std::uint8_t& v) {
        // On failure v keeps its old value, which is why callers set their locals to 0 first.
        if (!Need(1)) {
            return;
        }
        v = bytes_[pos_++];
    }
    void operator()(std::int32_t& v) { v = static_cast<std::int32_t>(Fixed<std::uint32_t>()); }
    void operator()(std::int64_t& v) { v = static_cast<std::int64_t>(Fixed<std::uint64_t>()); }
    void operator()(float& v) { v = std::bit_cast<float>(Fixed<std::uint32_t>()); }
    void operator()(double& v) { v = std::bit_cast<double>(Fixed<std::uint64_t>()); }
    void operator()(std::string& v) {
        // Length has checked the cap and the bytes left, so the span p to p + n lies inside the
        // input and the copy size is bounded.
        std::size_t n = Length(limits_.maxStringBytes, "string");
        if (!ok()) {
            return;
        }
        const std::uint8_t* p = bytes_.data() + pos_;
        // Checked in place, before anything is copied.
        if (limits_.checkUtf8 && !ValidUtf8(p, n)) {
            Fail("bad UTF-8");
            return;
        }
        v.assign(reinterpret_cast<const char*>(p), n);
        pos_ += n;
    }
    // Same steps as for a string, but with its own cap and no text check.
    void operator()(ByteArray& v) {
        std::size_t n = Length(limits_.maxBytesLength, "byte array");
        if (!ok()) {
            return;
        }
        v.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                 bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
        pos_ += n;
    }
    void operator()(Vector2& v) {
        (*this)(v.x);
        (*this)(v.y);
    }
    void operator()(Vector3& v) {
        (*this)(v.x);
        (*this)(v.y);
        (*this)(v.z);
    }
    void operator()(Quaternion& v) {
        (*this)(v.x);
        (*this)(v.y);
        (*this)(v.z);
        (*this)(v.w);
    }
    // Kinds are looked up in the index table instead of being held against a highest value, so a
    // number that belongs to no alternative is refused wherever it lies.
    void operator()(MessageKind& v) {
        std::uint8_t b = 0;
        (*this)(b);
        if (ok() && kIndexOfKind[b] < 0) {
            Fail("unknown message kind in field");
        }
        v = static_cast<MessageKind>(b);
    }
    template <class E>
    requires std::is_enum_v<E>
    void operator()(E& v) {
        std::uint8_t b = 0;
        (*this)(b);
        // E{} only selects the MaxOf overload. This is an upper bound alone, so it relies on enum
        // values that run without gaps from 0.
        if (ok() && b > MaxOf(E{})) {
            Fail("enum value out of range");
        }
        v = static_cast<E>(b);
    }
    template <class T>
    void operator()(std::optional<T>& v) {
        bool present = false;
        (*this)(present);
        if (ok() && present) {
            T t{};
            (*this)(t);
            v = std::move(t);
        } else {
            // Also taken after a failure, so an old value never survives in the optional.
            v.reset();
        }
    }
    template <class T>
    void operator()(std::vector<T>& v) {
        std::size_t n = Count();
        if (!ok()) {
            return;
        }
        v.clear();
        // Count has limited n to maxArrayCount and to the bytes left, so a short message cannot
        // ask for a huge reservation.
        v.reserve(n);
        // Testing ok() in each round stops at the first bad element instead of filling the vector
        // with defaults.
        for (std::size_t i = 0; i < n && ok(); ++i) {
            v.emplace_back();
            (*this)(v.back());
        }
    }
    void operator()(ValueTable& v) {
        // Tables and arrays can hold each other, so each one counts towards the nesting depth.
        // From here on every path must reach the decrement at the end.
        if (!Enter()) {
            return;
        }
        // A failed count returns 0 and clears ok(), so the loop is skipped and the depth is still
        // restored.
        std::size_t n = Count();
        v.clear();
        for (std::size_t i = 0; i < n && ok(); ++i) {
            std::string key;
            (*this)(key);
            Value e;
            (*this)(e);
            // Keys strictly ascending: one encoding per table, no duplicates.
            if (ok() && !v.empty() && !(v.rbegin()->first < key)) {
                // After "b", both "a" and a second "b" end up here.
                Fail("table keys not in order");
            }
            if (ok()) {
                // The key was just found greater than all others, so the end is the right hint and
                // no search is needed.
                v.emplace_hint(v.end(), std::move(key), std::move(e));
            }
        }
        --depth_;
    }
    // Differs from the generic vector overload in counting depth, since its elements may be arrays
    // or tables again.
    void operator()(ValueArray& v) {
        if (!Enter()) {
            return;
        }
        std::size_t n = Count();
        v.clear();
        if (ok()) {
            v.reserve(n);
        }
        for (std::size_t i = 0; i < n && ok(); ++i) {
            v.emplace_back();
            (*this)(v.back());
        }
        --depth_;
    }
    void operator()(Value& v);
    template <class S>
    requires std::is_class_v<S>
    void operator()(S& s);

private:
    // Gatekeeper for raw reads: it fails when an error is already set or when fewer than n bytes
    // are left, and it does not move the position.
    bool Need(std::size_t n) {
        if (!ok()) {
            return false;
        }
        if (remaining() < n) {
            Fail("truncated");
            return false;
        }
        return true;
    }
    template <class U>
    U Fixed() {
        // A short read gives 0 and consumes nothing.
        if (!Need(sizeof(U))) {
            return 0;
        }
        U v = 0;
        for (std::size_t i = 0; i < sizeof(U); ++i) {
            // Widened to U before shifting, so that high bytes land in place; the mirror image of
            // Writer's Fixed.
            v |= static_cast<U>(bytes_[pos_ + i]) << (8 * i);
        }
        pos_ += sizeof(U);
        return v;
    }
    // Reads at most ten bytes. AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300, the reverse of
    // Writer's Varint.
    std::uint64_t Varint() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (!Need(1)) {
                return 0;
            }
            std::uint8_t b = bytes_[pos_++];
            // Nine bytes have supplied 63 bits, so the tenth may add only bit 63. A continuation
            // bit there also makes b greater than 1.
            if (shift == 63 && b > 1) {
                break;  // more than 64 bits
            }
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) {
                // A zero last byte after the first means a padded, non-minimal form.
                if (b == 0 && shift > 0) {
                    // 80 00 would decode to 0, which the single byte 00 already says.
                    Fail("bad varint");
                }
                return v;
            }
        }
        // Only the break leads here, since a tenth byte that gets through has no continuation bit
        // and returns above.
        Fail("bad varint");
        return 0;
    }
    // A byte length: capped, and never beyond the bytes left.
    std::size_t Length(std::size_t cap, const char* what) {
        std::uint64_t n = Varint();
        if (!ok()) {
            return 0;
        }
        // The cap is tested first, so a length over both bounds is reported as too long and not as
        // truncated.
        if (n > cap) {
            Fail(std::string(what) + " too long");
            return 0;
        }
        if (n > remaining()) {
            Fail("truncated");
            return 0;
        }
        // n is at most remaining(), so narrowing to size_t loses nothing.
        return static_cast<std::size_t>(n);
    }
    // An element count: capped; every element takes at least one byte.
    std::size_t Count() {
        std::uint64_t n = Varint();
        if (!ok()) {
            return 0;
        }
        if (n > limits_.maxArrayCount) {
            Fail("too many elements");
            return 0;
        }
        // With 10 bytes left a count of 11 cannot be met, so it is refused before anything is
        // reserved.
        if (n > remaining()) {
            Fail("truncated");
            return 0;
        }
        return static_cast<std::size_t>(n);
    }
    // Opens one nesting level; the caller lowers depth_ again when its container is done.
    bool Enter() {
        if (!ok()) {
            return false;
        }
        if (++depth_ > limits_.maxDepth) {
            // A refused caller returns without its own decrement, so the level is taken back here.
            // With the default maxDepth of 8, the ninth nested container is refused.
            --depth_;
            Fail("nested too deep");
            return false;
        }
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    const WireLimits& limits_;
    std::size_t pos_ = 0;
    // Number of arrays and tables open at this moment; plain struct lists do not count.
    std::size_t depth_ = 0;
    std::string error_;
};

// ------------------------------------------------------------------ values

void Writer::operator()(const Value& v) {
    // The tag is the enum's own number, so renumbering ValueType changes the format.
    out_.push_back(static_cast<std::uint8_t>(v.type()));
    // The type selects the matching accessor, so its result is there to be dereferenced. Arrays
    // and tables come back here for each of their elements.
    switch (v.type()) {
        case ValueType::Null:
            // The tag says it all, so no bytes follow.
            break;
        case ValueType::Bool:
            (*this)(*v.AsBool());
            break;
        case ValueType::Byte:
            (*this)(*v.AsByte());
            break;
        case ValueType::Int:
            (*this)(*v.AsInt());
            break;
        case ValueType::Long:
            (*this)(*v.AsLong());
            break;
        case ValueType::Float:
            (*this)(*v.AsFloat());
            break;
        case ValueType::Double:
            (*this)(*v.AsDouble());
            break;
        case ValueType::String:
            (*this)(*v.AsString());
            break;
        case ValueType::Vector2:
            (*this)(*v.AsVector2());
            break;
        case ValueType::Vector3:
            (*this)(*v.AsVector3());
            break;
        case ValueType::Quaternion:
            (*this)(*v.AsQuaternion());
            break;
        case ValueType::Array:
            (*this)(*v.AsArray());
            break;
        case ValueType::Table:
            (*this)(*v.AsTable());
            break;
        case ValueType::Bytes:
            (*this)(*v.AsBytes());
            break;
    }
}

void Reader::operator()(Value& v) {
    std::uint8_t tag = 0;
    (*this)(tag);
    if (!ok()) {
        return;
    }
    // The tag has not been checked yet: an unknown number matches no case and drops to the Fail
    // below the switch. Each case reads into a fresh local and assigns it even after a failure,
    // which the entry points then turn into an error.
    switch (static_cast<ValueType>(tag)) {
        case ValueType::Null:
            v = Value();
            return;
        case ValueType::Bool: {
            bool b = false;
            (*this)(b);
            v = Value(b);
            return;
        }
        case ValueType::Byte: {
            std::uint8_t b = 0;
            (*this)(b);
            v = Value(b);
            return;
        }
        case ValueType::Int: {
            std::int32_t i = 0;
            (*this)(i);
            v = Value(i);
            return;
        }
        case ValueType::Long: {
            std::int64_t i = 0;
            (*this)(i);
            v = Value(i);
            return;
        }
        case ValueType::Float: {
            float f = 0;
            (*this)(f);
            v = Value(f);
            return;
        }
        case ValueType::Double: {
            double d = 0;
            (*this)(d);
            v = Value(d);
            return;
        }
        case ValueType::String: {
            std::string s;
            (*this)(s);
            v = Value(std::move(s));
            return;
        }
        case ValueType::Vector2: {
            Vector2 p;
            (*this)(p);
            v = Value(p);
            return;
        }
        case ValueType::Vector3: {
            Vector3 p;
            (*this)(p);
            v = Value(p);
            return;
        }
        case ValueType::Quaternion: {
            Quaternion q;
            (*this)(q);
            v = Value(q);
            return;
        }
        // The array reader calls back into this function for its elements; Enter bounds that
        // recursion.
        case ValueType::Array: {
            ValueArray a;
            (*this)(a);
            v = Value(std::move(a));
            return;
        }
        case ValueType::Table: {
            ValueTable t;
            (*this)(t);
            v = Value(std::move(t));
            return;
        }
        case ValueType::Bytes: {
            ByteArray b;
            (*this)(b);
            v = Value(std::move(b));
            return;
        }
    }
    // Every case returns, so only an unmatched tag gets here.
    Fail("unknown value type");
}

// ------------------------------------------------------------------ fields
// One list of fields per struct serves both directions.

template <class V>
void Fields(V& v, RoomInfo& m) {
    // V is Writer or Reader. The order of these calls is the wire layout, so swapping, adding or
    // removing one changes the format for both directions at once.
    v(m.name);
    v(m.playerCount);
    v(m.maxPlayers);
    v(m.isOpen);
    v(m.properties);
    v(m.hasPassword);
}
template <class V>
void Fields(V& v, PlayerInfo& m) {
    v(m.actor);
    v(m.userId);
    v(m.nickname);
    v(m.properties);
}
template <class V>
void Fields(V& v, RoomOptions& m) {
    v(m.maxPlayers);
    v(m.isOpen);
    v(m.isVisible);
    v(m.properties);
    v(m.lobbyKeys);
}
template <class V>
void Fields(V& v, ViewState& m) {
    v(m.viewId);
    v(m.values);
}

// From here on come the structs sent as whole messages, starting with the requests. A new
// alternative needs a Fields overload as well as its entry in kKinds.
template <class V>
void Fields(V& v, ConnectRequest& m) {
    v(m.appVersion);
    v(m.token);
    v(m.nickname);
}
template <class V>
void Fields(V& v, PingRequest& m) {
    v(m.clientTime);
}
template <class V>
void Fields(V& v, JoinLobbyRequest& m) {
    v(m.lobby);
}
// With no fields the message is its kind byte alone, but the overload must exist because every
// alternative is passed to Fields.
template <class V>
void Fields(V&, LeaveLobbyRequest&) {}
template <class V>
void Fields(V& v, CreateRoomRequest& m) {
    v(m.name);
    v(m.lobby);
    v(m.options);
    v(m.nameIsGenerated);
}
template <class V>
void Fields(V& v, JoinRoomRequest& m) {
    v(m.name);
    v(m.password);
}
template <class V>
void Fields(V& v, JoinRandomRoomRequest& m) {
    v(m.expected);
    v(m.maxPlayers);
    v(m.orCreate);
}
template <class V>
void Fields(V&, LeaveRoomRequest&) {}
template <class V>
void Fields(V& v, SetRoomPropertiesRequest& m) {
    v(m.changes);
    v(m.expected);
}
template <class V>
void Fields(V& v, SetRoomStateRequest& m) {
    v(m.isOpen);
    v(m.isVisible);
    v(m.maxPlayers);
}
template <class V>
void Fields(V& v, SetPlayerPropertiesRequest& m) {
    v(m.actor);
    v(m.changes);
    v(m.expected);
}
template <class V>
void Fields(V& v, SetNicknameRequest& m) {
    v(m.nickname);
}
template <class V>
void Fields(V& v, InstantiateRequest& m) {
    v(m.templateName);
    v(m.position);
    v(m.rotation);
    v(m.group);
    v(m.viewIds);
    v(m.data);
    v(m.sceneObject);
    v(m.ownership);
}
template <class V>
void Fields(V& v, DestroyRequest& m) {
    v(m.viewId);
}
template <class V>
void Fields(V& v, RequestOwnershipRequest& m) {
    v(m.viewId);
}
template <class V>
void Fields(V& v, TransferOwnershipRequest& m) {
    v(m.viewId);
    v(m.newOwner);
}
template <class V>
void Fields(V& v, RpcRequest& m) {
    v(m.viewId);
    v(m.method);
    v(m.args);
    v(m.target);
    v(m.targetActor);
    v(m.latestOnly);
}
template <class V>
void Fields(V& v, StateUpdateRequest& m) {
    v(m.views);
}
template <class V>
void Fields(V& v, RaiseEventRequest& m) {
    v(m.code);
    v(m.payload);
    v(m.target);
    v(m.targetActors);
}
template <class V>
void Fields(V& v, CloseConnectionRequest& m) {
    v(m.actor);
}
template <class V>
void Fields(V&, DisconnectRequest&) {}

template <class V>
void Fields(V& v, ConnectedEvent& m) {
    v(m.userId);
    v(m.serviceTime);
}
template <class V>
void Fields(V& v, ConnectFailedEvent& m) {
    v(m.cause);
    v(m.message);
}
template <class V>
void Fields(V& v, PongEvent& m) {
    v(m.clientTime);
    v(m.serviceTime);
}
template <class V>
void Fields(V& v, LobbyJoinedEvent& m) {
    v(m.lobby);
}
template <class V>
void Fields(V& v, RoomListEvent& m) {
    v(m.rooms);
    v(m.version);
}
template <class V>
void Fields(V& v, RoomListEntry& m) {
    v(m.index);
    v(m.room);
}
// Field types choose the overload, so changing a member's type in the struct changes the bytes
// even if this list stays the same.
template <class V>
void Fields(V& v, RoomListChangedEvent& m) {
    v(m.baseVersion);
    v(m.version);
    v(m.removed);
    v(m.changed);
}
template <class V>
void Fields(V& v, JoinedRoomEvent& m) {
    v(m.name);
    v(m.created);
    v(m.maxPlayers);
    v(m.isOpen);
    v(m.isVisible);
    v(m.properties);
    v(m.lobbyKeys);
    v(m.localActor);
    v(m.masterActor);
    v(m.players);
    v(m.serviceTime);
}
template <class V>
void Fields(V& v, OperationFailedEvent& m) {
    v(m.request);
    v(m.code);
    v(m.message);
}
template <class V>
void Fields(V&, LeftRoomEvent&) {}
template <class V>
void Fields(V& v, PlayerJoinedEvent& m) {
    v(m.player);
}
template <class V>
void Fields(V& v, PlayerLeftEvent& m) {
    v(m.actor);
}
template <class V>
void Fields(V& v, MasterChangedEvent& m) {
    v(m.newMaster);
    v(m.previousMaster);
}
template <class V>
void Fields(V& v, RoomPropertiesChangedEvent& m) {
    v(m.changes);
    v(m.sender);
}
template <class V>
void Fields(V& v, RoomStateChangedEvent& m) {
    v(m.isOpen);
    v(m.isVisible);
    v(m.maxPlayers);
}
template <class V>
void Fields(V& v, PlayerPropertiesChangedEvent& m) {
    v(m.actor);
    v(m.changes);
    v(m.sender);
}
template <class V>
void Fields(V& v, NicknameChangedEvent& m) {
    v(m.actor);
    v(m.nickname);
}
template <class V>
void Fields(V& v, InstantiatedEvent& m) {
    v(m.templateName);
    v(m.position);
    v(m.rotation);
    v(m.group);
    v(m.viewIds);
    v(m.data);
    v(m.creator);
    v(m.owner);
    v(m.serviceTime);
}
template <class V>
void Fields(V& v, DestroyedEvent& m) {
    v(m.viewId);
    v(m.sender);
}
template <class V>
void Fields(V& v, OwnershipRequestedEvent& m) {
    v(m.viewId);
    v(m.requester);
}
template <class V>
void Fields(V& v, OwnershipChangedEvent& m) {
    v(m.viewId);
    v(m.newOwner);
    v(m.previousOwner);
}
template <class V>
void Fields(V& v, RpcDeliveredEvent& m) {
    v(m.viewId);
    v(m.method);
    v(m.args);
    v(m.sender);
    v(m.serviceTime);
}
template <class V>
void Fields(V& v, StateDeliveredEvent& m) {
    v(m.sender);
    v(m.serviceTime);
    v(m.views);
}
template <class V>
void Fields(V& v, EventDeliveredEvent& m) {
    v(m.code);
    v(m.payload);
    v(m.sender);
    v(m.serviceTime);
}
template <class V>
void Fields(V& v, DisconnectedEvent& m) {
    v(m.cause);
}

// Fields takes a non-const reference so that Reader can fill the struct. Writer's own overloads
// take values or const references, so the const_cast never leads to a write.
template <class S>
requires std::is_class_v<S>
void Writer::operator()(const S& s) {
    // The writer only reads the fields.
    Fields(*this, const_cast<S&>(s));
}

template <class S>
requires std::is_class_v<S>
void Reader::operator()(S& s) {
    Fields(*this, s);
}

// Turns the run-time index into a compile-time type by trying I = 0, 1, 2 and so on. Index 2 fails
// twice, then builds the third alternative, the one kKinds lists as JoinLobby.
template <std::size_t I = 0>
void DecodeAlternative(std::size_t index, Reader& reader, Message& out) {
    // Ends the recursion at compile time; an index beyond the last alternative would leave out
    // untouched.
    if constexpr (I < std::variant_size_v<Message>) {
        if (index == I) {
            std::variant_alternative_t<I, Message> m{};
            reader(m);
            // Stored even if a field failed, so the caller must ask reader.ok() before using out.
            out = std::move(m);
            return;
        }
        DecodeAlternative<I + 1>(index, reader, out);
    }
}

}  // namespace

MessageKind KindOf(const Message& message) {
    // Works only while kKinds has the same order as the variant.
    return kKinds[message.index()];
}

// Appends without clearing, so a caller can reuse a buffer or put something in front of the
// message.
void MessageCodec::EncodeTo(const Message& message, std::vector<std::uint8_t>& out) {
    Writer writer(out);
    writer(KindOf(message));
    std::visit([&](const auto& m) { writer(m); }, message);
}

std::vector<std::uint8_t> MessageCodec::Encode(const Message& message) {
    std::vector<std::uint8_t> out;
    // Spares small messages repeated growth; it is not a limit.
    out.reserve(64);
    EncodeTo(message, out);
    return out;
}

DecodeResult MessageCodec::Decode(std::span<const std::uint8_t> bytes, const WireLimits& limits) {
    // Must come before bytes[0] is read below.
    if (bytes.empty()) {
        return DecodeError{"empty message"};
    }
    // The cap covers the kind byte too.
    if (bytes.size() > limits.maxMessageBytes) {
        return DecodeError{"message too large"};
    }
    int index = kIndexOfKind[bytes[0]];
    if (index < 0) {
        return DecodeError{"unknown message kind " + std::to_string(bytes[0])};
    }
    // The kind byte is used up, so the reader starts at the first field.
    Reader reader(bytes.subspan(1), limits);
    Message message;
    DecodeAlternative(static_cast<std::size_t>(index), reader, message);
    if (!reader.ok()) {
        // The kind name goes in front of the reason: a Ping with no body gives "Ping: truncated".
        return DecodeError{std::string(MessageKindName(kKinds[static_cast<std::size_t>(index)])) +
                           ": " + reader.error()};
    }
    // Extra bytes are refused, otherwise one message could arrive in many different forms.
    if (reader.remaining() != 0) {
        return DecodeError{"trailing bytes"};
    }
    return message;
}

// No kind byte here: the output starts with the value's type tag.
std::vector<std::uint8_t> MessageCodec::EncodeValue(const Value& value) {
    std::vector<std::uint8_t> out;
    Writer writer(out);
    writer(value);
    return out;
}

std::variant<Value, DecodeError> MessageCodec::DecodeValue(std::span<const std::uint8_t> bytes,
                                                           const WireLimits& limits) {
    // Empty input needs no check of its own, as reading the tag then fails with "truncated".
    if (bytes.size() > limits.maxMessageBytes) {
        return DecodeError{"value too large"};
    }
    Reader reader(bytes, limits);
    Value value;
    reader(value);
    if (!reader.ok()) {
        return DecodeError{reader.error()};
    }
    if (reader.remaining() != 0) {
        return DecodeError{"trailing bytes"};
    }
    return value;
}

}  // namespace sk
