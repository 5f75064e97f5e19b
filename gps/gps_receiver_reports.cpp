// The receiver's text reports.
#include "gps/gps_receiver.h"
#include "gps/hemisphere_text.h"

#include <cstdint>

namespace {

// Multiplies before dividing, as whole-number division the other way round would give 0 for every
// share below the whole: 3 of 8 is 300 / 8 = 37, rounded down. An empty whole gives 0.
std::uint64_t Percent(std::uint64_t part, std::uint64_t whole) { return whole != 0 ? part * 100 / whole : 0; }

} // namespace

CString CGpsReceiver::GetAltitudeText() const
{
    CString text;
    text.Format(u"%5.1f", m_altitude);
    return text;
}

// Not const, since the text is also kept in m_latitudeText, the field Process() fills with
// question marks while the condition is 0 or 1. The call formats m_latitude whatever the condition
// is.
CString CGpsReceiver::GetLatitudeText()
{
    m_latitudeText = FormatHemisphereAngle(m_latitude, u"N ", u"S ", true, u"%i %2.4f'");
    return m_latitudeText;
}

CString CGpsReceiver::GetLongitudeText()
{
    m_longitudeText = FormatHemisphereAngle(m_longitude, u"E ", u"W ", false, u"%i %3.4f'");
    return m_longitudeText;
}

// The common tail of GetStatistics() and GetStatusReport(); it appends to the caller's text and
// keeps what is there.
void CGpsReceiver::AppendBufferAndSignalLines(CString& text) const
{
    const CGpsReceiverStatistics& s = m_statistics;
    text += u"Max symbols in buffer: ";
    text.AppendFormat(u"%llu (%llu%%)\r\n", s.largestFill, Percent(s.largestFill, CReceiverLineBuffer::kCapacity));
    text += u"Empty buffer accesses: ";
    // The state is the whole flag word as one decimal number.
    text.AppendFormat(u"%llu\r\nState: %i\r\n", s.emptyTakes, m_flags);
    if (m_flags & kPositionNow) {
        text += u"Signal Level OK, ";
        // The accuracy is the mean of the estimates ProcessGsa() adds once per run of GSAs, cut to
        // whole metres: a PDOP of 2.0 adds 2.0 * 2.9 + 2.4 = 8.2, and a mean of 8.2 prints as 8.
        text.AppendFormat(u"fix %i satelites\r\nAccuracy %i M; HDOP %2.1f; VDOP %2.1f\r\n", m_usedSatellites,
                          static_cast<int>(m_accuracy.GetMean()), m_hdop, m_vdop);
    } else {
        text += u"Signal is weak, ";
        text.AppendFormat(u"fix %i satelites\r\n", m_usedSatellites);
    }
}

CString CGpsReceiver::GetStatistics() const
{
    const CGpsReceiverStatistics& s = m_statistics;
    const std::uint64_t symbols = s.acceptedChars + s.skippedChars;
    CString text = u"GPS Rec. statistics:\r\nTotal symbols: ";
    text.AppendFormat(u"%llu\r\n", symbols);
    text += u"Accepted symbols: ";
    // The added 1 keeps the share below 100 even when nothing was skipped: 99 accepted of 99 gives
    // 9900 / 100 = 99.
    text.AppendFormat(u"%llu (%llu%%)\r\n", s.acceptedChars, Percent(s.acceptedChars, symbols + 1));
    text += u"Ignored symbols: ";
    text.AppendFormat(u"%llu (%llu%%)\r\n", s.skippedChars, Percent(s.skippedChars, symbols + 1));
    text += u"Total sentences: ";
    text.AppendFormat(u"%llu\r\n", s.linesTaken);
    text += u"Valid sentences: ";
    text.AppendFormat(u"%llu (%llu%%)\r\n", s.linesValid, Percent(s.linesValid, s.linesTaken + 1));
    text += u"RMC sentences: ";
    text.AppendFormat(u"%llu\r\n", s.rmcSentences);
    text += u"Total refreshes: ";
    text.AppendFormat(u"%llu\r\n", s.processingTicks);
    text += u"Average symbols in buffer: ";
    text.AppendFormat(u"%llu\r\n", s.averageCharsPerTick);
    AppendBufferAndSignalLines(text);
    return text;
}

CString CGpsReceiver::GetStatusReport() const
{
    const CGpsReceiverStatistics& s = m_statistics;
    CString text = u"GPS Rec. statistics:\r\nTotal symbols: ";
    text.AppendFormat(u"%llu\r\n", s.acceptedChars + s.skippedChars);
    text += u"Satelites fixed GSA (GGA): ";
    // The first count comes from the GSA run, or from the GGA while no recent GSA decides the fix;
    // the second is the GGA's own.
    text.AppendFormat(u"%i (%i)\r\n", m_usedSatellites, m_satellites);
    text += u"Speed / Course: ";
    // ProcessRmc() has turned knots into metres per second, so 10 knots prints as 5.1.
    text.AppendFormat(u"%3.1f / %3.1f\r\n", m_speed, m_course);
    text += u"PDOP/HDOP/VDOP: ";
    text.AppendFormat(u"%2.1f / %2.1f / %2.1f\r\n", m_pdop, m_hdop, m_vdop);
    text += u"Points Total (Valid): ";
    text.AppendFormat(u"%i (%i%%)\r\n", 1, 1);
    text += u"Fix: ";
    if (m_flags & kFix3D)
        text += u"3d\r\n";
    else if (m_flags & kFix2D)
        text += u"2d\r\n";
    else
        text += u"No\r\n";
    text += u"Total refreshes: ";
    text.AppendFormat(u"%llu\r\n", s.processingTicks);
    // Indexed by GetCondition(), which returns 0 to 3, so the order must follow its grades: 0
    // without data or an open port, 1 without a fix or position, 2 for a poor fix, 3 for a good
    // one.
    static const char16_t* const kConditions[] = {u"BLINKING RED\r\n", u"RED\r\n", u"YELLOW\r\n", u"GREEN\r\n"};
    text += u"Condition: ";
    text += kConditions[GetCondition()];
    AppendBufferAndSignalLines(text);
    return text;
}
