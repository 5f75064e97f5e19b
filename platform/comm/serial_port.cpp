/*
 * Drives a terminal device by COM port rules: read and write try the non-blocking descriptor first
 * and turn to waitFor, where all blocking happens, once it has nothing to give or take. Settings,
 * mask, error bits and state flags sit behind mutex_, which is not held during a wait. Two
 * eventfds end waits from outside: cancelFd_ stays readable for good, while a ring of pulseFd_ is
 * drained and the caller then compares a generation number. That number must go up before the
 * ring, or the woken thread would see no change and wait on.
 */
#include "platform/comm/serial_port.h"

#include "platform/base/errors.h"
#include "platform/kernel/files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace platform::comm {

namespace {

using SteadyClock = std::chrono::steady_clock;

std::atomic<std::size_t> blockedOnPorts{0};

// Counts the calling thread among those blocked on a port while it lives.
class BlockedOnPort {
public:
    BlockedOnPort() { ++blockedOnPorts; }
    ~BlockedOnPort() { --blockedOnPorts; }
    BlockedOnPort(const BlockedOnPort&) = delete;
    BlockedOnPort& operator=(const BlockedOnPort&) = delete;
};

// EBUSY is what open gives when another descriptor has made the tty exclusive, so a port in use
// reads as access denied.
DWORD errorOfOpen(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENXIO:
    case ENODEV: return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EBUSY:
    case EWOULDBLOCK: return ERROR_ACCESS_DENIED;
    default: return ERROR_GEN_FAILURE;
    }
}

// What a tty gives once its device is gone; read and write turn these into a hang-up instead of a
// plain fault.
bool isHangUpErrno(int error) { return error == EIO || error == ENXIO || error == ENODEV; }

// The deadline of `bytes` at `perByte` milliseconds each plus `constant`;
// none when both are 0.
std::optional<SteadyClock::time_point> totalDeadline(DWORD perByte, DWORD constant, DWORD bytes)
{
    if (perByte == 0 && constant == 0)
        return std::nullopt;
    // Widened before the multiplication so that a large count does not wrap at 32 bits. 10 ms a
    // byte for 20 bytes plus 100 gives 10 * 20 + 100 = 300 ms from now.
    std::uint64_t total = static_cast<std::uint64_t>(perByte) * bytes + constant;
    return SteadyClock::now() + std::chrono::milliseconds(total);
}

DCB dcbOfLine(const TtyLineSettings& line)
{
    DCB dcb{};
    dcb.DCBlength = sizeof(DCB);
    dcb.BaudRate = line.baudRate;
    dcb.Flags =
        DCB_BINARY | (DTR_CONTROL_ENABLE << DCB_DTR_CONTROL_SHIFT) | (RTS_CONTROL_ENABLE << DCB_RTS_CONTROL_SHIFT);
    if (line.checkParity)
        dcb.Flags |= DCB_PARITY_CHECK;
    // The RTS field holds a number, not single flags, so it is cleared first: ENABLE (1) ORed with
    // HANDSHAKE (2) would read as TOGGLE (3).
    if (line.ctsRtsFlow)
        dcb.Flags =
            (dcb.Flags & ~DCB_RTS_CONTROL_MASK) | DCB_OUTX_CTS_FLOW | (RTS_CONTROL_HANDSHAKE << DCB_RTS_CONTROL_SHIFT);
    if (line.xonXoffOut)
        dcb.Flags |= DCB_OUTX;
    if (line.xonXoffIn)
        dcb.Flags |= DCB_INX;
    dcb.ByteSize = static_cast<BYTE>(line.byteSize);
    dcb.Parity = static_cast<BYTE>(line.parity);
    dcb.StopBits = static_cast<BYTE>(line.stopBits);
    dcb.XonChar = 0x11;
    dcb.XoffChar = 0x13;
    return dcb;
}

} // namespace

