/*
 * Opens a COM port, sets it up, and lets a thread of its own move received bytes into the line
 * buffer. Open gives the port to a SerialPortLink at once, so a later failure closes it through
 * the link's destructor. Thread and link share a ReaderShared that lives inside the link, which is
 * why Close must join the thread before the link goes away. The stop request goes to the thread,
 * and its end status comes back, by interlocked operations.
 */
#include "gps/serial_port_link.h"

#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/comm/comm.h"
#include "platform/kernel/files.h"
#include "platform/kernel/threads.h"

CGpsPortLink::~CGpsPortLink() = default;
CGpsPortOpener::~CGpsPortOpener() = default;

void ReportCommError(LPCTSTR text)
{
    WCHAR message[200];
    _snwprintf(message, 200, u"Communications Error %d \n%s", static_cast<int>(GetLastError()), text);
}

namespace {

// What the reader thread and the UI thread share for one open port.
struct ReaderShared {
    // The port and the buffer are set before the thread starts and stay put until it has ended, so
    // only the two LONGs need interlocked access.
    HANDLE port = INVALID_HANDLE_VALUE;
    CReceiverLineBuffer* buffer = nullptr;
    LONG volatile stopRequest = 0;
    LONG volatile endStatus = kReaderRunning;
};

// Adding zero reads the value atomically and leaves it as it was.
LONG Load(const LONG volatile& value) { return InterlockedExchangeAdd(const_cast<LONG volatile*>(&value), 0); }

LONG EndStatusAfterFailure(ReaderShared& shared)
{
    // A cancelled wait fails just like a broken port; the stop request, set before the cancelling,
    // tells the two apart.
    return Load(shared.stopRequest) ? kReaderStopped : kReaderReadFailed;
}

DWORD ReaderThread(LPVOID parameter)
{
    ReaderShared& shared = *static_cast<ReaderShared*>(parameter);
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL);
    SetCommMask(shared.port, EV_RXCHAR | EV_ERR);
    PurgeComm(shared.port, PURGE_RXCLEAR | PURGE_TXCLEAR);
    shared.buffer->Hold(CReceiverLineBuffer::kReaderThread);
    shared.buffer->Clear();
    shared.buffer->Release();

    LONG status = kReaderStopped;
    while (!Load(shared.stopRequest)) {
        DWORD events = 0;
        SetCommMask(shared.port, EV_RXCHAR | EV_ERR);
        // A wait that fails (a hang-up, the cancelled waits of a close)
        // ends the thread like a failed read; retrying it would spin.
        if (!WaitCommEvent(shared.port, &events, nullptr)) {
            status = EndStatusAfterFailure(shared);
            break;
        }
        // An error wins over received bytes reported by the same wait: what the driver has queued
        // is dropped and the loop waits again.
        if (events & EV_ERR) {
            DWORD errors = 0;
            COMSTAT queues{};
            ClearCommError(shared.port, &errors, &queues);
            PurgeComm(shared.port, PURGE_RXCLEAR | PURGE_TXCLEAR);
            continue;
        }
        bool failed = false;
        while (!Load(shared.stopRequest)) {
            BYTE byte = 0;
            DWORD got = 0;
            if (!ReadFile(shared.port, &byte, 1, &got, nullptr)) {
                failed = true;
                break;
            }
            // A read that succeeds with no byte has timed out, so control goes back to waiting for
            // an event.
            if (got == 0)
                break;
            shared.buffer->Hold(CReceiverLineBuffer::kReaderThread);
            const bool overflowed = shared.buffer->AppendByte(byte);
            shared.buffer->Release();
            if (overflowed)
                ReportCommError(u"Buffer overflow!");
        }
        if (failed) {
            status = EndStatusAfterFailure(shared);
            break;
        }
    }
    // Stored last, so whoever sees an end status knows the thread has finished with the port and
    // the buffer.
    InterlockedExchange(&shared.endStatus, status);
    return 0;
}

class SerialPortLink final : public CGpsPortLink {
public:
    SerialPortLink(HANDLE port, CReceiverLineBuffer& buffer)
    {
        m_shared.port = port;
        m_shared.buffer = &buffer;
    }
    ~SerialPortLink() override { Close(); }

