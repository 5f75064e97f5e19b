/*
 * Plays the far end of a serial line over the controlling side of a pseudo-terminal. The
 * constructor stores the descriptor and the device path together, and only when every set-up step
 * worked, so isOpen tells whether the path is usable. Sending and receiving share that one
 * descriptor until a hang-up or the destructor closes it.
 */
#include "platform/testing/pseudo_terminal.h"

#include "platform/comm/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace platform::testing {

PseudoTerminal::PseudoTerminal()
{
    int fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    char name[128];
    if (::grantpt(fd) != 0 || ::unlockpt(fd) != 0 || ::ptsname_r(fd, name, sizeof name) != 0) {
        ::close(fd);
        return;
    }
    master_ = fd;
    slavePath_ = name;
}

PseudoTerminal::~PseudoTerminal() { hangUp(); }

bool PseudoTerminal::send(std::string_view bytes)
{
    // A write may take only part of the bytes; the rest is offered again, and an interrupted write
    // is retried.
    while (!bytes.empty()) {
        ssize_t put = ::write(master_, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

std::string PseudoTerminal::receive(std::size_t count, std::chrono::milliseconds timeout)
{
    std::string got;
    const auto giveUp = std::chrono::steady_clock::now() + timeout;
    while (got.size() < count) {
        // The time left is worked out anew each round, so bytes trickling in do not extend the
        // deadline; on time-out the caller gets what has arrived so far.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd fd{master_, POLLIN, 0};
        if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0 || !(fd.revents & POLLIN))
            break;
        char buffer[512];
        ssize_t n = ::read(master_, buffer, std::min(sizeof buffer, count - got.size()));
        if (n <= 0)
            break;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
}

void PseudoTerminal::hangUp()
{
    if (master_ >= 0)
        ::close(master_);
    // The -1 makes a second call, such as the destructor's after a test's own, do nothing.
    master_ = -1;
}

bool waitForPortWaiters(std::size_t count, int realTimeoutMs)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(realTimeoutMs);
    while (platform::comm::portWaitsInProgress() < count) {
        if (std::chrono::steady_clock::now() >= giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

} // namespace platform::testing
