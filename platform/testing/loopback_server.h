// A TCP server on 127.0.0.1 (an ephemeral port) for tests of the network
// clients: it accepts one connection at a time, reads the request head and
// hands the connection to the test's handler on the server's thread.
// Nothing leaves the machine.
#pragma once

#include "platform/kernel/clock.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace platform::testing {

class LoopbackServer {
public:
    // The handler answers through the connection; it is closed afterwards.
    using Handler = std::function<void(LoopbackServer& server, int connection, const std::string& request_head)>;

    explicit LoopbackServer(Handler handler);
    // Stops accepting and waits for the handler in progress; a handler that
    // waits should wait through stop_requested().
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:port" followed by the path.
    std::string url(const std::string& path) const;
    int connections() const { return connections_.load(); }
    bool stop_requested() const { return stopping_.load(); }
    // For handlers: waits on the platform's clock (the virtual one in
    // tests, moved by whoever sleeps) until it reaches the tick; false
    // when the server stops first. Without a tick, waits for the stop.
    bool wait_until(std::optional<platform::kernel::Tick> tick);
    // A handler is in wait_until now.
    bool waiting() const { return waiting_.load() > 0; }

    // Helpers for handlers.
    static void send_all(int connection, const std::string& bytes);
    // A complete answer with Content-Length and Connection: close.
    static std::string response(int status, const std::string& reason, const std::string& headers,
                                const std::string& body);
    // Closes with a reset instead of an orderly end.
    static void reset_connection(int connection);

private:
    void serve();

    Handler handler_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<int> connections_{0};
    std::atomic<bool> stopping_{false};
    std::atomic<int> waiting_{0};
    std::thread thread_;
};

} // namespace platform::testing