std::shared_ptr<SerialPort> SerialPort::open(const std::string& hostPath, DWORD access, DWORD& error)
{
    // Opened for both directions whatever `access` says; read and write check that themselves.
    // O_NOCTTY keeps the port from becoming the controlling terminal, and O_NONBLOCK keeps open
    // from waiting for a carrier and leaves later waiting to poll.
    int fd = ::open(hostPath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errorOfOpen(errno);
        return nullptr;
    }
    auto fail = [&](DWORD code) {
        ::close(fd);
        error = code;
        return nullptr;
    };
    if (!::isatty(fd))
        return fail(ERROR_NOT_SUPPORTED);
    // The lock keeps out other opens of this and other programs; TIOCEXCL
    // keeps out programs that would not ask for the lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !ttyMakeExclusive(fd))
        return fail(ERROR_ACCESS_DENIED);
    // Done only once the lock is held, so a port in use elsewhere keeps its line settings.
    if (!ttyMakeRaw(fd))
        return fail(ERROR_GEN_FAILURE);
    int cancelFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    int pulseFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // One of the two may have opened; it is closed here because no port object owns it yet.
    if (cancelFd < 0 || pulseFd < 0) {
        if (cancelFd >= 0)
            ::close(cancelFd);
        if (pulseFd >= 0)
            ::close(pulseFd);
        return fail(ERROR_TOO_MANY_OPEN_FILES);
    }
    std::shared_ptr<SerialPort> port(new SerialPort(fd, cancelFd, pulseFd, access));
    error = ERROR_SUCCESS;
    return port;
}

SerialPort::SerialPort(int fd, int cancelFd, int pulseFd, DWORD access)
    : fd_(fd), cancelFd_(cancelFd), pulseFd_(pulseFd), access_(access)
{
    // The first DCB mirrors the line as it stands. If that cannot be read, the defaults give 9600
    // baud, 8 data bits, no parity and one stop bit.
    dcb_ = dcbOfLine(ttyReadLine(fd_).value_or(TtyLineSettings{}));
    // The starting point for collectLineErrors, so errors counted before the open are not
    // reported. It stays empty for a driver without counters, and then no line errors are found.
    lastCounts_ = ttyErrorCounts(fd_);
}

SerialPort::~SerialPort()
{
    ::close(fd_);
    ::close(cancelFd_);
    ::close(pulseFd_);
}

bool SerialPort::close()
{
    // The descriptors stay open here: a thread may still be polling them, and a closed number
    // could be reused by another open.
    cancelWaits();
    return true;
}

void SerialPort::cancelWaits()
{
    {
        std::lock_guard lock(mutex_);
        // Set before the eventfd is written. A call that starts later stops at usableLocked; one
        // already past that check finds cancelFd_ readable in its next wait.
        cancelled_ = true;
    }
    std::uint64_t one = 1;
    (void)!::write(cancelFd_, &one, sizeof one);
}

void SerialPort::pulse()
{
    // Rings add up in the eventfd's counter and one read takes them all. A ring with nobody
    // waiting is kept and ends the next wait that watches for it.
    std::uint64_t one = 1;
    (void)!::write(pulseFd_, &one, sizeof one);
}

// Without a deadline the wait has no time limit. When several things are true at once the order of
// the checks decides: cancel, pulse, hang-up, readiness, and the timeout last.
SerialPort::Wake SerialPort::waitFor(short events, Deadline deadline, bool watchPulse)
{
    pollfd fds[3] = {{fd_, events, 0}, {cancelFd_, POLLIN, 0}, {pulseFd_, POLLIN, 0}};
    const nfds_t count = watchPulse ? 3 : 2;
    for (;;) {
        int timeoutMs = -1;
        if (deadline) {
            // Worked out again on each turn, so a signal (EINTR) does not lengthen the wait.
            // Rounded up: with 0.4 ms left it polls for 1 ms, where 0 would return too early.
            auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - SteadyClock::now()).count();
            timeoutMs = left > 0 ? static_cast<int>(std::min<long long>(left, 1 << 30)) : 0;
        }
        int ready;
        if (timeoutMs == 0) {
            ready = ::poll(fds, count, 0);
        } else {
            BlockedOnPort blocked;
            ready = ::poll(fds, count, timeoutMs);
        }
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return Wake::Failed;
        if (fds[1].revents)
            return Wake::Cancelled;
        if (watchPulse && fds[2].revents) {
            // Sets the counter back to 0; left as it is, it would end every later watching wait at
            // once.
            std::uint64_t rung = 0;
            (void)!::read(pulseFd_, &rung, sizeof rung);
            return Wake::Pulse;
        }
        // poll reports these even when `events` is 0, so an event wait that ignores input still
        // notices a lost device.
        if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            // Bytes that came before the hang-up are still given out.
            if ((events & POLLIN) && ttyInputQueue(fd_) > 0)
                return Wake::Ready;
            return Wake::HungUp;
        }
        if (fds[0].revents & events)
            return Wake::Ready;
        if (ready == 0)
            return Wake::TimedOut;
    }
}

