/*
 * Checks the in-memory network that stands in for sockets: connecting, delay, jitter, loss,
 * closing and the lifetime of links. Nothing moves by itself; a connection is established, a
 * packet delivered or a close noticed at the other end only when the test calls Step. Most tests
 * get both ends of one link from Open, send numbered one-byte packets through one end and read
 * them at the other. Randomness comes from the seed given to the network, so a run can be repeated
 * exactly.
 */
#include "platform/net/LoopbackNetwork.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

std::vector<std::uint8_t> B(std::uint8_t n) {
    return {n};
}

struct Pair {
    std::shared_ptr<Connection> client;
    std::shared_ptr<Connection> server;
};

// The order matters: Accept has a connection to hand out only after a Step has established it. One
// Step is enough even with a link delay, and callers rely on that when they use the server end
// unchecked.
Pair Open(LoopbackNetwork& net) {
    net.Listen("svc");
    Pair p;
    p.client = net.Connect("svc");
    net.Step();
    p.server = net.Accept();
    return p;
}

std::vector<std::uint8_t> ReadAll(Connection& c, Channel* lastChannel = nullptr) {
    std::vector<std::uint8_t> out;
    while (auto p = c.Receive()) {
        out.push_back(p->bytes.at(0));
        if (lastChannel) {
            *lastChannel = p->channel;
        }
    }
    return out;
}

TEST(LoopbackNetwork, ConnectsOnlyToAListener) {
    LoopbackNetwork net;
    auto nowhere = net.Connect("nobody");
    EXPECT_EQ(nowhere->state(), ConnectionState::Connecting);
    // The Step inside Open settles both attempts: the one to an unknown name closes, the one to
    // the listener connects.
    auto p = Open(net);
    EXPECT_EQ(nowhere->state(), ConnectionState::Closed);
    ASSERT_TRUE(p.server);
    EXPECT_EQ(p.client->state(), ConnectionState::Connected);
    EXPECT_EQ(p.server->state(), ConnectionState::Connected);
    EXPECT_EQ(net.Accept(), nullptr);
    EXPECT_FALSE(net.Listen("svc"));  // one listener per name
}

TEST(LoopbackNetwork, DeliversAfterTheDelayInOrder) {
    LinkConditions cond;
    cond.delay = 3;
    LoopbackNetwork net(1, cond);
    auto p = Open(net);
    for (std::uint8_t i = 0; i < 5; ++i) {
        p.client->Send(Channel::Reliable, B(i));
    }
    // With a delay of 3, two Steps bring nothing and the third brings all five packets.
    net.Step();
    net.Step();
    EXPECT_TRUE(ReadAll(*p.server).empty());
    net.Step();
    EXPECT_EQ(ReadAll(*p.server), (std::vector<std::uint8_t>{0, 1, 2, 3, 4}));
}

TEST(LoopbackNetwork, JitterNeverReordersReliableAndSequencedNeverGoesBack) {
    LinkConditions cond;
    cond.delay = 1;
    cond.jitter = 5;
    LoopbackNetwork net(42, cond);
    auto p = Open(net);
    std::vector<std::uint8_t> reliable, sequenced;
    for (std::uint8_t i = 0; i < 100; ++i) {
        p.client->Send(Channel::Reliable, B(i));
        p.client->Send(Channel::Sequenced, B(i));
        net.Step(0.5);
        while (auto pk = p.server->Receive()) {
            (pk->channel == Channel::Reliable ? reliable : sequenced).push_back(pk->bytes[0]);
        }
    }
    // The last packets may still be held back by delay and jitter, so the network runs on before
    // the final read.
    for (int i = 0; i < 20; ++i) {
        net.Step();
    }
    while (auto pk = p.server->Receive()) {
        (pk->channel == Channel::Reliable ? reliable : sequenced).push_back(pk->bytes[0]);
    }
    ASSERT_EQ(reliable.size(), 100u);
    for (std::uint8_t i = 0; i < 100; ++i) {
        EXPECT_EQ(reliable[i], i);
    }
    EXPECT_LT(sequenced.size(), 100u);  // jitter made some arrive late: dropped
    EXPECT_TRUE(std::is_sorted(sequenced.begin(), sequenced.end()));
    // is_sorted lets equal neighbours pass; this rules them out, so the sequenced numbers must
    // strictly rise.
    EXPECT_EQ(std::adjacent_find(sequenced.begin(), sequenced.end()), sequenced.end());
}

