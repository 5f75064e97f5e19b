// Bytes as text in base 2^k over any alphabet, and a character translation.
//
// The alphabet's length s gives k = floor(log2(s)); only its first 2^k
// characters are used. The bytes are read as one bit string, most
// significant bit of each byte first, k bits a character; a last group of
// fewer than k bits is padded with zero bits on the right. No pad
// characters are written.
#pragma once

#include "runtime/byte_buffer.h"
#include "runtime/text_types.h"

// ceil(8n / k) characters. An alphabet of fewer than two characters is a
// programming error and ends the program through the fatal routine.
NarrowString to_base_n(const ByteBuffer& bytes, const NarrowString& alphabet);

// The inverse: floor(length x k / 8) bytes, leftover bits dropped. False for
// a character that is not among the alphabet's first 2^k characters (its
// bits cannot be part of any text that to_base_n writes); `out` then holds
// partial data.
bool from_base_n(ByteBuffer& out, const NarrowString& text, const NarrowString& alphabet);

// A copy of `text` in which, for each i below the shorter set's length in
// turn, every from[i] becomes to[i] (so later pairs see earlier results).
NarrowString translate_chars(const NarrowString& text, const NarrowString& from, const NarrowString& to);
