// An open COM port: a host terminal device in raw mode, as a kernel object
// that ReadFile, WriteFile and the Comm calls (platform/comm/comm.h) reach.
#pragma once

#include "platform/comm/comm.h"
#include "platform/comm/tty_line.h"
#include "platform/kernel/device_files.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform::comm {

class SerialPort final : public kernel::ByteStreamObject {
public:
    // Opens the host device exclusively, in raw mode; null with `error` set
    // (ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED when in use ...).
    static std::shared_ptr<SerialPort> open(const std::string& hostPath, DWORD access, DWORD& error);
    ~SerialPort() override;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // CloseHandle: the calls in progress end; the descriptor goes when the
    // last of them has let go of the port.
    bool close() override;
    bool read(void* buffer, DWORD count, DWORD& done) override;
    bool write(const void* buffer, DWORD count, DWORD& done) override;

    COMMTIMEOUTS timeouts();
    void setTimeouts(const COMMTIMEOUTS& timeouts);
    DCB state();
    bool setState(const DCB& dcb);
    DWORD mask();
    void setMask(DWORD mask);
    bool waitEvent(DWORD& events);
    void clearErrors(DWORD& errors, COMSTAT& status);
    void purge(DWORD actions);
    void cancelWaits();

private:
    SerialPort(int fd, int cancelFd, int pulseFd, DWORD access);

    enum class Wake { Ready, Pulse, Cancelled, TimedOut, HungUp, Failed };
    using Deadline = std::optional<std::chrono::steady_clock::time_point>;
    Wake waitFor(short events, Deadline deadline, bool watchPulse);
    void pulse();
    // Takes new line errors from the driver's counters; true when some came.
    bool collectLineErrors();
    // False with the last error set once the waits are cancelled or the
    // device hung up; mutex_ held.
    bool usableLocked() const;
    bool failHungUp();
    bool failCancelled();

    const int fd_;
    const int cancelFd_; // readable for good once the waits are cancelled
    const int pulseFd_;  // rung when a mask change or a read abort must end a wait
    const DWORD access_;

    std::mutex mutex_;
    COMMTIMEOUTS timeouts_{};
    DCB dcb_{};
    DWORD mask_ = 0;
    std::uint64_t maskGeneration_ = 0;
    std::uint64_t readAbortGeneration_ = 0;
    bool cancelled_ = false;
    bool hungUp_ = false;
    DWORD errors_ = 0;
    bool errorEvent_ = false;
    std::optional<TtyErrorCounts> lastCounts_;
};

// Threads now blocked on a serial port: in a read, a write or an event wait
// that waits for the device, a mask change, an abort or a cancel. Tests
// (platform/testing/pseudo_terminal.h) wait for it before they act, so the
// act meets a thread that is already waiting.
std::size_t portWaitsInProgress();

} // namespace platform::comm
