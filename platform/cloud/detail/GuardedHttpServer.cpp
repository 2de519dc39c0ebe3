/*
 * Serves a connection from its first wait to its close. The connection is counted against its peer
 * address; over the cap it gets a 503, otherwise its requests go one after another to the library
 * through a stream that bounds receiving time and holds replies back until they are flushed. The
 * counts are shared between connections and kept under the mutex, while a stream and its buffers
 * belong to one connection. Timeouts are read without a lock, so they must be set before the
 * server listens.
 */
#include "platform/cloud/detail/GuardedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>

namespace sk::detail {

namespace {

using Clock = std::chrono::steady_clock;

std::string AddressOf(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    }
    // For other address families the buffer is still zeroed, so the result is empty.
    return text;
}

int PortOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return 0;
}

// Waits until `socket` is readable (or writable), at most until `until`.
bool WaitFor(int socket, short events, Clock::time_point until) {
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd fd{socket, events, 0};
        // One poll lasts a second at most, which keeps a far deadline within poll's int; the loop
        // then works out the time left again, also after a signal.
        int ready = ::poll(&fd, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
        // A hang-up or socket error counts as ready, so that the recv or send that follows reports
        // it.
        if (ready > 0)
            return (fd.revents & (events | POLLHUP | POLLERR)) != 0;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

// A socket stream whose reads end at the current request's deadline as well as at the idle
// read timeout, whichever comes first.
class DeadlineStream : public httplib::Stream {
public:
    DeadlineStream(int socket, std::chrono::seconds read, std::chrono::seconds write)
        : socket_(socket), readTimeout_(read), writeTimeout_(write) {}

    void StartRequest(Clock::time_point deadline) { deadline_ = deadline; }

    bool is_readable() const override {
        return WaitFor(socket_, POLLIN, std::min(deadline_, Clock::now() + readTimeout_));
    }
    bool is_writable() const override {
        return WaitFor(socket_, POLLOUT, Clock::now() + writeTimeout_);
    }
    ssize_t read(char* ptr, size_t size) override {
        if (begin_ == end_) {
            // Bytes that are already there are taken without asking poll first (a request
            // mostly arrives whole); the request's deadline holds either way.
            if (Clock::now() >= deadline_)
                return -1;
            ssize_t got = Receive(MSG_DONTWAIT);
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                // The peer may wait for what we hold (a "100 Continue") before it sends more.
                if (!Flush() || !is_readable())
                    return -1;
                got = Receive(0);
            }
            if (got <= 0)
                return got;
            begin_ = 0;
            end_ = static_cast<std::size_t>(got);
        }
        // A caller may ask for less than was received: with 100 bytes buffered and a size of 10,
        // the other 90 stay for later reads, which take them without a system call or a deadline
        // check.
        std::size_t n = std::min(size, end_ - begin_);
        std::copy_n(buffer_.data() + begin_, n, ptr);
        begin_ += n;
        return static_cast<ssize_t>(n);
    }
    // Held until the request is answered (or more must be read), so that a reply's head and
    // body leave in one segment and wake the peer once.
    ssize_t write(const char* ptr, size_t size) override {
        // With 60 KiB held, a 10 KiB piece would pass the 64 KiB limit, so the held bytes go out
        // first and the piece is then held alone.
        if (held_.size() + size > kMaxHeld && !Flush())
            return -1;
        // Too big to hold at all. The flush above has already emptied the buffer, so sending
        // directly keeps the bytes in order.
        if (size > kMaxHeld)
            return SendAll(ptr, size) ? static_cast<ssize_t>(size) : -1;
        held_.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    bool Flush() {
        const bool sent = SendAll(held_.data(), held_.size());
        // Cleared even after a failed send, so a later flush cannot repeat part of a broken reply.
        held_.clear();
        return sent;
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        // When the peer can't be named, the caller's values stay as they were.
        if (::getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            ip = AddressOf(address);
            port = PortOf(address);
        }
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            ip = AddressOf(address);
            port = PortOf(address);
        }
    }
    socket_t socket() const override { return socket_; }
    // Bytes of a following request may have come in with the last one. They have left the kernel,
    // so poll would not report them.
    bool HasBufferedBytes() const { return begin_ != end_; }

private:
    static constexpr std::size_t kMaxHeld = 64u * 1024u;

    bool SendAll(const char* data, std::size_t size) {
        while (size > 0) {
            if (!is_writable())
                return false;
            ssize_t sent;
            do {
                // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE,
                // which by default ends the process. The send may take just part of the data; the
                // loop goes on with the rest and waits up to the full write timeout again.
                sent = ::send(socket_, data, size, MSG_NOSIGNAL);
            } while (sent < 0 && errno == EINTR);
            if (sent <= 0)
                return false;
            data += sent;
            size -= static_cast<std::size_t>(sent);
        }
        return true;
    }
    ssize_t Receive(int flags) {
        ssize_t got;
        do {
            got = ::recv(socket_, buffer_.data(), buffer_.size(), flags);
        } while (got < 0 && errno == EINTR);
        return got;
    }

    int socket_;
    std::chrono::seconds readTimeout_;
    std::chrono::seconds writeTimeout_;
    // No limit until the first StartRequest.
    Clock::time_point deadline_ = Clock::time_point::max();
    std::array<char, 4096> buffer_{};
    // The received bytes not yet read are those from begin_ up to end_; equal marks mean the
    // buffer is empty.
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::string held_;
};

}  // namespace

