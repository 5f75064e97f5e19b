/*
 * Walks a PNG's chunks and feeds its inflated image data to the decoding stage. read_file loads
 * the whole file and passes it to read_memory, where a ChunkCursor hands out one chunk after
 * another. Header, palette, gamma and transparency go into the reader's fields, and image data
 * chunks are joined in one buffer. Only after the last chunk do begin, the inflation and end run,
 * so a subclass finds the fields already filled.
 */
#include "skin/png_reader.h"

#include "skin/inflate.h"

#include "platform/kernel/crt_stdio.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::uint8_t signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

// Packs the four letters as a big-endian number, the form in which read_chunk returns a type.
std::uint32_t chunk_type(const char (&name)[5]) { return read_u32_be(reinterpret_cast<const std::uint8_t*>(name)); }

std::uint32_t read_u16_be(const std::uint8_t* bytes) { return std::uint32_t(bytes[0]) << 8 | bytes[1]; }

// A file image, read chunk by chunk.
class ChunkCursor {
public:
    ChunkCursor(const std::uint8_t* data, std::size_t size) : next_(data), end_(data + size) {}

    bool read_signature()
    {
        if (left() < sizeof signature || std::memcmp(next_, signature, sizeof signature) != 0) {
            return false;
        }
        next_ += sizeof signature;
        return true;
    }

    // Length, type and data of the next chunk, its CRC skipped; false when
    // the chunk runs past the end of the file.
    bool read_chunk(std::uint32_t& length, std::uint32_t& type, const std::uint8_t*& data)
    {
        if (left() < 8) {
            return false;
        }
        length = read_u32_be(next_);
        type = read_u32_be(next_ + 4);
        next_ += 8;
        // Comparing with what is left, rather than advancing first, keeps a huge length from
        // carrying next_ past end_.
        if (length > left()) {
            return false;
        }
        data = next_;
        next_ += length;
        // A file cut inside the CRC still yields this chunk: with 2 bytes left, only 2 are
        // skipped.
        next_ += std::min<std::size_t>(4, left());
        return true;
    }

private:
    std::size_t left() const { return std::size_t(end_ - next_); }

    const std::uint8_t* next_;
    const std::uint8_t* end_;
};

} // namespace

std::uint32_t read_u32_be(const std::uint8_t* bytes)
{
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
}

// Reads 13 bytes unchecked; the caller tests the length.
void PngHeader::read(const std::uint8_t* data)
{
    width = read_u32_be(data);
    height = read_u32_be(data + 4);
    bit_depth = data[8];
    colour_type = data[9];
    compression_method = data[10];
    filter_method = data[11];
    interlace_method = data[12];
}

bool PngPalette::assign(std::uint32_t length, const std::uint8_t* data)
{
    // A refused length leaves the old palette in place: 9 bytes make 3 entries, 10 are refused.
    if (length % 3 != 0) {
        return false;
    }
    count = int(length / 3);
    entries.assign(data, data + length);
    return true;
}

std::array<std::uint8_t, 256> PngReader::all_opaque()
{
    std::array<std::uint8_t, 256> alphas;
    alphas.fill(255);
    return alphas;
}

int PngReader::put_byte(std::uint8_t) { return 1; }

int PngReader::put_bytes(const std::uint8_t* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const int result = put_byte(bytes[i]);
        // The stopping result goes back to the caller unchanged.
        if (result != 1) {
            return result;
        }
    }
    return 1;
}

void PngReader::reset_keys()
{
    keys_.fill(no_key);
    gamma_ = 100000;
    palette_alpha_ = all_opaque();
}

// Depends on the header's colour type, so IHDR has to come before tRNS. A chunk too short for its
// keys leaves them unchanged.
void PngReader::read_transparency(std::uint32_t length, const std::uint8_t* data, int colour_type)
{
    switch (colour_type) {
    case 0:
        if (length >= 2) {
            keys_[0] = int(read_u16_be(data));
        }
        break;
    case 2:
        if (length >= 6) {
            for (int i = 0; i < 3; ++i) {
                keys_[std::size_t(i)] = int(read_u16_be(data + 2 * i));
            }
        }
        break;
    case 3:
        // Each palette entry takes its own alpha; entries beyond the chunk
        // stay opaque.
        palette_alpha_ = all_opaque();
        // Extra bytes are ignored: at most 256 alphas are taken.
        std::memcpy(palette_alpha_.data(), data, std::min<std::size_t>(length, palette_alpha_.size()));
        break;
    default: break;
    }
}

int PngReader::read_file(const char* path)
{
    std::FILE* file = fopen_device(path, "rb");
    if (file == nullptr) {
        return -1;
    }
    std::vector<std::uint8_t> image;
    std::uint8_t buffer[65536];
    std::size_t got;
    // A read error ends the loop just as the end of the file does, and the part that arrived is
    // decoded.
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        image.insert(image.end(), buffer, buffer + got);
    }
    std::fclose(file);
    return read_memory(image.data(), image.size());
}

int PngReader::read_memory(const std::uint8_t* data, std::size_t size)
{
    ChunkCursor cursor(data, size);
    if (!cursor.read_signature()) {
        return -1;
    }
    std::vector<std::uint8_t> image_data;
    std::uint32_t length;
    std::uint32_t type;
    const std::uint8_t* chunk;
    // A short chunk or a missing IEND ends the chunks; what came before is
    // still decoded.
    while (cursor.read_chunk(length, type, chunk)) {
        if (type == chunk_type("IHDR")) {
            if (length > 12) {
                header_.read(chunk);
            }
        } else if (type == chunk_type("PLTE")) {
            if (!palette_.assign(length, chunk)) {
                return -1;
            }
        } else if (type == chunk_type("gAMA")) {
            if (length >= 4) {
                gamma_ = int(read_u32_be(chunk));
            }
        } else if (type == chunk_type("tRNS")) {
            read_transparency(length, chunk, header_.colour_type);
        } else if (type == chunk_type("IDAT")) {
            // The chunks together form one zlib stream, which may be split at any byte, so they
            // are joined before inflating.
            image_data.insert(image_data.end(), chunk, chunk + length);
        } else if (type == chunk_type("IEND")) {
            break;
        }
    }
    // When begin refuses the image, nothing is inflated and end is skipped, yet the file still
    // counts as read.
    if (begin() == 1) {
        // A damaged stream leaves a partly decoded image; that is no
        // failure of the file as a whole.
        inflate_zlib(*this, image_data.data(), image_data.size());
        // Runs even after a broken stream, so a subclass can deal with a row left incomplete.
        end();
    }
    return 1;
}
