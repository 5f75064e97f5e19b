// The scan of the COM ports for a receiver.
#include "gps/gps_receiver.h"

#include "gps/gps_window_outputs.h"

#include "platform/kernel/clock.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr std::array<int, 8> kScanOrder = {5, 2, 6, 8, 4, 7, 1, 3};
constexpr int kTries = 2;
constexpr int kSignalRounds = 10;

// The scan keeps its thread busy for seconds, so messages are pumped after each new text to let
// the window show it.
void Show(CGpsScanProgress* progress, const CString& text)
{
    if (progress) {
        progress->ShowText(text);
        PumpMessages();
    }
}

} // namespace

bool CGpsReceiver::Scan(HWND progressWindow, int ports, int preferredPort)
{
    if (!progressWindow)
        return ScanPorts(nullptr, ports, preferredPort);
    CWindowScanProgress progress(progressWindow);
    return ScanPorts(&progress, ports, preferredPort);
}

bool CGpsReceiver::Scan(CGpsScanProgress& progress, int ports, int preferredPort)
{
    return ScanPorts(&progress, ports, preferredPort);
}

// Only the first `ports` entries of the order are tried, and a preferred port among them changes
// places with the first. With 4 ports and port 6 preferred, 5, 2, 6, 8 becomes 6, 2, 5, 8; port 4
// is not among those four, so preferring it changes nothing.
bool CGpsReceiver::ScanPorts(CGpsScanProgress* progress, int ports, int preferredPort)
{
    std::array<int, 8> order = kScanOrder;
    const int count = std::clamp(ports, 0, static_cast<int>(order.size()));
    if (preferredPort != 0) {
        auto preferred = std::find(order.begin(), order.begin() + count, preferredPort);
        if (preferred != order.begin() + count)
            std::iter_swap(order.begin(), preferred);
    }

    CString text = u"Scan for GPS...\r\n";
    m_scanning = 1;
    for (int i = 0; i < count; ++i) {
        const int port = order[static_cast<std::size_t>(i)];
        m_port = port;
        if (progress) {
            text += u"Port";
            CString number;
            number.Format(u" %i: ", port);
            text += number;
            Show(progress, text);
        }
        // Both attempts start again from this text, so the second result replaces the first
        // instead of following it.
        const CString saved = text;
        for (int attempt = 0; attempt < kTries; ++attempt) {
            if (attempt > 0)
                Sleep(300);
            text = saved;
            if (!Start(port)) {
                text += u"Not found";
                text += u"\r\n";
                Show(progress, text);
                continue;
            }
            // Starting closes first, and closing ends the scan's mark: put
            // it back, so nothing meant for normal running (the warm start)
            // happens during the scan.
            m_scanning = 1;
            Show(progress, text + u"Wait for signal");
            // Process() closes the port once the last valid line is more than 6 seconds old. A
            // time left from earlier would end the attempt in its first round; from now, the ten
            // half-second waits take about 5 seconds.
            m_lastValidLineTime = CTime::GetCurrentTime();
            // A rise of this counter is the signal: one line with a correct checksum is enough,
            // whatever its type, and no fix is needed.
            const std::uint64_t validBefore = m_statistics.linesValid;
            bool signal = false;
            for (int round = 0; round < kSignalRounds && !signal; ++round) {
                Sleep(500);
                PumpMessages();
                Process();
                signal = m_statistics.linesValid > validBefore;
            }
            if (signal) {
                text += u"GPS found!\r\n";
                Show(progress, text);
                // The port found is left closed, with its number in m_port; the caller has to
                // start it.
                Close();
                m_port = port;
                m_scanning = 0;
                return true;
            }
            text += u"No signal";
            text += u"\r\n";
            Show(progress, text);
            Close();
            Sleep(200);
        }
    }
    // Also reached at once when `ports` is 0 or less, since the count is then 0.
    Close();
    m_scanning = 0;
    return false;
}
