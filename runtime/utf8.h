// UTF-8 to and from the library's UTF-16 text.
//
// Characters beyond the 16-bit range travel as surrogate pairs in UTF-16
// and as one four-octet sequence in UTF-8. What encodes no character (a
// lone surrogate, a value beyond U+10FFFF) becomes U+FFFD.
#pragma once

#include "runtime/byte_buffer.h"
#include "runtime/text_types.h"

#include <cstdint>

void to_utf8(ByteBuffer& out, const String& text);

// Decodes sequence after sequence; stops at the first octet that starts no
// well-formed sequence (or a sequence cut by the end of the bytes), keeping
// what was decoded before it.
String from_utf8(const std::uint8_t* bytes, int count);

// The general sequence coding of values up to 2^31 - 1, with the six
// lengths of the original UTF-8 design.
// Octets needed for a value: 1 below 2^7, 2 below 2^11, 3 below 2^16, 4
// below 2^21, 5 below 2^26, 6 below 2^31, 0 from 2^31 up.
int utf8_sequence_length(std::uint32_t value);
// Writes the sequence's octets and returns their count (0 writes nothing).
int encode_utf8_sequence(std::uint32_t value, std::uint8_t* out);
// The length of the sequence read into value, or -1 for no sequence (an
// empty input, a continuation or 0xFE/0xFF lead octet, too few octets, a
// bad continuation octet). Overlong forms are read as the value they spell.
int decode_utf8_sequence(std::uint32_t& value, const std::uint8_t* bytes, int count);
