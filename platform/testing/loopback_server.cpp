/*
 * Runs a small HTTP test server on one background thread. The constructor binds, listens and
 * starts serve(), which polls the listener together with a pipe, accepts a connection, reads its
 * head, runs the handler and closes the connection before it polls again. The destructor sets the
 * stop flag, wakes a handler in wait_until and the poll, then joins the thread before it closes
 * the descriptors the thread uses.
 */
#include "platform/testing/loopback_server.h"

#include "platform/kernel/clock.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::testing {

namespace {

std::string read_head(int connection)
{
    std::string head;
    char chunk[4096];
    // The size is tested before each recv, so the result can reach 65535 + 4096 = 69631 bytes.
    // Body bytes that arrive with the head stay in it, and a peer that closes early leaves a
    // partial head.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
        if (got <= 0)
            break;
        head.append(chunk, static_cast<std::size_t>(got));
    }
    return head;
}

} // namespace

LoopbackServer::LoopbackServer(Handler handler) : handler_(std::move(handler))
{
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(wake_, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "cannot listen on 127.0.0.1";
        return;
    }
    port_ = ntohs(address.sin_port);
    // Started last, when the descriptors and the port are set. After a failure above there is no
    // thread, which is why the destructor tests joinable() and each descriptor.
    thread_ = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer()
{
    {
        // Under the platform's wait lock, so a handler waiting on the
        // platform's clock sees the stop.
        std::lock_guard lock(platform::kernel::waitMutex());
        stopping_.store(true);
    }
    platform::kernel::wakeWaiters();
    // The byte ends the poll in serve(), which has no timeout; wakeWaiters reaches only a handler
    // that waits on the clock.
    if (wake_[1] >= 0) {
        const char byte = 0;
        [[maybe_unused]] const ssize_t written = ::write(wake_[1], &byte, 1);
    }
    if (thread_.joinable())
        thread_.join();
    for (int fd : {listener_, wake_[0], wake_[1]}) {
        if (fd >= 0)
            ::close(fd);
    }
}

std::string LoopbackServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::serve()
{
    for (;;) {
        pollfd watched[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        // The pipe is looked at before the accept, so a client still queued at the stop is not
        // served.
        if (::poll(watched, 2, -1) < 0 || (watched[1].revents & POLLIN) != 0)
            return;
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        connections_.fetch_add(1);
        const std::string head = read_head(connection);
        if (handler_)
            handler_(*this, connection, head);
        ::close(connection);
    }
}

// The stop wins over the tick: when both have come, the result is false.
bool LoopbackServer::wait_until(std::optional<platform::kernel::Tick> tick)
{
    // No deadline of the wait itself: a timed wait would let an idle UI
    // thread move the virtual clock straight to it.
    waiting_.fetch_add(1);
    {
        std::unique_lock lock(platform::kernel::waitMutex());
        platform::kernel::waitForCondition(
            lock, std::nullopt, [&] { return stopping_.load() || (tick && platform::kernel::clock().now() >= *tick); });
    }
    waiting_.fetch_sub(1);
    return !stopping_.load();
}

void LoopbackServer::send_all(int connection, const std::string& bytes)
{
    std::size_t at = 0;
    while (at < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return instead of a SIGPIPE that would end the test process.
        const ssize_t sent = ::send(connection, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
        if (sent <= 0)
            return;
        at += static_cast<std::size_t>(sent);
    }
}

std::string LoopbackServer::response(int status, const std::string& reason, const std::string& headers,
                                     const std::string& body)
{
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n" + headers +
           "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

void LoopbackServer::reset_connection(int connection)
{
    // Linger on with zero seconds only arms the reset; it goes out when serve() closes the
    // connection after the handler returns.
    const linger abrupt{1, 0};
    ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
}

} // namespace platform::testing
