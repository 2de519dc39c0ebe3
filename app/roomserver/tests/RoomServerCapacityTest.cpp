#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "app/roomserver/tests/ServerProcess.h"

namespace sk::testing {
namespace {

// Every client up to --max-clients connects; the next one is told why it is
// refused instead of being ignored by a full transport.
TEST(RoomServerCapacity, ClientsUpToTheLimitConnectAndTheNextIsRefusedWithItsReason) {
    constexpr int kLimit = 2000;
    ServerProcess server({"--verifier", "dev", "--max-clients", std::to_string(kLimit),
                          "--max-connections-per-address", "4000"});
    ASSERT_FALSE(server.address().empty()) << server.Output();
    std::vector<std::unique_ptr<WireClient>> clients;
    auto pumpAll = [&] {
        for (auto& c : clients) {
            c->Pump();
        }
    };
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    // In waves, as a crowd arrives; each wave is in before the next comes.
    for (int wave = 0; wave < kLimit / 250; ++wave) {
        for (int i = 0; i < 250; ++i) {
            clients.push_back(std::make_unique<WireClient>(
                server.address(), "dev:u" + std::to_string(clients.size())));
        }
        int connected = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            pumpAll();
            connected = 0;
            for (auto& c : clients) {
                connected += c->connected() ? 1 : 0;
            }
            if (connected == static_cast<int>(clients.size())) {
                break;
            }
        }
        ASSERT_EQ(connected, static_cast<int>(clients.size())) << "wave " << wave;
    }
    WireClient extra(server.address(), "dev:one-too-many");
    while (!extra.refusal() && extra.linkState() != ConnectionState::Closed &&
           std::chrono::steady_clock::now() < deadline) {
        extra.Pump();
        pumpAll();
    }
    extra.Pump();
    ASSERT_TRUE(extra.refusal()) << "no refusal; link state "
                                 << static_cast<int>(extra.linkState());
    EXPECT_EQ(extra.refusal()->cause, DisconnectCause::ServerFull);
    EXPECT_NE(extra.refusal()->message.find("full"), std::string::npos) << extra.refusal()->message;
    EXPECT_FALSE(extra.connected());
    // Those in stay in.
    for (int i = 0; i < 20; ++i) {
        pumpAll();
    }
    for (auto& c : clients) {
        EXPECT_NE(c->linkState(), ConnectionState::Closed);
    }
}

}  // namespace
}  // namespace sk::testing
