#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <regex>
#include <vector>

#include "app/roomserver/tests/ServerProcess.h"

namespace sk::testing {
namespace {

bool PumpUntil(const std::vector<WireClient*>& clients, const std::function<bool()>& done,
               std::chrono::seconds within = std::chrono::seconds(20)) {
    auto until = std::chrono::steady_clock::now() + within;
    while (!done() && std::chrono::steady_clock::now() < until) {
        for (WireClient* c : clients) {
            c->Pump();
        }
    }
    return done();
}

template <class T>
std::vector<T> AllOf(WireClient& c) {
    std::vector<T> out;
    for (const Message& m : c.received()) {
        if (const T* t = std::get_if<T>(&m)) {
            out.push_back(*t);
        }
    }
    return out;
}

// A sender over the rate limit hears of its dropped calls, and the operator's
// summary line (on SIGUSR1 and at shutdown) counts them.
TEST(RoomServerOperations, SummaryLineCountsTheRateLimitedCallsTheSenderHeardOf) {
    ServerProcess server({"--verifier", "dev", "--rate-limit", "50", "--rate-burst", "50"});
    ASSERT_FALSE(server.address().empty()) << server.Output();
    WireClient client(server.address(), "dev:flooder");
    ASSERT_TRUE(PumpUntil({&client}, [&] { return client.connected(); }));
    client.Send(CreateRoomRequest{"R", "", RoomOptions{}, false});
    ASSERT_TRUE(PumpUntil({&client}, [&] { return !AllOf<JoinedRoomEvent>(client).empty(); }));
    for (int i = 0; i < 300; ++i) {
        client.Send(RpcRequest{1001, "Spam", {Value(i)}, RpcTarget::Others, 0, false});
    }
    ASSERT_TRUE(PumpUntil({&client}, [&] {
        for (const auto& f : AllOf<OperationFailedEvent>(client)) {
            if (f.code == FailureCode::RateLimited && f.request == MessageKind::Rpc) {
                return true;
            }
        }
        return false;
    }));
    server.Signal(SIGUSR1);
    ASSERT_TRUE(server.WaitForOutput("Summary: clients 1, rooms 1", std::chrono::seconds(10)))
        << server.Output();
    std::smatch match;
    const std::string out = server.Output();
    ASSERT_TRUE(std::regex_search(out, match, std::regex("rate-limited ([0-9]+)")));
    // At least the drops the sender was told of (how many in all depends on
    // how fast the machine delivered the 300).
    std::size_t heard = 0;
    for (const auto& f : AllOf<OperationFailedEvent>(client)) {
        heard += f.code == FailureCode::RateLimited ? 1 : 0;
    }
    EXPECT_GE(static_cast<std::size_t>(std::stoul(match[1])), heard);
    EXPECT_GT(std::stoul(match[1]), 0u);
    EXPECT_NE(out.find("over the rate limit dropped"), std::string::npos);
    server.Stop();
    const std::string last = server.Output();
    const auto stopping = last.find("Stopping");
    ASSERT_NE(stopping, std::string::npos);
    EXPECT_NE(last.find("Summary: ", stopping), std::string::npos) << last;
}

// The server's output goes to a pipe whose reader exits: the next log lines
// meet a broken pipe, and the server goes on serving.
TEST(RoomServerOperations, AReaderThatGoesAwayDoesNotStopTheServer) {
    ServerProcess server({"--verifier", "dev", "--max-connections-per-address", "100"},
                         ServerProcess::OutputTo::Pipe);
    ASSERT_FALSE(server.address().empty()) << server.Output();
    std::vector<std::unique_ptr<WireClient>> clients;
    std::vector<WireClient*> all;
    for (int i = 0; i < 50; ++i) {
        clients.push_back(
            std::make_unique<WireClient>(server.address(), "dev:u" + std::to_string(i)));
        all.push_back(clients.back().get());
    }
    EXPECT_TRUE(PumpUntil(all, [&] {
        for (WireClient* c : all) {
            if (!c->connected()) {
                return false;
            }
        }
        return true;
    }));
    EXPECT_TRUE(server.Running());
    WireClient another(server.address(), "dev:another");
    EXPECT_TRUE(PumpUntil({&another}, [&] { return another.connected(); }));
    EXPECT_TRUE(server.Running());
}

}  // namespace
}  // namespace sk::testing
