// The fields of one NMEA sentence line, taken one at a time.
//
// A line is "$", a talker and a sentence identifier, then fields separated
// by ",", then "*" and a two-digit checksum. The scanner hands out each
// field as a view into the line: "," ends a field, "*" ends the last one,
// and nothing is ever read past the end of the text, so a truncated line
// simply runs out of fields.
#pragma once

#include "platform/base/types.h"

#include <cstddef>

// A field: `length` units from `text`, without its separator.
struct CNmeaField {
    const WCHAR* text = nullptr;
    std::size_t length = 0;

    bool IsEmpty() const { return length == 0; }
    // The first unit, or 0 for an empty field.
    WCHAR First() const { return length != 0 ? text[0] : WCHAR(0); }
    // The units from `offset` on, and `count` units from `offset` (both cut
    // at the end of the field).
    CNmeaField From(std::size_t offset) const;
    CNmeaField Part(std::size_t offset, std::size_t count) const;
};

class CNmeaFieldScanner {
public:
    // Scans the line up to its terminating zero.
    explicit CNmeaFieldScanner(const WCHAR* line);

    // The three identifier units after "$" and the two talker units
    // ("RMC" in "$GPRMC,..."); false when the line is shorter.
    static bool HasIdentifier(const WCHAR* line, const char* identifier);

    // Takes the next field. The first call gives the address field
    // ("$GPRMC"). False when no field is left: the text ended, or the last
    // field ended at "*".
    bool Next(CNmeaField& field);

private:
    const WCHAR* m_pos;
    const WCHAR* m_end;
    bool m_finished = false;
};

// A number field holds at most this many units; a longer one is damaged.
inline constexpr std::size_t kNmeaMaxNumberLength = 19;

// The decimal value of the field's leading number (0 when it has none, or
// when the field is empty). False when the field is longer than
// kNmeaMaxNumberLength. Never depends on the host locale.
bool NmeaFieldToDouble(const CNmeaField& field, double& value);
// The same for a whole number; values beyond 32 bits are clamped.
bool NmeaFieldToInt(const CNmeaField& field, int& value);
