// The receiver's life: construction, settings, starting, closing, timers.
#include "gps/gps_receiver.h"

#include "gps/gps_end_message.h"
#include "gps/gps_window_outputs.h"
#include "gps/serial_port_link.h"

#include "platform/user/messages.h"
#include "platform/user/timers.h"

namespace {

// Points at the receiver built last; the timer procedures are handed no object and reach it
// through here.
CGpsReceiver* g_instance = nullptr;
bool g_monitorRunning = false;

} // namespace

CGpsMonitorOutput::~CGpsMonitorOutput() = default;
CGpsScanProgress::~CGpsScanProgress() = default;

CGpsReceiver::CGpsReceiver(bool startNow) : CGpsReceiver(std::make_unique<CSerialPortOpener>(), startNow) {}

CGpsReceiver::CGpsReceiver(std::unique_ptr<CGpsPortOpener> opener, bool startNow) : m_opener(std::move(opener))
{
    // Set before Start, because the timer procedures find the receiver through it.
    g_instance = this;
    if (startNow)
        Start(1);
}

CGpsReceiver::~CGpsReceiver()
{
    if (m_flags & kPortOpen)
        Close();
    // A port opened without a timer (a failed start) still has its reader.
    if (m_link) {
        m_link->Close();
        m_link.reset();
    }
    // A receiver built later may have taken the place; its entry must survive the end of this one.
    if (g_instance == this)
        g_instance = nullptr;
    PostMessageW(HWND_BROADCAST, GetEndMessageId(), 0, 0);
}

CGpsReceiver* CGpsReceiver::GetInstance() { return g_instance; }

void CGpsReceiver::Configure(int port, int baudRate, BOOL enabled)
{
    m_port = port;
    // Puts data bits, stop bits and parity back to their defaults too. An open port keeps its old
    // settings until the next Open.
    m_serial = CGpsSerialParams{};
    m_serial.baudRate = baudRate;
    m_enabled = enabled;
}

void CGpsReceiver::SetSerialParams(int baudRate, int dataBits, int stopBits, int parity)
{
    m_serial.baudRate = baudRate;
    m_serial.dataBits = dataBits;
    m_serial.stopBits = stopBits;
    m_serial.parity = parity;
}

void CGpsReceiver::GetSerialParams(int& baudRate, int& dataBits, int& stopBits, int& parity) const
{
    baudRate = m_serial.baudRate;
    dataBits = m_serial.dataBits;
    stopBits = m_serial.stopBits;
    parity = m_serial.parity;
}

void CGpsReceiver::SetPeriod(int milliseconds)
{
    // Shorter periods are ignored. A running timer keeps its period, since only StartTimer passes
    // m_period on.
    if (milliseconds >= 100)
        m_period = milliseconds;
}

CString CGpsReceiver::GetPeriodText() const
{
    CString text;
    text.Format(u"%i", m_period);
    return text;
}

bool CGpsReceiver::StartTimer(UINT_PTR id, void (*procedure)(HWND, UINT, UINT_PTR, DWORD))
{
    // For a timer without a window the system picks the id, so the returned one is kept for
    // KillTimer.
    m_timerId = SetTimer(nullptr, id, static_cast<UINT>(m_period), procedure);
    return m_timerId != 0;
}

bool CGpsReceiver::Start(int port)
{
    // Comes first because Close clears the flags and the started mark that are set below. If Open
    // then fails, the receiver stays closed.
    Close();
    if (!Open(port))
        return false;
    StartTimer(kProcessTimerId, OnProcessTimer);
    m_flags |= kPortOpen;
    m_lastValidLineTime = CTime::GetCurrentTime();
    // A receiver just opened has had no time to send its GSAs: they decide
    // the fix until they have been missing for the whole fix time-out.
    m_lastGsaTime = m_lastValidLineTime;
    ResetWarmStart();
    m_gsaRun = GsaRun{};
    m_madeUpEpoch = MadeUpEpoch{};
    m_gsvTalker[0] = 0;
    m_started = 1;
    return true;
}

bool CGpsReceiver::StartMonitor(int port, CGpsMonitorOutput& monitor)
{
    Close();
    if (!Open(port))
        return false;
    // Set after Close, which clears it. m_started stays 0 here, so IsStarted is false while
    // monitoring.
    m_monitor = &monitor;
    StartTimer(kMonitorTimerId, OnMonitorTimer);
    m_flags |= kPortOpen;
    return true;
}

bool CGpsReceiver::StartMonitor(int port, HWND editControl)
{
    auto monitor = std::make_unique<CEditMonitorOutput>(editControl);
    if (!StartMonitor(port, *monitor))
        return false;
    // The call above ran Close, which cleared m_monitor's pointer to the previous output, so that
    // output can be destroyed here. The move keeps the new object's address.
    m_editMonitor = std::move(monitor);
    return true;
}

bool CGpsReceiver::Open(int port)
{
    // The port is remembered even when opening fails, so a later -1 tries it again.
    if (port != -1)
        m_port = port;
    if (m_link) {
        m_link->Close();
        m_link.reset();
    }
    m_link = m_opener->Open(m_port, m_serial, m_buffer);
    if (!m_link)
        return false;
    m_endStatus = kReaderRunning;
    return true;
}

void CGpsReceiver::Close()
{
    // The flag must be tested before it is cleared below, or the timer would go on firing.
    if (m_flags & kPortOpen)
        KillTimer(nullptr, m_timerId);
    m_flags = 0;
    if (m_link) {
        // Wake the reader, join it, then close the port.
        m_link->Close();
        m_link.reset();
    }
    m_endStatus = kReaderClosed;
    m_started = 0;
    m_scanning = 0;
    m_monitor = nullptr;
}

LONG CGpsReceiver::GetReaderStatus() const { return m_link ? m_link->GetReaderStatus() : m_endStatus; }

void CGpsReceiver::ClearStatistics() { m_statistics = CGpsReceiverStatistics{}; }

void CGpsReceiver::DrainLines()
{
    while (!TakeLine().IsEmpty()) {
    }
}

void OnProcessTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (CGpsReceiver* receiver = CGpsReceiver::GetInstance()) {
        // Process runs first so that the two calls after it work on this tick's state.
        receiver->Process();
        receiver->RememberPosition();
        receiver->WarmStartTick();
    }
}

void OnMonitorTimer(HWND, UINT, UINT_PTR, DWORD)
{
    // A tick that arrives while an earlier one is still showing lines is dropped.
    if (g_monitorRunning)
        return;
    g_monitorRunning = true;
    if (CGpsReceiver* receiver = CGpsReceiver::GetInstance())
        receiver->ShowMonitorLines();
    g_monitorRunning = false;
}

void PumpMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // The quit request belongs to the loop outside: put it back.
        if (message.message == WM_QUIT) {
            // Reposting keeps the exit code. Returning at once matters, as another PeekMessageW
            // would fetch the same request again without end.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}
