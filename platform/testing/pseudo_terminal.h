// A pseudo-terminal pair for serial port tests: the program opens the
// device end (slavePath) as a COM port; the test plays the far end on the
// controlling side.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::testing {

class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool isOpen() const { return master_ >= 0; }
    const std::string& slavePath() const { return slavePath_; }
    int masterFd() const { return master_; }

    // Sends bytes as the far end; true when all went.
    bool send(std::string_view bytes);
    // The bytes the program wrote, waiting up to `timeout` for `count` of them.
    std::string receive(std::size_t count, std::chrono::milliseconds timeout = std::chrono::milliseconds(2000));
    // The far end goes away: the program's port sees a hang-up.
    void hangUp();

private:
    int master_ = -1;
    std::string slavePath_;
};

// Real-time wait until at least `count` threads are blocked on serial ports
// (a read, a write or an event wait of the platform's ports), so the test
// sends, hangs up, aborts or cancels knowing whom it wakes. False when that
// did not happen within `realTimeoutMs`.
bool waitForPortWaiters(std::size_t count, int realTimeoutMs = 10000);

} // namespace platform::testing
