/*
 * Checks the binary form of values and messages from both sides: what the encoder writes must
 * decode to the same thing, and bytes that break a rule must come back as a DecodeError with a
 * fitting reason. Round trips run over filled-in samples and a default-built message of each kind;
 * the same samples are cut at each length to test truncation. Malformed input is put together by
 * hand from small byte helpers, since the encoder would not write most of it. Tight WireLimits are
 * given to the decoder alone, so an ordinary encoded message can also serve as one that exceeds
 * them.
 */
#include "platform/net/MessageCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/net/tests/TestClient.h"

namespace sk {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Wraps the integer 1 in the given number of arrays: Deep(2) is [[1]], and Deep(0) would be the
// plain 1.
Value Deep(int levels) {
    Value v = 1;
    for (int i = 0; i < levels; ++i) {
        v = Value(ValueArray{v});
    }
    return v;
}

TEST(ValueCodec, EveryTypeRoundTrips) {
    const std::vector<Value> cases = {
        Value(),
        Value(true),
        Value(false),
        Value(std::uint8_t{255}),
        Value(std::int32_t{-123456}),
        Value(std::numeric_limits<std::int32_t>::min()),
        Value(std::int64_t{1} << 40),
        Value(std::numeric_limits<std::int64_t>::min()),
        Value(1.5f),
        Value(-0.0f),
        Value(std::numeric_limits<float>::quiet_NaN()),
        Value(std::numeric_limits<double>::infinity()),
        Value(3.141592653589793),
        Value(""),
        Value("привет, мир"),
        Value(Vector2{1.0f, -2.0f}),
        Value(Vector3{1.0f, 2.0f, 3.0f}),
        Value(Quaternion{0.0f, 0.7071f, 0.0f, 0.7071f}),
        Value(ValueArray{}),
        Value(ValueArray{1, "two", 3.0f, Value(), ValueArray{true}}),
        Value(ValueTable{{"mode", 1}, {"map", std::uint8_t{3}}, {"nested", ValueTable{{"a", 1}}}}),
        Value(ByteArray{}),
        Value(ByteArray{0, 1, 2, 255}),
        Deep(7),
    };
    for (const auto& v : cases) {
        // A lone value is written without a kind byte, which is why the malformed cases below can
        // splice EncodeValue's output into a message.
        auto bytes = MessageCodec::EncodeValue(v);
        auto back = MessageCodec::DecodeValue(bytes);
        ASSERT_TRUE(std::holds_alternative<Value>(back)) << v.ToDebugString();
        // One of the cases is a NaN, so this needs Value's == to take a NaN as equal to itself,
        // unlike plain float comparison.
        EXPECT_EQ(std::get<Value>(back), v) << v.ToDebugString();
        EXPECT_EQ(std::get<Value>(back).type(), v.type());
    }
}

TEST(ValueCodec, LooseEqualityMatchesNumbersAcrossIntegerWidths) {
    EXPECT_TRUE(Value(std::uint8_t{3}).LooselyEquals(Value(3)));
    EXPECT_TRUE(Value(std::int64_t{3}).LooselyEquals(Value(3)));
    EXPECT_TRUE(Value(1.5f).LooselyEquals(Value(1.5)));
    EXPECT_FALSE(Value(3).LooselyEquals(Value(3.0)));  // integer against floating
    EXPECT_FALSE(Value(3).LooselyEquals(Value("3")));
    EXPECT_FALSE(Value(3) == Value(std::int64_t{3}));  // strict keeps the type
    // The loose comparison reaches into tables: the 2 stored as one byte matches the 2 stored as
    // an int under the same key.
    EXPECT_TRUE(
        Value(ValueTable{{"mode", std::uint8_t{2}}}).LooselyEquals(Value(ValueTable{{"mode", 2}})));
}

// Samples of messages with their fields filled in.
std::vector<Message> SampleMessages() {
    InstantiateRequest inst;
    inst.templateName = "Player";
    inst.position = {1, 2, 3};
    inst.rotation = {0, 1, 0, 0};
    inst.group = 2;
    inst.viewIds = {1001, 1002};
    inst.data = {"nick", 1, 2.5f};
    inst.sceneObject = false;

    JoinedRoomEvent joined;
    joined.name = "Room";
    joined.created = true;
    joined.maxPlayers = 10;
    joined.properties = {{"mode", 3}};
    joined.lobbyKeys = {"mode", "map"};
    joined.localActor = 2;
    joined.masterActor = 1;
    joined.players = {PlayerInfo{1, "u1", "A", {{"badge", "none"}}}, PlayerInfo{2, "u2", "B", {}}};
    joined.serviceTime = 12.25;

    RoomListEvent list;
    list.rooms = {RoomInfo{"a", 1, 10, true, {{"map", 4}}}, RoomInfo{"b", 3, 4, false, {}}};
    list.version = 42;

    RoomListChangedEvent listChange;
    listChange.baseVersion = 42;
    listChange.version = 45;
    listChange.removed = {"a"};
    listChange.changed = {RoomListEntry{1, RoomInfo{"c", 2, 8, true, {{"mode", 1}}, true}}};

    SetRoomStateRequest state;
    state.isOpen = false;
    state.maxPlayers = 6;

    return {
        ConnectRequest{"v1", "tok:x", "Nick"},
        CreateRoomRequest{"Room", "Tarnwicks",
                          RoomOptions{10, true, false, {{"pass", "x"}}, {"mode"}}},
        JoinRandomRoomRequest{{{"mode", 1}, {"pass", ""}}, 4},
        state,
        inst,
        RpcRequest{1001, "DamageRPC", {10.0f, 1001}, RpcTarget::Player, 3},
        StateUpdateRequest{{ViewState{1001, {Vector3{1, 2, 3}, 90.0f}}, ViewState{2001, {}}}},
        RaiseEventRequest{7, ValueTable{{"k", 1}}, EventTarget::Actors, {2, 3}},
        joined,
        list,
        listChange,
        OperationFailedEvent{MessageKind::JoinRoom, FailureCode::WrongPassword, "wrong password"},
        RpcDeliveredEvent{5, "RPC_SetText", {"hi"}, 3, 99.5},
        StateDeliveredEvent{2, 1.0, {ViewState{2001, {1, 2}}}},
        DisconnectedEvent{DisconnectCause::ClosedByMaster},
    };
}

template <std::size_t I = 0>
void AddDefaults(std::vector<Message>& out) {
    if constexpr (I < std::variant_size_v<Message>) {
        out.emplace_back(std::in_place_index<I>);
        AddDefaults<I + 1>(out);
    }
}

TEST(MessageCodec, EveryKindRoundTrips) {
    std::vector<Message> messages = SampleMessages();
    // The defaults bring in the kinds that have no sample and also try the sampled kinds with
    // nothing filled in.
    AddDefaults(messages);
    for (const auto& m : messages) {
        Bytes bytes = MessageCodec::Encode(m);
        // The first byte on the wire is the kind; the hand-made inputs further down rely on this.
        EXPECT_EQ(bytes[0], static_cast<std::uint8_t>(KindOf(m)));
        auto result = MessageCodec::Decode(bytes);
        // The text after << is evaluated only when the assertion fails. On success the result
        // holds no DecodeError, and std::get would throw.
        ASSERT_TRUE(std::holds_alternative<Message>(result))
            << MessageKindName(KindOf(m)) << ": " << std::get<DecodeError>(result).reason;
        const Message& back = std::get<Message>(result);
        EXPECT_EQ(back.index(), m.index());
        // Messages are compared by their bytes, so they need no == of their own. A field left out
        // by both Encode and Decode would go unnoticed here; the next test looks at the decoded
        // fields themselves.
        EXPECT_EQ(MessageCodec::Encode(back), bytes) << MessageKindName(KindOf(m));
    }
}

TEST(MessageCodec, DecodedFieldsKeepTheirValues) {
    auto result = MessageCodec::Decode(
        MessageCodec::Encode(RpcRequest{1001, "DamageRPC", {10.0f, 7}, RpcTarget::Player, 3}));
    const auto& rpc = std::get<RpcRequest>(std::get<Message>(result));
    EXPECT_EQ(rpc.viewId, 1001);
    EXPECT_EQ(rpc.method, "DamageRPC");
    ASSERT_EQ(rpc.args.size(), 2u);
    EXPECT_EQ(*rpc.args[0].AsFloat(), 10.0f);
    EXPECT_EQ(*rpc.args[1].AsInt(), 7);
    EXPECT_EQ(rpc.target, RpcTarget::Player);
    EXPECT_EQ(rpc.targetActor, 3);
}

TEST(MessageCodec, EveryTruncationIsRefused) {
    for (const auto& m : SampleMessages()) {
        Bytes bytes = MessageCodec::Encode(m);
        // n stops one short of the full size, so the whole message is not tried. Each shorter
        // prefix must fail, down to the empty one, which means that no field at the end of these
        // messages may be treated as optional.
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
            auto result = MessageCodec::Decode(cut);
            // A prefix may happen to be a shorter valid message only if nothing was cut.
            EXPECT_TRUE(std::holds_alternative<DecodeError>(result))
                << MessageKindName(KindOf(m)) << " cut at " << n;
        }
    }
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

Bytes Kind(MessageKind k) {
    return {static_cast<std::uint8_t>(k)};
}
// Writes the length as a single byte. That is right only up to 127 bytes, since in a varint a
// higher byte announces that another follows; the longest string used here has 17.
Bytes Str(const std::string& s) {
    Bytes out{static_cast<std::uint8_t>(s.size())};
    out.insert(out.end(), s.begin(), s.end());
    return out;
}

// Besides broken lengths and text, this holds the decoder to one wire form for each number and
// table: the varint 0x81 0x00 is refused because it spells 1 in two bytes, and table keys must
// strictly rise, which also catches a duplicate.
TEST(MessageCodec, MalformedInputsAreRefused) {
    WireLimits limits;
    limits.maxStringBytes = 16;
    // A count of 8 is still allowed. So 9 views are "too many", while a table that claims 8
    // entries but carries a single key gets past the cap and fails as "truncated".
    limits.maxArrayCount = 8;
    limits.maxDepth = 3;
    // The size has to be checked before the content. The 300 letters make 301 bytes with the kind;
    // read as a string, the first 'a' would be a length of 97 and give "too long" instead of "too
    // large".
    limits.maxMessageBytes = 256;
    // Byte arrays have a cap of their own: the 9 bytes sent below would still fit the string cap
    // of 16.
    limits.maxBytesLength = 8;

    const Bytes validNick = MessageCodec::Encode(SetNicknameRequest{"ok"});
    Bytes trailing = validNick;
    trailing.push_back(0);

    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;  // fragment of the error text
    };
    // Each reason names the check that must fire, so an input should give no earlier check a cause
    // to refuse it. The 60 zero bytes after the count of 9, for example, keep that message from
    // looking cut off.
    const std::vector<Case> cases = {
        {"empty", {}, "empty"},
        {"unknown kind", {0}, "unknown message kind"},
        {"unknown high kind", {200}, "unknown message kind"},
        {"trailing bytes", trailing, "trailing"},
        {"string over cap", Concat({Kind(MessageKind::SetNickname), Str(std::string(17, 'a'))}),
         "too long"},
        {"string length beyond data", Concat({Kind(MessageKind::SetNickname), {10, 'a'}}),
         "truncated"},
        {"bad UTF-8 lone continuation", Concat({Kind(MessageKind::SetNickname), {1, 0x80}}),
         "UTF-8"},
        {"bad UTF-8 overlong", Concat({Kind(MessageKind::SetNickname), {2, 0xC0, 0xAF}}), "UTF-8"},
        {"bad UTF-8 surrogate", Concat({Kind(MessageKind::SetNickname), {3, 0xED, 0xA0, 0x80}}),
         "UTF-8"},
        {"bad UTF-8 cut sequence", Concat({Kind(MessageKind::SetNickname), {2, 0xE2, 0x82}}),
         "UTF-8"},
        {"varint overflow", Concat({Kind(MessageKind::SetNickname), Bytes(11, 0xFF)}), "varint"},
        {"enum out of range",
         Concat({Kind(MessageKind::Disconnected), {static_cast<std::uint8_t>(200)}}), "enum"},
        {"unknown value type", Concat({Kind(MessageKind::RaiseEvent), {7, 99, 0, 0}}),
         "unknown value type"},
        {"element count over cap", Concat({Kind(MessageKind::StateUpdate), {9}, Bytes(60, 0)}),
         "too many"},
        {"too large", Concat({Kind(MessageKind::SetNickname), Bytes(300, 'a')}), "too large"},
        {"byte array over cap",
         Concat({Kind(MessageKind::RaiseEvent),
                 {7, static_cast<std::uint8_t>(ValueType::Bytes), 9},
                 Bytes(9, 0),
                 {0, 0}}),
         "too long"},
        {"nesting too deep",
         Concat({Kind(MessageKind::RaiseEvent), {7}, MessageCodec::EncodeValue(Deep(4)), {0, 0}}),
         "deep"},
        {"duplicate table key",
         Concat({Kind(MessageKind::SetRoomProperties),
                 {2},
                 Str("k"),
                 {static_cast<std::uint8_t>(ValueType::Null)},
                 Str("k"),
                 {static_cast<std::uint8_t>(ValueType::Null)},
                 {0}}),
         "order"},
        {"table keys out of order",
         Concat({Kind(MessageKind::SetRoomProperties),
                 {2},
                 Str("b"),
                 {static_cast<std::uint8_t>(ValueType::Null)},
                 Str("a"),
                 {static_cast<std::uint8_t>(ValueType::Null)},
                 {0}}),
         "order"},
        {"padded varint", Concat({Kind(MessageKind::SetNickname), {0x81, 0x00}, {'a'}}), "varint"},
        {"element count beyond data", Concat({Kind(MessageKind::SetRoomProperties), {8}, Str("k")}),
         "truncated"},
    };
    for (const auto& c : cases) {
        auto result = MessageCodec::Decode(c.bytes, limits);
        // This has to be an ASSERT: if the input did decode, std::get on the next line would
        // throw.
        ASSERT_TRUE(std::holds_alternative<DecodeError>(result)) << c.name;
        EXPECT_NE(std::get<DecodeError>(result).reason.find(c.reason), std::string::npos)
            << c.name << ": " << std::get<DecodeError>(result).reason;
    }
}

