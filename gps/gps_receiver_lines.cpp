// Taking complete lines out of the reader's buffer, the checksum test and
// the raw-line monitor.
#include "gps/gps_receiver.h"

#include "gps/nmea_checksum.h"

#include <algorithm>
#include <cstdint>

namespace {

bool IsLineEnd(WCHAR unit) { return unit == u'\r' || unit == u'\n'; }

} // namespace

CString CGpsReceiver::TakeLine()
{
    // Too little for a sentence: not worth holding the buffer up.
    if (m_buffer.PeekCount() <= 5)
        return CString();

    m_buffer.Hold(CReceiverLineBuffer::kUiThread);
    const int n = m_buffer.GetCount();
    if (n == 0) {
        m_buffer.Release();
        ++m_statistics.emptyTakes;
        return CString();
    }
    m_statistics.largestFill = std::max(m_statistics.largestFill, static_cast<std::uint64_t>(n));

    const WCHAR* units = m_buffer.GetUnits();
    int lineEnd = 0;
    while (lineEnd < n && !IsLineEnd(units[lineEnd]))
        ++lineEnd;
    int nextDollar = lineEnd;
    while (nextDollar < n && units[nextDollar] != u'$')
        ++nextDollar;
    const bool dollarFound = nextDollar < n;
    const int skipped = dollarFound ? nextDollar - lineEnd + 1 : n - lineEnd;

    m_statistics.acceptedChars += static_cast<std::uint64_t>(lineEnd);
    m_statistics.skippedChars += static_cast<std::uint64_t>(skipped);
    m_statistics.averageCharsPerTick =
        (m_statistics.acceptedChars + m_statistics.skippedChars) / (m_statistics.processingTicks + 1);

    if (lineEnd == n) {
        // A line still arriving; past the longest line it is noise.
        if (n > kLineCapacity)
            m_buffer.Clear();
        m_buffer.Release();
        return CString();
    }

    CString line;
    if (lineEnd > 0 && lineEnd <= kLineCapacity)
        line = CString(units, lineEnd);
    // The next sentence starts at its '$', even when that '$' is the last
    // unit received so far.
    if (dollarFound)
        m_buffer.KeepFrom(nextDollar);
    else
        m_buffer.Clear();
    m_buffer.Release();

    ++m_statistics.linesTaken;
    if (ValidateChecksum(line, lineEnd)) {
        ++m_statistics.linesValid;
        return line;
    }
    return CString(u"Error");
}

bool CGpsReceiver::ValidateChecksum(LPCTSTR line, int length)
{
    // A line longer than the line store was not kept: it cannot pass.
    if (length > kLineCapacity || !NmeaChecksumMatches(line, length))
        return false;
    m_flags |= kData;
    m_lastValidLineTime = CTime::GetCurrentTime();
    return true;
}

void CGpsReceiver::ShowMonitorLines()
{
    for (CString line = TakeLine(); !line.IsEmpty(); line = TakeLine()) {
        const int dollar = line.Find(u'$');
        if (dollar >= 0 && m_monitor) {
            int end = line.Find(u'\r', dollar);
            if (end < 0)
                end = line.GetLength();
            m_monitor->AppendText(line.Mid(dollar, end - dollar) + u"\r\n");
        }
        if (m_monitor)
            m_monitor->ScrollLineDown();
    }
}
