// Finds a skin's bytes: the first entry of a stored ZIP archive whose
// extension is "skin" (in any case), or else the path itself as a plain
// file.
#pragma once

#include "runtime/byte_buffer.h"
#include "runtime/text_types.h"

enum class SkinSourceResult {
    read,       // the bytes are in the buffer (none for a file that did not open)
    short_read, // the source gave fewer bytes than its size; the buffer is empty
    too_large,  // larger than skin_format::max_file_size; nothing was read
};

// The whole skin. Logs a short read and a refused size.
SkinSourceResult read_skin_source(const String& path, ByteBuffer& buffer);
// At most the first `count` bytes of the skin, fewer when it is shorter.
ByteBuffer read_skin_source_prefix(const String& path, int count);
