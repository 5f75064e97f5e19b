// Serial ports through pseudo-terminal pairs: the test plays the device.
#include "platform/base/errors.h"
#include "platform/comm/comm.h"
#include "platform/comm/port_table.h"
#include "platform/comm/tty_line.h"
#include "platform/kernel/files.h"
#include "platform/kernel/kernel_object.h"
#include "platform/testing/pseudo_terminal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

using platform::testing::PseudoTerminal;
using platform::testing::waitForPortWaiters;
using SteadyClock = std::chrono::steady_clock;

namespace {

// Has to match the "COM3:" in open(), which finds the pseudo-terminal through the port table.
constexpr int kTestPort = 3;

// Maps COM3 to the device side of a pseudo-terminal. The tests open it with the Win32-style calls
// through port, while far sends, receives and hangs up as the device would.
class CommPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Checked before the table is filled, since a terminal that failed to open has no device
        // path worth setting.
        ASSERT_TRUE(far.isOpen());
        platform::comm::setPortDevice(kTestPort, far.slavePath());
    }
    void TearDown() override
    {
        // Closes what the test left open, so that the port is free for the next test. A test that
        // closes the port itself has to store a new handle or INVALID_HANDLE_VALUE.
        if (port != INVALID_HANDLE_VALUE)
            CloseHandle(port);
        platform::comm::clearPortDevices();
    }

    // Returns the handle without storing it, so a test can try a second open without losing the
    // first handle.
    HANDLE open() { return CreateFile(u"COM3:", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr); }
    void openPort()
    {
        port = open();
        ASSERT_NE(port, INVALID_HANDLE_VALUE);
    }
    // Sets the three read limits: the longest gap between bytes, the time per byte asked for, and
    // a constant, in milliseconds. The write limits stay at 10 per byte plus 1000.
    void setTimeouts(DWORD interval, DWORD perByte, DWORD constant)
    {
        COMMTIMEOUTS timeouts{interval, perByte, constant, 10, 1000};
        ASSERT_TRUE(SetCommTimeouts(port, &timeouts));
    }
    // Returns what one ReadFile call delivered, perhaps less than count. A read that runs out of
    // time also counts as success and gives an empty or short string.
    std::string readUpTo(DWORD count)
    {
        std::string bytes(count, '\0');
        DWORD got = 0;
        EXPECT_TRUE(ReadFile(port, bytes.data(), count, &got, nullptr));
        bytes.resize(got);
        return bytes;
    }

    PseudoTerminal far;
    // Stays invalid in tests that never open the port, which TearDown checks before closing.
    HANDLE port = INVALID_HANDLE_VALUE;
};

TEST_F(CommPortTest, BytesPassRawBothWays)
{
    openPort();
    // No gap limit, only a total of two seconds, so the read waits for the full count and still
    // ends if bytes are lost.
    setTimeouts(0, 0, 2000);
    // Carriage returns, line feeds, control and high bytes arrive untouched.
    const std::string sent = "$GPRMC,1\r\n\x03\x11\x13\x85\xff*";
    ASSERT_TRUE(far.send(sent));
    // A terminal line in its usual mode would turn the carriage return into a line feed, take 0x03
    // as an interrupt and 0x11 and 0x13 as flow control, so equality shows that the line is raw.
    EXPECT_EQ(readUpTo(static_cast<DWORD>(sent.size())), sent);

    const std::string command = "$PSRF104,1*2a\r\n";
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(port, command.data(), static_cast<DWORD>(command.size()), &written, nullptr));
    EXPECT_EQ(written, command.size());
    EXPECT_EQ(far.receive(command.size()), command);
}

