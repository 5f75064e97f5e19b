// The zlib stream decoder (RFC 1950 framing around RFC 1951 DEFLATE) of the
// PNG reader.
//
// Every decoded byte goes to the reader in order; the reader may stop the
// decoding. Neither the header check bits nor the Adler-32 trailer are
// verified. Damaged data stops the decoding where it is found, after the
// bytes decoded before it were handed on; nothing is ever read from outside
// the input or from window bytes that were never written.
#pragma once

#include <cstddef>
#include <cstdint>

class PngReader;

// 1 when the final block ended; 0 when the stream is refused, damaged or
// truncated, or when the reader stopped the decoding.
int inflate_zlib(PngReader& reader, const std::uint8_t* data, std::size_t length);
