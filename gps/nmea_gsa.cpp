/*
 * Reads the GSA fields one after another straight into the members. A Parse that fails midway
 * therefore keeps what it had already read, and the satellite slots may mix two lines. The slot
 * queries work on whatever the last calls left, so they are to be used after a successful Parse.
 */
#include "gps/nmea_gsa.h"

#include "gps/nmea_field_scanner.h"

#include <initializer_list>

CNmeaGSA::CNmeaGSA() = default;
CNmeaGSA::~CNmeaGSA() = default;

bool CNmeaGSA::Parse(LPCTSTR line)
{
    // Cleared before the identifier test, so even a line of another sentence resets the fix type.
    m_fixType = 0;
    if (!CNmeaFieldScanner::HasIdentifier(line, "GSA"))
        return false;
    CNmeaFieldScanner scanner(line);
    CNmeaField field;
    scanner.Next(field); // "$xxGSA"

    if (!scanner.Next(field))
        return false;
    m_mode = field.First() == u'A' ? 1 : 0;

    if (!scanner.Next(field))
        return false;
    switch (field.First()) {
    case u'1': m_fixType = 0; break;
    case u'2': m_fixType = 2; break;
    case u'3': m_fixType = 3; break;
    default: return false;
    }

    // Empty slots read as 0, but all twelve fields must be present.
    for (int& prn : m_satellites) {
        if (!scanner.Next(field) || !NmeaFieldToInt(field, prn))
            return false;
    }
    // The order of the pointers is the order of the fields in the sentence.
    for (double* dop : {&m_pdop, &m_hdop, &m_vdop}) {
        if (!scanner.Next(field) || !NmeaFieldToDouble(field, *dop))
            return false;
    }
    return true;
}

int CNmeaGSA::CountUsedSatellites() const
{
    int used = 0;
    for (int prn : m_satellites) {
        if (prn != 0)
            ++used;
    }
    return used;
}

int CNmeaGSA::GetSatellite(int slot) const { return slot >= 0 && slot < kSatelliteSlots ? m_satellites[slot] : 0; }
