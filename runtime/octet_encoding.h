// Strings and text over octet streams.
//
// A wide string is a length prefix followed by its UTF-16 units, each as a
// little-endian integer of 2 octets (Stream::read_integer and
// Stream::write_integer give the integers). The prefix holds L, the
// string's length in bytes: one octet L when L <= 245, else the octet
// 245 + k followed by L in k octets, k the fewest that hold it.
#pragma once

#include "runtime/stream.h"
#include "runtime/text_types.h"

// Reads until the stream stops delivering: a prefix longer than what is
// left gives the units that were there, with the error in the list.
String read_string(OctetStreamIn& in);
void write_string(OctetStreamOut& out, const String& text);

// The rest of the stream, at most limit bytes, as text: UTF-16LE when it
// starts with the byte-order mark FF FE and has an even length, else 8-bit
// text in the ANSI code page. Converted to the result's type; a short read
// gives an empty text.
String read_text(OctetStreamIn& in, int limit);
NarrowString read_narrow_text(OctetStreamIn& in, int limit);