TEST_F(CommPortTest, MissingAndMalformedNamesFailTheOpen)
{
    // COM4 has a table entry whose device does not exist. COM12 is a well-formed name without an
    // entry in this test, and the rest are no valid port names. All end in the same error.
    platform::comm::setPortDevice(4, "/nonexistent/tty");
    for (const char16_t* name : {u"COM4:", u"COM0:", u"COMX:", u"COM256:", u"COM12:"}) {
        SetLastError(0);
        HANDLE handle = CreateFile(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_EQ(handle, INVALID_HANDLE_VALUE) << std::string(name, name + std::char_traits<char16_t>::length(name));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    }
    // The name is matched without regard to case.
    HANDLE lower = CreateFile(u"com3:", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(lower, INVALID_HANDLE_VALUE);
    // This handle is not kept in port, so TearDown would not close it.
    CloseHandle(lower);
}

TEST_F(CommPortTest, APortOpensOnlyOnce)
{
    openPort();
    SetLastError(0);
    EXPECT_EQ(open(), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // Closing must free the port at once, as the next open is expected to succeed.
    ASSERT_TRUE(CloseHandle(port));
    port = open();
    EXPECT_NE(port, INVALID_HANDLE_VALUE);
}

TEST_F(CommPortTest, EverySpeedAndFrameIsSetOnTheLine)
{
    openPort();
    struct Case {
        DWORD baud;
        BYTE byteSize;
        BYTE parity;
        BYTE stopBits;
    };
    const Case cases[] = {
        {1200, 8, NOPARITY, ONESTOPBIT},    {2400, 7, EVENPARITY, ONESTOPBIT}, {4800, 8, NOPARITY, ONESTOPBIT},
        {9600, 8, ODDPARITY, TWOSTOPBITS},  {19200, 8, NOPARITY, ONESTOPBIT},  {24400, 8, NOPARITY, ONESTOPBIT},
        {33600, 7, ODDPARITY, TWOSTOPBITS}, {38400, 8, NOPARITY, ONESTOPBIT},  {57600, 8, EVENPARITY, ONESTOPBIT}};
    for (const Case& c : cases) {
        DCB dcb{};
        // Starts from the current state, so that the fields this test does not set keep valid
        // values.
        ASSERT_TRUE(GetCommState(port, &dcb));
        dcb.BaudRate = c.baud;
        dcb.ByteSize = c.byteSize;
        dcb.Parity = c.parity;
        dcb.StopBits = c.stopBits;
        // Clears bits 2 to 5, 8, 9, 12 and 13 of the flags and keeps the others; the line is
        // expected to have no flow control afterwards.
        dcb.Flags &= 0xFFFFCCC3;
        ASSERT_TRUE(SetCommState(port, &dcb)) << c.baud;
        // The controlling side reads the line settings of the device side.
        auto line = platform::comm::ttyReadLine(far.masterFd());
        ASSERT_TRUE(line);
        // (A pseudo-terminal keeps 8 data bits without parity whatever it
        // is asked; a real line takes them as the speed and stop bits.)
        EXPECT_EQ(line->baudRate, c.baud);
        EXPECT_EQ(line->stopBits, c.stopBits);
        EXPECT_FALSE(line->ctsRtsFlow || line->xonXoffIn || line->xonXoffOut);
        DCB back{};
        ASSERT_TRUE(GetCommState(port, &back));
        // The port reports the settings it was asked for, byte size and parity included, even
        // where the pseudo-terminal did not take them over.
        EXPECT_EQ(back.BaudRate, c.baud);
        EXPECT_EQ(back.ByteSize, c.byteSize);
        EXPECT_EQ(back.Parity, c.parity);
        EXPECT_EQ(back.DCBlength, sizeof(DCB));
    }

    DCB bad{};
    ASSERT_TRUE(GetCommState(port, &bad));
    // Each function breaks one field of an otherwise valid DCB. The unary plus turns the lambdas
    // into plain function pointers, so that the list has a single element type.
    for (auto spoil : {+[](DCB& d) { d.ByteSize = 9; }, +[](DCB& d) { d.Parity = 5; }, +[](DCB& d) { d.StopBits = 3; },
                       +[](DCB& d) { d.BaudRate = 0; }}) {
        // A fresh copy, so that faults do not add up and each refusal is due to its own field.
        DCB attempt = bad;
        spoil(attempt);
        SetLastError(0);
        EXPECT_FALSE(SetCommState(port, &attempt));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    // 57600 is the speed of the last case above: the refused settings never reached the line.
    EXPECT_EQ(platform::comm::ttyReadLine(far.masterFd())->baudRate, 57600u);
}

TEST_F(CommPortTest, ReadsKeepTheirTimeOuts)
{
    openPort();
    // Interval MAXDWORD alone: at once, with what is there.
    setTimeouts(MAXDWORD, 0, 0);
    EXPECT_EQ(readUpTo(10), "");

    // Total limit: waits it out when nothing comes.
    setTimeouts(0, 0, 60);
    auto start = SteadyClock::now();
    EXPECT_EQ(readUpTo(10), "");
    // Only the lower bound is checked, because a loaded machine may take longer.
    EXPECT_GE(SteadyClock::now() - start, std::chrono::milliseconds(60));

    // The receiver's settings, with a long total limit: a byte ends the
    // read at once, well before the limit (when the read ends at its
    // limit, it gives nothing).
    setTimeouts(MAXDWORD, 30, 20000);
    // Sends only when the read is already waiting. Bytes sent earlier would be there at once, and
    // the wake-up would not be tested.
    std::thread sender([&] {
        EXPECT_TRUE(waitForPortWaiters(1));
        far.send("$G");
    });
    EXPECT_EQ(readUpTo(1), "$");
    sender.join();
    // The second byte was left in the queue by the one-byte read. With these limits the read
    // returns what is there instead of waiting for five bytes.
    EXPECT_EQ(readUpTo(5), "G");
}

TEST_F(CommPortTest, EventWaitsSeeBytesAndEndOnRequest)
{
    openPort();
    DWORD events = 0;
    SetLastError(0);
    EXPECT_FALSE(WaitCommEvent(port, &events, nullptr)) << "no mask set";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

    ASSERT_TRUE(SetCommMask(port, EV_RXCHAR | EV_ERR));
    far.send("x");
    ASSERT_TRUE(WaitCommEvent(port, &events, nullptr));
    // Only the byte is reported, although errors are in the mask too.
    EXPECT_EQ(events, static_cast<DWORD>(EV_RXCHAR));
    COMSTAT status{};
    // Starts at 99, so the 0 must have been written by the call.
    DWORD errors = 99;
    ASSERT_TRUE(ClearCommError(port, &errors, &status));
    EXPECT_EQ(errors, 0u);
    // The event wait only reports the byte; it stays queued until it is read or purged.
    EXPECT_EQ(status.cbInQue, 1u);
    ASSERT_TRUE(PurgeComm(port, PURGE_RXCLEAR | PURGE_TXCLEAR));
    ASSERT_TRUE(ClearCommError(port, &errors, &status));
    EXPECT_EQ(status.cbInQue, 0u);

    // A mask change from another thread ends a pending wait with no event.
    std::atomic<bool> returned{false};
    std::thread waiter([&] {
        // Starts nonzero, so the 0 below must come from the call: the wait succeeds and reports no
        // event.
        DWORD seen = 123;
        EXPECT_TRUE(WaitCommEvent(port, &seen, nullptr));
        EXPECT_EQ(seen, 0u);
        returned = true;
    });
    EXPECT_TRUE(waitForPortWaiters(1));
    // The waiter is blocked at this point, so its return can only follow from the mask call below.
    EXPECT_FALSE(returned);
    // The mask is the same as before: setting it is enough to end the wait, without any change in
    // its value.
    SetCommMask(port, EV_RXCHAR | EV_ERR);
    waiter.join();

    // A read abort ends a pending read (one that ran out of time would
    // succeed with nothing).
    setTimeouts(MAXDWORD, 30, 20000);
    std::thread reader([&] {
        char byte;
        DWORD got = 0;
        // The last error belongs to the thread, so it is cleared and read on the thread that makes
        // the call.
        SetLastError(0);
        EXPECT_FALSE(ReadFile(port, &byte, 1, &got, nullptr));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_OPERATION_ABORTED));
    });
    // The abort affects a read that is pending, so it must not be sent before the reader is
    // waiting.
    EXPECT_TRUE(waitForPortWaiters(1));
    // Well before the 20 second limit, so the failure of the read comes from the abort and not
    // from its time running out.
    PurgeComm(port, PURGE_RXABORT);
    reader.join();
}

// Cancelling lasts: unlike a mask change or a read abort, it ends the pending wait with an error
// and also makes later waits and reads on this handle fail.
TEST_F(CommPortTest, CancelledWaitsEndNowAndLater)
{
    openPort();
    ASSERT_TRUE(SetCommMask(port, EV_RXCHAR | EV_ERR));
    std::thread waiter([&] {
        DWORD events = 0;
        SetLastError(0);
        EXPECT_FALSE(WaitCommEvent(port, &events, nullptr));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_OPERATION_ABORTED));
    });
    EXPECT_TRUE(waitForPortWaiters(1));
    ASSERT_TRUE(CancelCommWaits(port));
    waiter.join();

    // Later calls fail at once, even with bytes waiting.
    far.send("abc");
    DWORD events = 0;
    EXPECT_FALSE(WaitCommEvent(port, &events, nullptr));
    char byte;
    DWORD got = 0;
    EXPECT_FALSE(ReadFile(port, &byte, 1, &got, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_OPERATION_ABORTED));
}