TEST(LoopbackNetwork, LossIsSeededAndSparesReliable) {
    auto run = [](std::uint64_t seed) {
        LinkConditions cond;
        cond.lossRate = 0.3;
        LoopbackNetwork net(seed, cond);
        auto p = Open(net);
        for (std::uint8_t i = 0; i < 200; ++i) {
            p.client->Send(Channel::Sequenced, B(i));
            p.client->Send(Channel::Reliable, B(i));
        }
        net.Step();
        std::vector<std::uint8_t> seq;
        std::size_t reliable = 0;
        while (auto pk = p.server->Receive()) {
            if (pk->channel == Channel::Sequenced) {
                seq.push_back(pk->bytes[0]);
            } else {
                ++reliable;
            }
        }
        EXPECT_EQ(reliable, 200u);
        return seq;
    };
    auto a = run(9);
    // The same seed must lose the same packets, so both runs return the same list.
    EXPECT_EQ(a, run(9));
    // Of 200 packets about 140 should survive a loss rate of 0.3; the bounds leave wide room
    // around that.
    EXPECT_GT(a.size(), 100u);
    EXPECT_LT(a.size(), 180u);
}

TEST(LoopbackNetwork, CloseDeliversWhatWasSentBeforeIt) {
    LoopbackNetwork net;
    auto p = Open(net);
    p.server->Send(Channel::Reliable, B(1));
    p.server->Send(Channel::Reliable, B(2));
    p.server->Close();
    p.server->Send(Channel::Reliable, B(3));  // after close: dropped
    EXPECT_EQ(p.server->state(), ConnectionState::Closed);
    // The close travels like a packet, so the other end still counts as connected until the next
    // Step.
    EXPECT_EQ(p.client->state(), ConnectionState::Connected);
    net.Step();
    EXPECT_EQ(p.client->state(), ConnectionState::Closed);
    // Packets that arrived ahead of the close stay readable on a closed connection.
    EXPECT_EQ(ReadAll(*p.client), (std::vector<std::uint8_t>{1, 2}));
}

TEST(LoopbackNetwork, AReaderThatNeverReadsGetsCutOff) {
    LinkConditions cond;
    cond.maxQueuedPackets = 10;
    LoopbackNetwork net(1, cond);
    auto p = Open(net);
    // No Step runs and nothing is read, so the eleventh packet exceeds the queue of 10 and closes
    // the sender's end at once.
    for (int i = 0; i < 11; ++i) {
        p.client->Send(Channel::Reliable, B(1));
    }
    EXPECT_EQ(p.client->state(), ConnectionState::Closed);
}

TEST(LoopbackNetwork, DroppedConnectionsAreForgotten) {
    LoopbackNetwork net;
    net.Listen("svc");
    auto dropped = net.Connect("svc");
    dropped.reset();  // gone before it was ever established
    auto kept = net.Connect("svc");
    net.Step();
    EXPECT_EQ(net.linkCount(), 1u);
    auto server = net.Accept();
    ASSERT_TRUE(server);
    EXPECT_EQ(net.Accept(), nullptr);
    kept.reset();
    // Letting go of the client end closes the service end only at the next Step.
    net.Step();
    EXPECT_EQ(server->state(), ConnectionState::Closed);
    EXPECT_EQ(net.linkCount(), 1u);  // the service end still holds it
    server.reset();
    net.Step();
    EXPECT_EQ(net.linkCount(), 0u);
}

TEST(LoopbackNetwork, AddressesIdentifyBothEnds) {
    LoopbackNetwork net;
    net.Listen("svc");
    auto c = net.ConnectFrom("svc", "10.0.0.5:4000");
    net.Step();
    auto s = net.Accept();
    // The client sees the name it dialled, the service the address given to ConnectFrom.
    EXPECT_EQ(c->remoteAddress(), "svc");
    EXPECT_EQ(s->remoteAddress(), "10.0.0.5:4000");
}

}  // namespace
}  // namespace sk
