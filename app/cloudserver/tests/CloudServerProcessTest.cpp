// The cloudserver program itself on loopback: slow peers, connection caps.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/cloud/CloudProtocol.h"
#include "platform/cloud/tests/CloudTestSupport.h"

namespace sk {
namespace {

using Clock = std::chrono::steady_clock;

// One cloudserver process on a free loopback port, stopped at the end.
class CloudServerProcess {
public:
    // Forks and runs the real program with its stderr led into a pipe, then reads that pipe until
    // the log names the port the system picked. If the pipe, the fork or the start fails, port()
    // stays 0, which the tests check first.
    explicit CloudServerProcess(const std::filesystem::path& db, std::vector<std::string> extra) {
        int out[2];
        if (pipe(out) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDERR_FILENO);
            close(out[0]);
            std::vector<std::string> args{SK_CLOUDSERVER_PATH, "--port", "0", "--db", db.string(),
                                          "--hash-memory-mib", "19"};
            // The extra options come last, so one that repeats an option above overrides it.
            args.insert(args.end(), extra.begin(), extra.end());
            std::vector<char*> argv;
            for (auto& arg : args)
                argv.push_back(arg.data());
            // execv needs a null pointer to end the list.
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit leaves out the exit handlers and buffered
            // output that the child copied from the test process.
            _exit(127);
        }
        // With the parent's write end closed, read reports the end of the pipe if the child dies
        // early.
        close(out[1]);
        // The start-up line names the port.
        std::string text;
        char c;
        const auto until = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < until && read(out[0], &c, 1) == 1) {
            text += c;
            auto at = text.find("listening on 127.0.0.1:");
            // The newline shows that the port is complete; without that check the first digit to
            // arrive would be parsed alone. The searched text is 23 characters long, hence the
            // offset below.
            if (at != std::string::npos && c == '\n') {
                port_ = std::stoi(text.substr(at + 23));
                break;
            }
        }
        close(out[0]);
    }
    ~CloudServerProcess() {
        // A failed fork leaves -1 here, and kill with -1 would signal every process the user may
        // signal.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            // Collects the child, so no zombie stays behind and the server is gone before the test
            // moves on.
            waitpid(pid_, &status, 0);
        }
    }
    int port() const { return port_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

// Returns a blocking socket that the caller must close, or -1 when the connection fails.
int Connect(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Whether the server closed `fd` within `limit` (a read sees the end, or an error).
bool ClosedWithin(int fd, std::chrono::milliseconds limit) {
    // Splits milliseconds into seconds and microseconds: 2500 gives 2 and 500000. A limit of zero
    // would mean no timeout at all, and recv could block forever.
    timeval timeout{static_cast<time_t>(limit.count() / 1000),
                    static_cast<suseconds_t>(limit.count() % 1000 * 1000)};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    char buffer[512];
    // Bytes the server sent before closing, such as an error reply, are read and dropped until the
    // end shows. The limit applies to each read, not to the whole loop.
    for (;;) {
        ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN))
            return true;
        if (got < 0)
            return false;  // timed out, still open
    }
}

TEST(CloudServerProcessTest, TricklingPeersNeitherStallAnHonestSignInNorHoldTheirWorkers) {
    testing::TempFolder folder;
    // Sixteen slow peers, the client and the default cap of 32 connections fit together, so only
    // the shortened request timeout can end the slow ones.
    CloudServerProcess server(folder.path() / "cloud.db", {"--request-timeout", "3"});
    ASSERT_GT(server.port(), 0);
    httplib::Client client("127.0.0.1", server.port());
    client.set_read_timeout(10, 0);
    const std::string credentials =
        CloudProtocol::CredentialsBody("honest", testing::kGoodPassword);
    auto signUp = client.Post("/v1/SignUp", credentials, "application/json");
    ASSERT_TRUE(signUp);
    ASSERT_EQ(signUp->status, 200) << signUp->body;

    // Sixteen peers that send one byte of a sign-in every 200 ms, never finishing.
    std::atomic<bool> stop{false};
    std::atomic<int> cutOff{0};
    std::vector<std::thread> tricklers;
    for (int i = 0; i < 16; ++i)
        tricklers.emplace_back([&] {
            int fd = Connect(server.port());
            if (fd < 0)
                return;
            // The text is 446 bytes, so at 200 ms a byte it takes about 89 seconds, far beyond the
            // timeout and the wait below. It also lacks the blank line that ends the headers.
            const std::string slow =
                "POST /v1/SignIn HTTP/1.1\r\nHost: x\r\nX-Padding: " + std::string(400, 'p');
            for (char c : slow) {
                // MSG_NOSIGNAL turns a write to a closed connection into an error; the signal
                // would end the test program.
                if (stop || send(fd, &c, 1, MSG_NOSIGNAL) != 1)
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
            // A trickler told to stop does not count, so only connections ended by the server are
            // added.
            if (!stop && ClosedWithin(fd, std::chrono::milliseconds(1)))
                ++cutOff;
            close(fd);
        });
    // Gives the slow peers time to connect and send a few bytes each before the sign-in is timed.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));

    const auto start = Clock::now();
    auto signIn = client.Post("/v1/SignIn", credentials, "application/json");
    const auto took = Clock::now() - start;
    ASSERT_TRUE(signIn);
    EXPECT_EQ(signIn->status, 200) << signIn->body;
    // The slow peers began about 0.8 seconds earlier and are cut at 3, so roughly 2.2 seconds from
    // the start. A sign-in that had to wait for a worker of theirs would miss this limit.
    EXPECT_LT(took, std::chrono::seconds(2));

    // Past the request timeout every trickler is cut off. A trickler sees it at its next send or
    // two, so a busy machine is given time to get there; a server that never cuts still fails.
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (cutOff.load() < 16 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    stop = true;
    // The threads use locals of this test by reference and must end before those go away.
    for (auto& thread : tricklers)
        thread.join();
    EXPECT_EQ(cutOff.load(), 16);
}

TEST(CloudServerProcessTest, ConnectionsOfOneAddressBeyondTheCapAreTurnedAway) {
    testing::TempFolder folder;
    CloudServerProcess server(folder.path() / "cloud.db", {"--max-connections", "3"});
    ASSERT_GT(server.port(), 0);
    std::vector<int> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(Connect(server.port()));
        send(held.back(), "P", 1, MSG_NOSIGNAL);  // a request begun, so each holds a worker
    }
    // Time for the server to take in all three connections before the fourth arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int extra = Connect(server.port());
    ASSERT_GE(extra, 0);
    // Zeroed and filled to one byte less than its size, so the reply is a terminated string.
    char buffer[256] = {};
    timeval timeout{3, 0};
    setsockopt(extra, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    // Nothing was sent on this connection, so the refusal has to come without a request.
    ssize_t got = recv(extra, buffer, sizeof buffer - 1, 0);
    ASSERT_GT(got, 0);
    // A search from the end limited to position 0 matches only a prefix.
    EXPECT_EQ(std::string(buffer).rfind("HTTP/1.1 503", 0), 0u) << buffer;
    close(extra);
    for (int fd : held)
        close(fd);
    // Lets the server notice the closed connections and lower its count for the address.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Once they are gone the address is served again.
    httplib::Client client("127.0.0.1", server.port());
    auto health = client.Get("/v1/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
}

}  // namespace
}  // namespace sk