// A device that goes away ends the pending event wait with an error of its own, distinct from a
// cancelled wait, and later reads fail with the same code.
TEST_F(CommPortTest, AHangUpIsReported)
{
    openPort();
    ASSERT_TRUE(SetCommMask(port, EV_RXCHAR | EV_ERR));
    setTimeouts(MAXDWORD, 30, 2000);
    std::thread waiter([&] {
        DWORD events = 0;
        SetLastError(0);
        EXPECT_FALSE(WaitCommEvent(port, &events, nullptr));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DEVICE_NOT_CONNECTED));
    });
    EXPECT_TRUE(waitForPortWaiters(1));
    // Done only once the waiter is blocked, so the hang-up has to wake a pending wait.
    far.hangUp();
    waiter.join();
    char byte;
    DWORD got = 0;
    // Cleared on this thread, as the waiter's error was recorded on its own.
    SetLastError(0);
    EXPECT_FALSE(ReadFile(port, &byte, 1, &got, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DEVICE_NOT_CONNECTED));
}

// No port is opened here: an invalid and a null handle must be refused without one.
TEST_F(CommPortTest, CommCallsRefuseOtherHandles)
{
    DCB dcb{};
    SetLastError(0);
    EXPECT_FALSE(GetCommState(INVALID_HANDLE_VALUE, &dcb));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(PurgeComm(nullptr, PURGE_RXCLEAR));
}

} // namespace
