/*
 * Splits a sentence line into fields without copying it, and converts single fields to numbers
 * through a small terminated buffer. The scanner and its fields point into the caller's line,
 * which must outlive them. An empty field converts to 0 with success, so a reader that must tell
 * "empty" from "zero" asks the field itself.
 */
#include "gps/nmea_field_scanner.h"

#include "platform/base/wide_string.h"

#include <algorithm>
#include <string>

CNmeaField CNmeaField::From(std::size_t offset) const
{
    // An offset past the end gives an empty view at the end; without this test the subtraction
    // below would wrap round.
    if (offset >= length)
        return {text + length, 0};
    return {text + offset, length - offset};
}

CNmeaField CNmeaField::Part(std::size_t offset, std::size_t count) const
{
    CNmeaField part = From(offset);
    part.length = std::min(part.length, count);
    return part;
}

CNmeaFieldScanner::CNmeaFieldScanner(const WCHAR* line)
    : m_pos(line), m_end(line + std::char_traits<WCHAR>::length(line))
{}

bool CNmeaFieldScanner::HasIdentifier(const WCHAR* line, const char* identifier)
{
    // Walk unit by unit so that a short line ends the comparison at its
    // terminating zero.
    for (int i = 0; i < 6; ++i) {
        if (line[i] == 0)
            return false;
        // The first three units need only be present; "$" and the talker are not compared.
        if (i >= 3 && line[i] != static_cast<WCHAR>(identifier[i - 3]))
            return false;
    }
    return true;
}

bool CNmeaFieldScanner::Next(CNmeaField& field)
{
    if (m_finished)
        return false;
    const WCHAR* stop = m_pos;
    while (stop != m_end && *stop != u',' && *stop != u'*')
        ++stop;
    // Two commas in a row give an empty field, not the end of the line.
    field = {m_pos, static_cast<std::size_t>(stop - m_pos)};
    // A separate flag is needed because a line ending in "," leaves m_pos at m_end with one empty
    // field still to hand out.
    if (stop == m_end || *stop == u'*')
        m_finished = true;
    else
        m_pos = stop + 1;
    return true;
}

namespace {

// The field as a terminated text for the C runtime's number parsers.
bool CopyNumberField(const CNmeaField& field, WCHAR (&buffer)[kNmeaMaxNumberLength + 1])
{
    if (field.length > kNmeaMaxNumberLength)
        return false;
    std::copy_n(field.text, field.length, buffer);
    buffer[field.length] = 0;
    return true;
}

} // namespace

bool NmeaFieldToDouble(const CNmeaField& field, double& value)
{
    WCHAR buffer[kNmeaMaxNumberLength + 1];
    if (!CopyNumberField(field, buffer))
        return false;
    value = wcstod(buffer, nullptr);
    return true;
}

bool NmeaFieldToInt(const CNmeaField& field, int& value)
{
    WCHAR buffer[kNmeaMaxNumberLength + 1];
    if (!CopyNumberField(field, buffer))
        return false;
    value = wcstol(buffer, nullptr, 10);
    return true;
}
