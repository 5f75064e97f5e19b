/*
 * Collects the messages of a GSV group in the back half and shows them to readers by exchanging
 * the two halves. Parse checks that each message continues the group, appends its satellites, and
 * publishes the group at its last message. Damage or a gap drops the back half only, so readers
 * keep the previous group. The counts of messages and satellites in view are not held back: they
 * follow the line being parsed.
 */
#include "gps/nmea_gsv.h"

#include "gps/nmea_field_scanner.h"

#include <utility>

namespace {

// True when the line has at least units + 1 units; it stops at the terminating zero, so a short
// line is not read past its end.
bool IsLongerThan(LPCTSTR line, int units)
{
    for (int i = 0; i <= units; ++i) {
        if (line[i] == 0)
            return false;
    }
    return true;
}

} // namespace

CNmeaGSV::CNmeaGSV() = default;
CNmeaGSV::~CNmeaGSV() = default;

// Returns false in every case so that Parse can drop the group and report failure in one
// statement.
bool CNmeaGSV::DropGroup()
{
    ClearBack();
    m_groupOpen = false;
    return false;
}

// Message 1 opens a group; any other message must follow the one before it
// within the same group.
bool CNmeaGSV::TakeMessageNumbers(int numberOfMessages, int messageNumber)
{
    const bool valid = numberOfMessages >= 1 && messageNumber >= 1 && messageNumber <= numberOfMessages;
    // Must be worked out before the members below are overwritten. If message 3 of 3 follows
    // message 1, 3 - 1 = 2 differs from 1 and the group is refused.
    const bool continues =
        valid && m_groupOpen && numberOfMessages == m_numberOfMessages && messageNumber - 1 == m_messageNumber;
    m_numberOfMessages = numberOfMessages;
    m_messageNumber = messageNumber;
    if (!valid)
        return false;
    // A first message is accepted even while a group is open; the unfinished one is discarded.
    if (messageNumber == 1) {
        ClearBack();
        m_groupOpen = true;
        return true;
    }
    return continues;
}

bool CNmeaGSV::Parse(LPCTSTR line)
{
    // A line refused here leaves the open group alone, so other sentences may come between its
    // messages.
    if (!CNmeaFieldScanner::HasIdentifier(line, "GSV") || !IsLongerThan(line, 11))
        return false;
    CNmeaFieldScanner scanner(line);
    CNmeaField field;
    scanner.Next(field); // "$xxGSV"

    int numberOfMessages = 0;
    int messageNumber = 0;
    CNmeaField messagesField;
    CNmeaField numberField;
    if (!scanner.Next(messagesField) || messagesField.IsEmpty() || !NmeaFieldToInt(messagesField, numberOfMessages) ||
        !scanner.Next(numberField) || !NmeaFieldToInt(numberField, messageNumber))
        return DropGroup();
    if (!TakeMessageNumbers(numberOfMessages, messageNumber))
        return DropGroup();

    if (!scanner.Next(field) || !NmeaFieldToInt(field, m_satellitesInView) || m_satellitesInView < 0)
        return DropGroup();
    // Swapping in an empty half makes the front count 0, so the old satellites vanish from view.
    if (m_satellitesInView == 0) {
        ClearBack();
        Swap();
        m_groupOpen = false;
        return true;
    }

    // Satellites after the twelfth of a group have no room and are left out.
    while (m_backCount < kHalfEntries && m_backCount < m_satellitesInView) {
        CNmeaField prn;
        CNmeaField elevation;
        CNmeaField azimuth;
        CNmeaField snr;
        // Running out of fields here is the normal end of a message that carries fewer satellites,
        // not damage.
        if (!scanner.Next(prn) || !scanner.Next(elevation) || !scanner.Next(azimuth))
            break;
        // The last entry may end without its (empty) SNR field.
        const bool more = scanner.Next(snr);
        Satellite entry;
        // When the SNR field is missing, snr is still an empty field and reads as 0.
        if (!NmeaFieldToInt(prn, entry.prn) || !NmeaFieldToInt(elevation, entry.elevation) ||
            !NmeaFieldToInt(azimuth, entry.azimuth) || !NmeaFieldToInt(snr, entry.snr))
            return DropGroup();
        entry.valid = 1;
        m_entries[m_backBase + m_backCount] = entry;
        ++m_backCount;
        if (!more)
            break;
    }

    if (m_messageNumber == m_numberOfMessages) {
        // Swap must come first because it takes over the back count, which ClearBack sets to 0.
        // ClearBack then empties the former front half for the next group.
        Swap();
        ClearBack();
        m_groupOpen = false;
    }
    return true;
}

const CNmeaGSV::Satellite* CNmeaGSV::GetSatellite(int i) const
{
    if (i < 0 || i >= m_frontCount)
        return nullptr;
    // The pointer leads into m_entries, so its entry may be cleared or refilled by later messages
    // once the halves have changed places.
    const Satellite& entry = m_entries[m_frontBase + i];
    return entry.valid ? &entry : nullptr;
}

void CNmeaGSV::ClearBack()
{
    for (int i = 0; i < kHalfEntries; ++i)
        m_entries[m_backBase + i].valid = 0;
    m_backCount = 0;
}

void CNmeaGSV::Swap()
{
    // Only the base indices 0 and 12 change places; no entry is copied.
    std::swap(m_frontBase, m_backBase);
    m_frontCount = m_backCount;
}
