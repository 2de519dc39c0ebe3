#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/net/EnetTransport.h"
#include "platform/net/Messages.h"

namespace sk::testing {

// A `roomserver` process on a free loopback port, its output in a file of a
// temporary folder; stopped (SIGTERM, then SIGKILL) when destroyed.
class ServerProcess {
public:
    // File: the output is kept in a file. Pipe: it goes to a pipe that is
    // read up to the start-up line and then closed, as a reader that exits.
    enum class OutputTo { File, Pipe };
    explicit ServerProcess(std::vector<std::string> args, OutputTo output = OutputTo::File);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // The address it listens on ("127.0.0.1:port"), once it said so; empty
    // when it did not start within the time.
    const std::string& address() const { return address_; }
    // Everything it wrote so far.
    std::string Output() const;
    // Waits until its output holds `text` (or the time passes).
    bool WaitForOutput(const std::string& text, std::chrono::milliseconds within);
    // Sends a signal; Stop waits for the process to end and returns its exit status.
    void Signal(int signal);
    bool Running();
    // Resident memory of the process, from /proc (0 when unknown).
    std::size_t ResidentBytes() const;
    int Stop();

private:
    std::filesystem::path dir_;
    std::filesystem::path out_;
    pid_t pid_ = -1;
    std::string address_;
    std::string piped_;  // what was read from the pipe
};

// One client over ENet that speaks raw messages: Connect once the link is
// up, then whatever the test sends; keeps every message it received.
class WireClient {
public:
    WireClient(const std::string& address, std::string token);

    // Moves bytes and reads what arrived; sends the handshake when due.
    void Pump();
    void Send(const Message& message);
    bool connected() const { return connected_; }
    const std::optional<ConnectFailedEvent>& refusal() const { return refusal_; }
    ConnectionState linkState() const;
    // What waits in the transport to be sent (for pacing a sender).
    std::size_t queuedOutgoing() const;
    std::vector<Message>& received() { return received_; }

private:
    std::shared_ptr<EnetTransport> transport_ = std::make_shared<EnetTransport>();
    std::shared_ptr<Connection> connection_;
    std::string address_;
    std::string token_;
    int retries_ = 0;
    bool handshakeSent_ = false;
    bool connected_ = false;
    std::optional<ConnectFailedEvent> refusal_;
    std::vector<Message> received_;
};

}  // namespace sk::testing
