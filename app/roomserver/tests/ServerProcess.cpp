/*
 * Runs a real room server as a child process and talks to it over loopback. The constructor starts
 * the program and waits for its start-up line, from which it cuts the address that a WireClient
 * can connect to. The signalling and waiting methods act only while pid_ is positive. A WireClient
 * moves on when the test calls Pump, which retries the link, sends the handshake and collects
 * messages, so a test has to call it repeatedly.
 */
#include "app/roomserver/tests/ServerProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "platform/net/MessageCodec.h"

extern char** environ;

namespace sk::testing {

ServerProcess::ServerProcess(std::vector<std::string> args, OutputTo output) {
    std::random_device random;
    dir_ = std::filesystem::temp_directory_path() /
           ("roomserver-test-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(dir_);
    out_ = dir_ / "out.txt";
    // Port 0 lets the system pick a free port, so the real one is known only from the output.
    args.insert(args.begin(), {SK_ROOMSERVER_BIN, "--port", "0"});
    std::vector<char*> argv;
    for (std::string& a : args) {
        // The pointers lead into the strings of args, so args must not change from here until the
        // spawn.
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int fds[2] = {-1, -1};
    if (output == OutputTo::Pipe && ::pipe(fds) == 0) {
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
    } else {
        // Stderr is a duplicate of stdout, so both share one file offset and do not overwrite each
        // other. A failed pipe() also ends up here, with fds still at -1.
        posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    if (posix_spawn(&pid_, SK_ROOMSERVER_BIN, &actions, nullptr, argv.data(), environ) != 0) {
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end is closed first; while it stayed open, read would not see end of file
    // after the child died.
    if (fds[0] >= 0) {
        ::close(fds[1]);
        // Read up to the start-up line, then go away as a reader that exits.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        char buffer[4096];
        while (piped_.find("Listening on 127.0.0.1:") == std::string::npos &&
               std::chrono::steady_clock::now() < until) {
            ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            piped_.append(buffer, static_cast<std::size_t>(n));
        }
        // Keeps the text through the end of the start-up line. Without that line the searches give
        // npos, npos + 1 wraps to 0 and piped_ becomes empty.
        piped_ = piped_.substr(0, piped_.find('\n', piped_.find("Listening on")) + 1);
        ::close(fds[0]);
    }
    if (pid_ > 0 && WaitForOutput("Listening on 127.0.0.1:", std::chrono::seconds(20))) {
        std::string text = Output();
        auto at = text.find("Listening on ") + 13;
        auto end = text.find_first_of("\r\n", at);
        address_ = text.substr(at, end - at);
    }
}

ServerProcess::~ServerProcess() {
    // The child must be gone before its folder is removed, as it may still be writing there.
    Stop();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

std::string ServerProcess::Output() const {
    if (!piped_.empty()) {
        return piped_;
    }
    std::ifstream in(out_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ServerProcess::WaitForOutput(const std::string& text, std::chrono::milliseconds within) {
    auto until = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < until) {
        if (Output().find(text) != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return Output().find(text) != std::string::npos;
}

void ServerProcess::Signal(int signal) {
    // With pid_ at -1, kill would signal every process the user may signal.
    if (pid_ > 0) {
        ::kill(pid_, signal);
    }
}

std::size_t ServerProcess::ResidentBytes() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            // The kernel gives this in kB, so 5120 becomes 5242880 bytes. stoull skips the leading
            // blanks and stops at the unit.
            return static_cast<std::size_t>(std::stoull(line.substr(6))) * 1024;
        }
    }
    return 0;
}

bool ServerProcess::Running() {
    int status = 0;
    return pid_ > 0 && ::waitpid(pid_, &status, WNOHANG) == 0;
}

int ServerProcess::Stop() {
    if (pid_ <= 0) {
        return -1;
    }
    ::kill(pid_, SIGTERM);
    int status = 0;
    // 200 polls of 25 ms give the process about 5 seconds to end by itself before SIGKILL.
    for (int i = 0; i < 200; ++i) {
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
    // Marks the child as reaped, so a second Stop, such as the destructor's, returns -1 and
    // signals nothing.
    pid_ = -1;
    return status;
}

WireClient::WireClient(const std::string& address, std::string token)
    : connection_(transport_->Connect(address)), address_(address), token_(std::move(token)) {}

std::size_t WireClient::queuedOutgoing() const {
    return connection_ ? connection_->queuedOutgoing() : 0;
}

ConnectionState WireClient::linkState() const {
    return connection_ ? connection_->state() : ConnectionState::Closed;
}

void WireClient::Send(const Message& message) {
    if (connection_) {
        connection_->Send(Channel::Reliable, MessageCodec::Encode(message));
    }
}

void WireClient::Pump() {
    transport_->Pump(0);
    if (!connection_) {
        return;
    }
    // A handshake lost on a loaded machine is tried again, as a player would.
    if (!connected_ && !refusal_ && connection_->state() == ConnectionState::Closed &&
        retries_ < 5) {
        ++retries_;
        // A new link needs its own ConnectRequest, so the flag is reset with it.
        handshakeSent_ = false;
        connection_ = transport_->Connect(address_);
        return;
    }
    if (!handshakeSent_ && connection_->state() == ConnectionState::Connected) {
        handshakeSent_ = true;
        Send(ConnectRequest{"v1", token_, "wire"});
        transport_->Pump(0);
    }
    while (auto packet = connection_->Receive()) {
        auto result = MessageCodec::Decode(packet->bytes);
        if (auto* m = std::get_if<Message>(&result)) {
            if (std::holds_alternative<ConnectedEvent>(*m)) {
                connected_ = true;
            } else if (auto* f = std::get_if<ConnectFailedEvent>(m)) {
                refusal_ = *f;
            }
            // Moved last, because the checks above still read the message. A packet that does not
            // decode is dropped.
            received_.push_back(std::move(*m));
        }
    }
}

}  // namespace sk::testing