TEST(MessageCodec, BadBoolAndCountsAreRefused) {
    Bytes bytes = MessageCodec::Encode(RpcRequest{5, "M", {}, RpcTarget::All, 0, true});
    // The request's last field is a bool, and its byte ends the message. Only 0 and 1 are valid
    // there, so a 2 must be refused rather than read as true.
    bytes.back() = 2;
    EXPECT_TRUE(std::holds_alternative<DecodeError>(MessageCodec::Decode(bytes)));

    WireLimits limits;
    limits.maxArrayCount = 2;
    InstantiateRequest inst;
    inst.templateName = "T";
    inst.viewIds = {1001, 1002, 1003};
    // Encode is given no limits and writes all three ids; it is the decoder that refuses them
    // against its cap of 2.
    EXPECT_TRUE(std::holds_alternative<DecodeError>(
        MessageCodec::Decode(MessageCodec::Encode(inst), limits)));
    // With two ids the same message passes, which shows that the cap itself is allowed and that
    // the count alone caused the refusal.
    inst.viewIds = {1001, 1002};
    EXPECT_TRUE(
        std::holds_alternative<Message>(MessageCodec::Decode(MessageCodec::Encode(inst), limits)));
}

TEST(MessageCodec, DepthLimitCountsArgumentLists) {
    WireLimits limits;
    limits.maxDepth = 3;
    // The argument list is level 1, so two more nested arrays fit and three do not.
    RpcRequest ok{1, "M", {Deep(2)}, RpcTarget::All, 0};
    // The argument list and three arrays make 4 levels, one over the limit of 3. The plain 1 in
    // the middle adds no level, or Deep(2) would not fit either.
    RpcRequest deep{1, "M", {Deep(3)}, RpcTarget::All, 0};
    EXPECT_TRUE(
        std::holds_alternative<Message>(MessageCodec::Decode(MessageCodec::Encode(ok), limits)));
    EXPECT_TRUE(std::holds_alternative<DecodeError>(
        MessageCodec::Decode(MessageCodec::Encode(deep), limits)));
}

}  // namespace
}  // namespace sk
