// Base64 with the URL-safe alphabet ('-' and '_' for 62 and 63, '=' as the
// pad). The decoder also takes the standard alphabet's '+' and '/'.
#pragma once

#include "runtime/byte_buffer.h"
#include "runtime/text_types.h"

// 4 x ceil(n / 3) characters; a last group of two bytes ends in one '=', of
// one byte in two.
NarrowString base64_encode(const ByteBuffer& bytes);

// The bytes of `text`, or false for a text that is not Base64: a length that
// is not a multiple of 4, a character outside both alphabets, a pad anywhere
// but at the end of the last group. On false `out` may hold partial data.
bool base64_decode(ByteBuffer& out, const NarrowString& text);

// The number of bytes that `n` characters decode to: 0 for none, -1 when n
// is not a multiple of 4, else 3n/4 less one for each of the last two
// characters that is '='.
int base64_decoded_size(const char* text, int n);