void GuardedHttpServer::SetIdleTimeouts(int keepAliveSeconds, int readSeconds, int writeSeconds) {
    // Kept here as well as given to the library, because the connection loop below takes its
    // timeouts from these copies.
    keepAliveSeconds_ = keepAliveSeconds;
    readSeconds_ = readSeconds;
    writeSeconds_ = writeSeconds;
    set_keep_alive_timeout(keepAliveSeconds);
    set_read_timeout(readSeconds, 0);
    set_write_timeout(writeSeconds, 0);
}

int GuardedHttpServer::OpenConnections() const {
    std::lock_guard lock(mutex_);
    return open_;
}

bool GuardedHttpServer::Admit(const std::string& address) {
    std::lock_guard lock(mutex_);
    // Creates a zero entry for a new address. With a cap of 32, the 32nd connection finds 31 and
    // gets in, the 33rd finds 32 and is refused.
    int& count = perAddress_[address];
    if (count >= limits_.maxPerAddress) {
        // A cap of zero refuses even a first connection; its new entry is removed so that the map
        // doesn't grow.
        if (count == 0)
            perAddress_.erase(address);
        return false;
    }
    ++count;
    ++open_;
    return true;
}

// Must be called once for an Admit that returned true, and not after a refusal, which counted
// nothing. Dropping entries at zero limits the map to addresses being served.
void GuardedHttpServer::Release(const std::string& address) {
    std::lock_guard lock(mutex_);
    --open_;
    if (auto it = perAddress_.find(address); it != perAddress_.end() && --it->second <= 0)
        perAddress_.erase(it);
}

bool GuardedHttpServer::process_and_close_socket(socket_t sock) {
    DeadlineStream stream(sock, std::chrono::seconds(readSeconds_),
                          std::chrono::seconds(writeSeconds_));
    std::string address;
    int port = 0;
    stream.get_remote_ip_and_port(address, port);
    bool served = false;
    if (!Admit(address)) {
        static constexpr char kBusy[] =
            "HTTP/1.1 503 Service Unavailable\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
        stream.write(kBusy, sizeof kBusy - 1);
        stream.Flush();
    } else {
        const auto keepAlive = std::chrono::seconds(keepAliveSeconds_);
        std::size_t left = keep_alive_max_count_;
        // The first request must start within the shorter of the two times: 2 s with the defaults
        // of 2 s and 5000 ms. Later ones get the whole keep-alive time.
        auto firstByteBy =
            Clock::now() + std::min<Clock::duration>(keepAlive, limits_.requestTimeout);
        // The library invalidates its listening socket when it stops, which ends this loop between
        // requests.
        while (svr_sock_ != INVALID_SOCKET && left > 0) {
            if (!stream.HasBufferedBytes() && !WaitFor(sock, POLLIN, firstByteBy))
                break;
            // The clock starts once bytes are there, so idle waiting isn't charged to the request.
            stream.StartRequest(Clock::now() + limits_.requestTimeout);
            bool closed = false;
            // On the last request allowed, the library is told to close the connection.
            served = process_request(stream, left == 1, closed, nullptr);
            // The reply may still be held in the stream; without this the peer would wait for it
            // while the loop waits for the peer.
            if (!stream.Flush())
                served = false;
            if (!served || closed)
                break;
            --left;
            firstByteBy = Clock::now() + keepAlive;
        }
        Release(address);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}

}  // namespace sk::detail
