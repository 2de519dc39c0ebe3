/*
 * Checks how remote calls travel from loosely typed values to typed script methods. The first
 * tests cover the conversion rules alone and the stream that reads values back in written order.
 * DispatchTest then delivers calls straight to a view and judges the outcome by two traces: the
 * lines Probe's handlers add to the world's Recorder, and the warnings in the world's log. The
 * remaining tests look at the tables themselves: name lookup, signatures, inheritance between
 * tables, ownership modes and buffering flags.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"
#include "platform/roomclient/ValueConvert.h"
#include "platform/roomclient/ViewStream.h"
#include "platform/roomclient/tests/TestProbes.h"

namespace sk {
namespace {

using testing::Probe;
using testing::Recorder;

// The explicit numbers matter: an enum is carried as its 32-bit integer, so the tests below expect
// 2 to become B and A to become 1.
enum class Team { None = 0, A = 1, B = 2 };

TEST(ValueConvertTest, AcceptsOnlyLosslessKinds) {
    // int takes byte and int; long takes every integer; double takes float;
    // nothing turns a float into an int or a number into text.
    EXPECT_EQ(FromValue<int>(Value(std::uint8_t{7})), 7);
    EXPECT_EQ(FromValue<int>(Value(std::int32_t{-3})), -3);
    // Refused by kind, not by size: 5 would fit in an int, but a 64-bit value is not narrowed
    // whatever it holds. The double 0.5 below is refused as a float for the same reason, although
    // float can represent it exactly.
    EXPECT_FALSE(FromValue<int>(Value(std::int64_t{5})));
    EXPECT_FALSE(FromValue<int>(Value(2.0f)));
    EXPECT_EQ(FromValue<std::int64_t>(Value(std::int32_t{9})), 9);
    EXPECT_EQ(FromValue<double>(Value(0.5f)), 0.5);
    EXPECT_FALSE(FromValue<float>(Value(0.5)));
    EXPECT_FALSE(FromValue<std::string>(Value(std::int32_t{1})));
    EXPECT_FALSE(FromValue<bool>(Value(std::int32_t{1})));
    EXPECT_EQ(FromValue<Team>(Value(std::int32_t{2})), Team::B);
    EXPECT_EQ(ToValue(Team::A), Value(std::int32_t{1}));
    EXPECT_EQ(ToValue("text"), Value(std::string("text")));
}

TEST(ValueConvertTest, TypedListsConvertElementByElement) {
    Value ids = ToValue(std::vector<std::string>{"a", "b"});
    ASSERT_NE(ids.AsArray(), nullptr);
    // The parentheses around the expected list are needed because the preprocessor would otherwise
    // split the macro argument at the comma inside the braces.
    EXPECT_EQ(FromValue<std::vector<std::string>>(ids), (std::vector<std::string>{"a", "b"}));
    // One element of another kind refuses the whole list.
    Value mixed(ValueArray{Value("a"), Value(std::int32_t{1})});
    EXPECT_FALSE(FromValue<std::vector<std::string>>(mixed));
    // Asking for the untyped ValueArray puts no demand on the elements, so the list refused above
    // is accepted here.
    EXPECT_TRUE(FromValue<ValueArray>(mixed));
}

TEST(ViewStreamTest, ReadsBackInOrderAndSurvivesShortRecords) {
    ViewStream out;
    out.Write(Vector3(1, 2, 3));
    out.Write(45.0f);
    // The written values are handed over to build the reading stream, which starts at the first of
    // them.
    ViewStream in(out.TakeValues());
    EXPECT_TRUE(in.IsReading());
    EXPECT_EQ(in.Read<Vector3>(), Vector3(1, 2, 3));
    // A failed read leaves the target untouched but still uses up the value. The stream holds two
    // values, so after the vector and this refused 45.0f nothing is left, which is why the float
    // read below fails instead of returning 45.
    int wrongKind = 5;
    EXPECT_FALSE(in.Read(wrongKind));  // a float is not an int
    EXPECT_EQ(wrongKind, 5);
    EXPECT_FALSE(in.Read<float>());  // past the end
    EXPECT_TRUE(in.ReceiveNext().IsNull());
}

// A view owned by actor 1, outside any room: calls are delivered directly.
class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Scope scope(world);
        GameObject& go = world.CreateGameObject("Target");
        view = &go.AddComponent<NetworkView>();
        go.AddComponent<Probe>();
        view->AssignIdentity(1001, 1, 1, 0, {}, true);
    }

    // Delivers one call and returns only the lines it caused: the recorder is emptied first, so
    // lines from earlier deliveries cannot leak into the comparison. The result of DeliverRpc is
    // not passed on, so callers judge a refusal by an empty list and the log.
    std::vector<std::string> Deliver(const std::string& method, ValueArray args,
                                     std::int32_t sender) {
        World::Scope scope(world);
        world.Service<Recorder>().lines.clear();
        RpcInfo info;
        // Actor number 0 stands for a call without a sender; info.sender then keeps its default
        // state.
        if (sender != 0) {
            Player p;
            p.actorNumber = sender;
            info.sender = p;
        }
        view->DeliverRpc(method, args, info);
        return world.Service<Recorder>().lines;
    }

    World world;
    // Points to a component created in world during SetUp; the fixture does not own it.
    NetworkView* view = nullptr;
};

TEST_F(DispatchTest, CallsReachTheMatchingTypedMethod) {
    struct Case {
        const char* what;
        std::string method;
        ValueArray args;
        std::int32_t sender;
        std::vector<std::string> expected;
        const char* warning;  // fragment of the warning, or nullptr
    };
    // Actor 1 owns the view, so OwnerCall runs for sender 1 and is refused for 2 and for 0.
    // MasterCall is refused even for the owner, as there is no room to name a master. The three
    // Set and Hit successes show that the argument kinds pick the method, not the name alone.
    const std::vector<Case> cases = {
        {"typed arguments",
         "Hit",
         {Value(12.0f), Value(std::int32_t{1001})},
         2,
         {"Hit:12:1001"},
         nullptr},
        {"byte widens to int", "Set", {Value(std::uint8_t{4})}, 2, {"SetInt:4"}, nullptr},
        {"overload by type", "Set", {Value("four")}, 2, {"SetText:four"}, nullptr},
        {"sender info", "Note", {Value("hi")}, 3, {"Note:hi@3"}, nullptr},
        {"string list",
         "Names",
         {ToValue(std::vector<std::string>{"x", "y"})},
         2,
         {"Names:x,y"},
         nullptr},
        {"owner may send", "OwnerCall", {Value(std::int32_t{5})}, 1, {"OwnerCall:5"}, nullptr},
        {"unknown name", "Nope", {}, 2, {}, "Unknown remote call 'Nope'"},
        {"wrong argument types",
         "Hit",
         {Value("12"), Value(std::int32_t{1})},
         2,
         {},
         "argument types"},
        {"too few arguments", "Hit", {Value(12.0f)}, 2, {}, "argument types"},
        {"non-owner is forged", "OwnerCall", {Value(std::int32_t{5})}, 2, {}, "Forged"},
        {"no sender is forged", "OwnerCall", {Value(std::int32_t{5})}, 0, {}, "Forged"},
        {"no master outside a room", "MasterCall", {Value(std::int32_t{1})}, 1, {}, "Forged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one world, so a warning left by an earlier case would fail a case that
        // expects none, or wrongly satisfy one that expects the same text.
        world.log().Clear();
        EXPECT_EQ(Deliver(c.method, c.args, c.sender), c.expected);
        if (c.warning != nullptr) {
            EXPECT_TRUE(world.log().Contains(c.warning, LogLevel::Warning));
        } else {
            EXPECT_EQ(world.log().Count(LogLevel::Warning), 0u);
        }
    }
}

TEST_F(DispatchTest, RoutineHandlerRunsToItsFirstWaitThenResumes) {
    EXPECT_EQ(Deliver("Later", {Value(std::int32_t{8})}, 2),
              std::vector<std::string>{"LaterStart:8"});
    // Deliver is not called again, so the recorder is not cleared and the line added after the
    // wait can be found once the frames have run.
    world.Step(1.0f / 30);
    world.Step(1.0f / 30);
    EXPECT_TRUE(world.Service<Recorder>().Has("LaterEnd:8"));
}

// Parameters by const reference and const methods are both fine.
class Reader : public Networked<Reader> {
public:
    // The table is built on the first call and shared by all Reader instances, so it holds method
    // pointers and no per-object state.
    static const RpcTable& Rpcs() {
        static const RpcTable table{Rpc("Say", &Reader::Say), Rpc("Peek", &Reader::Peek)};
        return table;
    }
    void Say(const std::string& text, const Vector3& where) {
        said = text + "@" + std::to_string(static_cast<int>(where.x));
    }
    void Peek(int n) const { peeked = n; }
    std::string said;
    // Mutable so that the const method Peek can leave evidence that it ran.
    mutable int peeked = 0;
};

TEST(RpcTableTest, ReferenceParametersAndConstMethodsDispatch) {
    World world;
    World::Scope scope(world);
    GameObject& go = world.CreateGameObject("Reader");
    auto& view = go.AddComponent<NetworkView>();
    auto& reader = go.AddComponent<Reader>();
    view.AssignIdentity(1001, 1, 1, 0, {}, true);
    // An empty RpcInfo carries no sender, yet both calls go through because these entries declare
    // no sender rule; OwnerCall in the cases above is refused under the same condition.
    EXPECT_TRUE(view.DeliverRpc("Say", {Value("hi"), Value(Vector3(4, 0, 0))}, RpcInfo{}));
    EXPECT_TRUE(view.DeliverRpc("Peek", {Value(std::int32_t{6})}, RpcInfo{}));
    EXPECT_EQ(reader.said, "hi@4");
    EXPECT_EQ(reader.peeked, 6);
    // The signature names the plain value types: const and the reference are dropped from Say's
    // parameters.
    EXPECT_EQ(Reader::Rpcs().Find("Say").front()->signature, "(string, Vector3)");
}

TEST(RpcTableTest, DerivedTableKeepsBaseEntriesAfterItsOwn) {
    RpcTable base{Rpc("Hit", &Probe::Hit), Rpc("Note", &Probe::Note)};
    // Registers a different method under a name the base already uses. The base entry is not
    // replaced: a lookup yields the new "(int)" entry first, then the inherited "(float, int)"
    // one.
    RpcTable derived{base, {Rpc("Hit", &Probe::OwnerCall, RpcSender::Owner)}};
    auto hits = derived.Find("Hit");
    // ASSERT stops the test here if the count is wrong, before the indexing below could run past
    // the end.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->sender, RpcSender::Owner);
    EXPECT_EQ(hits[0]->signature, "(int)");
    EXPECT_EQ(hits[1]->signature, "(float, int)");
    EXPECT_TRUE(derived.Has("Note"));
    // Note also takes an RpcInfo, but that parameter is filled in on delivery and not sent, so the
    // signature leaves it out.
    EXPECT_EQ(base.Find("Note").front()->signature, "(string)");
}

TEST(RpcTableTest, OwnershipIsDeclaredOnceAndDerivedTablesKeepIt) {
    const RpcTable plain{Rpc("Hit", &Probe::Hit)};
    const RpcTable vehicle{OwnershipMode::Takeover, {Rpc("Hit", &Probe::Hit)}};
    const RpcTable car{vehicle, {Rpc("Note", &Probe::Note)}};
    // Naming a mode next to the base table overrides the inherited Takeover, while the base's
    // calls stay available even though no new ones are added.
    const RpcTable parked{vehicle, OwnershipMode::Request, {}};
    EXPECT_EQ(plain.ownership(), std::nullopt);
    EXPECT_EQ(car.ownership(), OwnershipMode::Takeover);
    EXPECT_EQ(parked.ownership(), OwnershipMode::Request);
    EXPECT_TRUE(parked.Has("Hit"));
}

TEST(RpcTableTest, AnObjectTakesTheStrictestOwnershipOfItsScripts) {
    struct Case {
        const char* what;
        bool takeover;
        bool request;
        OwnershipMode expected;
    };
    const std::vector<Case> cases = {
        {"no script declares: fixed", false, false, OwnershipMode::Fixed},
        {"takeover alone", true, false, OwnershipMode::Takeover},
        {"request beats takeover", true, true, OwnershipMode::Request},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh world, so components added for one case cannot affect the
        // ownership of the next.
        World world;
        World::Scope scope(world);
        GameObject& go = world.CreateGameObject("Thing");
        auto& view = go.AddComponent<NetworkView>();
        go.AddComponent<Probe>();  // declares none
        if (c.takeover) {
            go.AddComponent<testing::TakeoverProbe>();
        }
        if (c.request) {
            go.AddComponent<testing::RequestProbe>();
        }
        EXPECT_EQ(view.ownershipMode(), c.expected);
    }
}

TEST(RpcTableTest, LatestOnlyBufferingIsReadFromTheEntry) {
    World world;
    World::Scope scope(world);
    GameObject& go = world.CreateGameObject("Thing");
    auto& view = go.AddComponent<NetworkView>();
    go.AddComponent<Probe>();
    // Probe's table marks only "Team" as LatestOnly. An unknown name answers false, just like a
    // known call without the flag.
    EXPECT_TRUE(view.BuffersLatestOnly("Team"));
    EXPECT_FALSE(view.BuffersLatestOnly("Note"));
    EXPECT_FALSE(view.BuffersLatestOnly("NoSuchCall"));
}

}  // namespace
}  // namespace sk
