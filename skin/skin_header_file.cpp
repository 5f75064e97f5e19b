/*
 * Reads the first 540 bytes of a skin path into a buffer of its own; header_ points there only
 * when all arrive and pass the checks, and stays null otherwise.
 */
#include "skin/skin_header_file.h"

#include "skin/skin_header.h"
#include "skin/skin_source.h"

#include <algorithm>

SkinHeaderFile::SkinHeaderFile(const String& skin_path)
{
    const ByteBuffer bytes = read_skin_source_prefix(skin_path, skin_format::header_size);
    if (bytes.length() < skin_format::header_size)
        return;
    std::copy(bytes.data(), bytes.data() + skin_format::header_size, buffer_.begin());
    if (is_valid_skin_header(buffer_.data(), skin_format::header_size))
        header_ = buffer_.data();
}