    bool StartReader()
    {
        m_thread = CreateThread(nullptr, 0, ReaderThread, &m_shared, 0, nullptr);
        // CreateThread fails with null while the member starts as INVALID_HANDLE_VALUE, so here
        // and in Close both values mean that there is no thread.
        return m_thread != nullptr && m_thread != INVALID_HANDLE_VALUE;
    }

    void Close() override
    {
        // Each handle is made invalid once closed, so the destructor's Close after an explicit one
        // does nothing.
        if (m_thread != nullptr && m_thread != INVALID_HANDLE_VALUE) {
            InterlockedExchange(&m_shared.stopRequest, 1);
            CancelCommWaits(m_shared.port);
            WaitForSingleObject(m_thread, INFINITE);
            CloseHandle(m_thread);
            m_thread = INVALID_HANDLE_VALUE;
        }
        if (m_shared.port != INVALID_HANDLE_VALUE) {
            PurgeComm(m_shared.port, PURGE_RXCLEAR | PURGE_TXCLEAR);
            CloseHandle(m_shared.port);
            m_shared.port = INVALID_HANDLE_VALUE;
        }
    }

    bool Send(const char* bytes, int length) override
    {
        if (m_shared.port == INVALID_HANDLE_VALUE || length < 0)
            return false;
        PurgeComm(m_shared.port, PURGE_RXCLEAR | PURGE_TXCLEAR);
        DWORD written = 0;
        // A write that times out can succeed with fewer bytes, so the count is compared as well.
        return WriteFile(m_shared.port, bytes, static_cast<DWORD>(length), &written, nullptr) &&
               written == static_cast<DWORD>(length);
    }

    LONG GetReaderStatus() const override { return Load(m_shared.endStatus); }

private:
    ReaderShared m_shared;
    HANDLE m_thread = INVALID_HANDLE_VALUE;
};

} // namespace

std::unique_ptr<CGpsPortLink> CSerialPortOpener::Open(int port, const CGpsSerialParams& params,
                                                      CReceiverLineBuffer& buffer)
{
    WCHAR name[16];
    _snwprintf(name, 16, u"COM%i:", port);
    HANDLE handle = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        ReportCommError(u"Invalid Comms Port Opening.");
        return nullptr;
    }
    auto link = std::make_unique<SerialPortLink>(handle, buffer);
    SetupComm(handle, 1000, 1000);

    // In milliseconds: a one-byte read may last 30 * 1 + 2000 = 2030, and a write of 50 bytes 10 *
    // 50 + 1000 = 1500.
    COMMTIMEOUTS timeouts{MAXDWORD, 30, 2000, 10, 1000};
    if (!SetCommTimeouts(handle, &timeouts)) {
        ReportCommError(u"Setting comm. timeouts.");
        return nullptr;
    }
    DCB dcb{};
    dcb.DCBlength = sizeof(DCB);
    if (!GetCommState(handle, &dcb)) {
        ReportCommError(u"Getting Comms. State.");
        return nullptr;
    }
    dcb.BaudRate = static_cast<DWORD>(params.baudRate);
    // No flow control of either kind; DTR and RTS held low.
    dcb.Flags &= 0xFFFFCCC3u;
    dcb.ByteSize = static_cast<BYTE>(params.dataBits);
    dcb.Parity = params.parity == 1 ? ODDPARITY : params.parity == 2 ? EVENPARITY : NOPARITY;
    dcb.StopBits = params.stopBits == 1 ? ONESTOPBIT : TWOSTOPBITS;
    if (!SetCommState(handle, &dcb)) {
        ReportCommError(u"Setting Comms. State.");
        WCHAR settings[64];
        _snwprintf(settings, 64, u"%d,%d,%d,%d", params.baudRate, params.dataBits, params.parity, params.stopBits);
        ReportCommError(settings);
        return nullptr;
    }
    if (!link->StartReader()) {
        ReportCommError(u"Creating Thread.");
        return nullptr;
    }
    return link;
}