bool SerialPort::failHungUp()
{
    {
        std::lock_guard lock(mutex_);
        hungUp_ = true;
    }
    SetLastError(ERROR_DEVICE_NOT_CONNECTED);
    return false;
}

bool SerialPort::usableLocked() const
{
    // Checked first, so a port both cancelled and hung up reports the abort.
    if (cancelled_) {
        SetLastError(ERROR_OPERATION_ABORTED);
        return false;
    }
    if (hungUp_) {
        SetLastError(ERROR_DEVICE_NOT_CONNECTED);
        return false;
    }
    return true;
}

bool SerialPort::failCancelled()
{
    SetLastError(ERROR_OPERATION_ABORTED);
    return false;
}

// Running out of time is a success with whatever came, possibly 0 bytes, so callers must look at
// `done`.
bool SerialPort::read(void* buffer, DWORD count, DWORD& done)
{
    done = 0;
    if (!(access_ & GENERIC_READ)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    COMMTIMEOUTS limits;
    std::uint64_t abortGeneration;
    {
        std::lock_guard lock(mutex_);
        if (!usableLocked())
            return false;
        limits = timeouts_;
        // A purge with PURGE_RXABORT raises the number. Comparing it after a pulse tells an abort
        // of this read from a ring left over or meant for a mask change.
        abortGeneration = readAbortGeneration_;
    }
    if (count == 0)
        return true;

    const bool returnAtOnce = limits.ReadIntervalTimeout == MAXDWORD && limits.ReadTotalTimeoutMultiplier == 0 &&
                              limits.ReadTotalTimeoutConstant == 0;
    const bool returnOnFirstByte = limits.ReadIntervalTimeout == MAXDWORD;
    // A multiplier of MAXDWORD is no time per byte: the constant alone is the limit. With interval
    // and multiplier both MAXDWORD and a constant of 500, the read ends at the first bytes or
    // after 500 ms.
    Deadline total = limits.ReadTotalTimeoutMultiplier == MAXDWORD
                         ? totalDeadline(0, limits.ReadTotalTimeoutConstant, 0)
                         : totalDeadline(limits.ReadTotalTimeoutMultiplier, limits.ReadTotalTimeoutConstant, count);
    Deadline interval;
    auto* bytes = static_cast<char*>(buffer);
    for (;;) {
        ssize_t got = ::read(fd_, bytes + done, count - done);
        if (got < 0 && errno == EINTR)
            continue;
        // Bytes already taken must not be lost, so the read succeeds with them and leaves the
        // hang-up for a later call to report.
        if (got < 0 && isHangUpErrno(errno))
            return done > 0 ? true : failHungUp();
        if (got < 0 && errno != EAGAIN) {
            SetLastError(ERROR_READ_FAULT);
            return false;
        }
        if (got > 0) {
            done += static_cast<DWORD>(got);
            if (done == count || returnOnFirstByte)
                return true;
            // Starts with the first bytes and again with each later piece, so a line silent from
            // the beginning is bounded by the total limit alone.
            if (limits.ReadIntervalTimeout != 0)
                interval = SteadyClock::now() + std::chrono::milliseconds(limits.ReadIntervalTimeout);
            continue;
        }
        // Both EAGAIN and 0 bytes come here: with VMIN and VTIME at 0, an idle tty may give 0,
        // which is not an end of file.
        if (returnAtOnce)
            return true;
        Deadline deadline = total;
        if (interval && (!deadline || *interval < *deadline))
            deadline = interval;
        switch (waitFor(POLLIN, deadline, true)) {
        case Wake::Ready: break;
        case Wake::TimedOut: return true;
        case Wake::Cancelled: return failCancelled();
        case Wake::HungUp: return done > 0 ? true : failHungUp();
        case Wake::Pulse: {
            std::lock_guard lock(mutex_);
            if (readAbortGeneration_ != abortGeneration) {
                SetLastError(ERROR_OPERATION_ABORTED);
                return false;
            }
            break;
        }
        case Wake::Failed: SetLastError(ERROR_READ_FAULT); return false;
        }
    }
}

// A timeout is a success with `done` below `count`. Unlike in read, a hang-up fails the call even
// after some bytes were taken.
bool SerialPort::write(const void* buffer, DWORD count, DWORD& done)
{
    done = 0;
    if (!(access_ & GENERIC_WRITE)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    COMMTIMEOUTS limits;
    {
        std::lock_guard lock(mutex_);
        if (!usableLocked())
            return false;
        limits = timeouts_;
    }
    Deadline deadline = totalDeadline(limits.WriteTotalTimeoutMultiplier, limits.WriteTotalTimeoutConstant, count);
    const auto* bytes = static_cast<const char*>(buffer);
    while (done < count) {
        ssize_t put = ::write(fd_, bytes + done, count - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0 && isHangUpErrno(errno))
            return failHungUp();
        if (put < 0 && errno != EAGAIN) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        if (put > 0) {
            done += static_cast<DWORD>(put);
            continue;
        }
        // Pulses are not watched: neither a mask change nor a read abort concerns a write.
        switch (waitFor(POLLOUT, deadline, false)) {
        case Wake::Ready:
        case Wake::Pulse: break;
        case Wake::TimedOut: return true;
        case Wake::Cancelled: return failCancelled();
        case Wake::HungUp: return failHungUp();
        case Wake::Failed: SetLastError(ERROR_WRITE_FAULT); return false;
        }
    }
    return true;
}

COMMTIMEOUTS SerialPort::timeouts()
{
    std::lock_guard lock(mutex_);
    return timeouts_;
}

void SerialPort::setTimeouts(const COMMTIMEOUTS& timeouts)
{
    std::lock_guard lock(mutex_);
    timeouts_ = timeouts;
}

DCB SerialPort::state()
{
    std::lock_guard lock(mutex_);
    return dcb_;
}

// The DCB is stored only after the driver took the line settings, under the same lock, so a
// refused change leaves state() as it was. It is kept as given, including flags that have no
// counterpart in TtyLineSettings.
bool SerialPort::setState(const DCB& dcb)
{
    if (dcb.ByteSize < 5 || dcb.ByteSize > 8 || dcb.Parity > SPACEPARITY || dcb.StopBits > TWOSTOPBITS ||
        dcb.BaudRate == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    TtyLineSettings line;
    line.baudRate = dcb.BaudRate;
    line.byteSize = dcb.ByteSize;
    line.parity = dcb.Parity;
    line.stopBits = dcb.StopBits;
    line.checkParity = (dcb.Flags & DCB_PARITY_CHECK) != 0;
    const DWORD rtsControl = (dcb.Flags & DCB_RTS_CONTROL_MASK) >> DCB_RTS_CONTROL_SHIFT;
    const DWORD dtrControl = (dcb.Flags & DCB_DTR_CONTROL_MASK) >> DCB_DTR_CONTROL_SHIFT;
    // The line has one switch for both directions, so either the CTS flag or an RTS handshake
    // turns on hardware flow control as a whole.
    line.ctsRtsFlow = (dcb.Flags & DCB_OUTX_CTS_FLOW) != 0 || rtsControl == RTS_CONTROL_HANDSHAKE;
    line.xonXoffOut = (dcb.Flags & DCB_OUTX) != 0;
    line.xonXoffIn = (dcb.Flags & DCB_INX) != 0;
    std::lock_guard lock(mutex_);
    if (!ttyWriteLine(fd_, line)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    ttySetModemLines(fd_, dtrControl != DTR_CONTROL_DISABLE, rtsControl != RTS_CONTROL_DISABLE);
    dcb_ = dcb;
    dcb_.DCBlength = sizeof(DCB);
    return true;
}

DWORD SerialPort::mask()
{
    std::lock_guard lock(mutex_);
    return mask_;
}

void SerialPort::setMask(DWORD mask)
{
    {
        std::lock_guard lock(mutex_);
        mask_ = mask;
        // Raised even when the new mask equals the old one: an event wait in progress then ends
        // with success and no events.
        ++maskGeneration_;
    }
    pulse();
}

bool SerialPort::collectLineErrors()
{
    std::optional<TtyErrorCounts> counts = ttyErrorCounts(fd_);
    std::lock_guard lock(mutex_);
    if (!counts || !lastCounts_)
        return false;
    DWORD found = 0;
    // Tested for difference, not for growth, so a counter that wraps still shows. A move from 3 to
    // 5 sets CE_FRAME once; how many errors came is not kept.
    if (counts->frame != lastCounts_->frame)
        found |= CE_FRAME;
    if (counts->overrun != lastCounts_->overrun)
        found |= CE_OVERRUN;
    if (counts->parity != lastCounts_->parity)
        found |= CE_RXPARITY;
    if (counts->bufferOverrun != lastCounts_->bufferOverrun)
        found |= CE_RXOVER;
    if (counts->breaks != lastCounts_->breaks)
        found |= CE_BREAK;
    lastCounts_ = counts;
    if (found) {
        // Two records of one find: errors_ gathers bits until clearErrors takes them, while
        // errorEvent_ lets a single waitEvent report EV_ERR.
        errors_ |= found;
        errorEvent_ = true;
    }
    return found != 0;
}

bool SerialPort::waitEvent(DWORD& events)
{
    events = 0;
    DWORD watched;
    std::uint64_t generation;
    {
        std::lock_guard lock(mutex_);
        if (!usableLocked())
            return false;
        watched = mask_;
        generation = maskGeneration_;
    }
    if (watched == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    // Errors come with the bytes they spoiled; without EV_RXCHAR in the mask
    // the counters are looked at now and then.
    const bool watchesInput = (watched & EV_RXCHAR) != 0;
    const auto errorPoll = std::chrono::milliseconds(100);
    for (;;) {
        if (watched & EV_ERR) {
            // Called without mutex_, which it locks itself; a std::mutex must not be locked twice
            // by one thread.
            collectLineErrors();
            std::lock_guard lock(mutex_);
            if (errorEvent_) {
                errorEvent_ = false;
                events = EV_ERR;
                return true;
            }
        }
        // Looked at before waiting, so bytes already queued end the call at once. Errors come
        // first: when both are pending, this call gives EV_ERR and leaves the bytes to a later
        // one.
        if (watchesInput && ttyInputQueue(fd_) > 0) {
            events = EV_RXCHAR;
            return true;
        }
        Deadline deadline;
        if (!watchesInput)
            deadline = SteadyClock::now() + errorPoll;
        switch (waitFor(watchesInput ? POLLIN : 0, deadline, true)) {
        case Wake::Ready:
        case Wake::TimedOut: break;
        case Wake::Cancelled: return failCancelled();
        case Wake::HungUp: return failHungUp();
        case Wake::Pulse: {
            std::lock_guard lock(mutex_);
            if (maskGeneration_ != generation) {
                events = 0;
                return true;
            }
            break;
        }
        case Wake::Failed: SetLastError(ERROR_GEN_FAILURE); return false;
        }
    }
}

void SerialPort::clearErrors(DWORD& errors, COMSTAT& status)
{
    collectLineErrors();
    std::lock_guard lock(mutex_);
    errors = errors_;
    errors_ = 0;
    // Also withdraws a pending EV_ERR, since the caller has now been given its cause.
    errorEvent_ = false;
    status = COMSTAT{};
    status.cbInQue = ttyInputQueue(fd_);
    status.cbOutQue = ttyOutputQueue(fd_);
}

void SerialPort::purge(DWORD actions)
{
    ttyFlush(fd_, (actions & PURGE_RXCLEAR) != 0, (actions & PURGE_TXCLEAR) != 0);
    if (actions & PURGE_RXABORT) {
        {
            std::lock_guard lock(mutex_);
            // Reads that began earlier hold the old number and end as aborted; one that starts
            // afterwards copies the new number and goes on.
            ++readAbortGeneration_;
        }
        pulse();
    }
}

std::size_t portWaitsInProgress() { return blockedOnPorts.load(); }

} // namespace platform::comm
