// The binary skin file: where its fields lie, and the little-endian reads
// of them.
//
// Every offset in the file counts bytes from the file's first byte. Texts
// are UTF-16LE and end with a NUL unit; names and string values of nodes
// and child entries are reached through 16-bit offsets, so they lie in the
// file's first 65,536 bytes. The reads here check nothing: the loader
// checks the whole file once (skin_file_check.h) before anything reads it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace skin_format {

// The header.
inline constexpr int header_size = 540;
inline constexpr int magic_at = 0;
inline constexpr int skin_name_at = 8;
inline constexpr int forms_root_at = 72;
inline constexpr int kinds_root_at = 76;
inline constexpr int picture_count_at = 80;
inline constexpr int font_count_at = 84;
inline constexpr int string_area_at = 88;
inline constexpr int resolutions_at = 92;
inline constexpr int resolution_count = 32;
inline constexpr int resolution_size = 12; // width, height, a reserved i32
inline constexpr int devices_at = 476;
inline constexpr int header_text_units = 32;
inline constexpr char16_t magic[4] = {0x0421, 0x043A, 0x0438, 0x043D};

// Records: forms, kinds and controls share the first 60 bytes; forms add
// their controls tree and child entries.
inline constexpr int record_left_at = 0;
inline constexpr int record_right_at = 4;
inline constexpr int record_name_at = 8;
inline constexpr int record_tables_at = 12; // six (begin, end) pairs
inline constexpr int record_size = 60;
inline constexpr int form_controls_root_at = 60;
inline constexpr int form_child_count_at = 64;
inline constexpr int form_children_at = 68;
inline constexpr int child_entry_size = 4; // u16 name, u16 kind text

// The node tables of a record, in the order of their (begin, end) pairs.
enum class NodeType { integer = 0, point = 1, string = 2, picture = 3, color = 4, font = 5 };
inline constexpr int node_type_count = 6;
inline constexpr int node_sizes[node_type_count] = {8, 6, 4, 20, 6, 8};
constexpr int node_size(NodeType type) { return node_sizes[static_cast<int>(type)]; }
constexpr int table_begin_at(NodeType type) { return record_tables_at + 8 * static_cast<int>(type); }

// Fields inside nodes, after the u16 name offset at 0.
inline constexpr int integer_value_at = 4;    // i32
inline constexpr int point_x_at = 2;          // i16, then y
inline constexpr int string_value_at = 2;     // u16 offset of the text
inline constexpr int picture_corners_at = 2;  // eight u16: Ax Ay Bx By Cx Cy Dx Dy
inline constexpr int picture_index_at = 18;   // u8
inline constexpr int picture_stretch_at = 19; // u8, non-zero stretches
inline constexpr int color_bytes_at = 2;      // red, green, blue, fourth byte
inline constexpr int font_index_at = 4;       // i32

// The largest skin file read: far above any real skin, low enough that a
// damaged size field cannot make the loader take the memory.
inline constexpr int max_file_size = 16 * 1024 * 1024;

inline std::uint16_t u16(const std::uint8_t* bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

inline std::uint32_t u32(const std::uint8_t* bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

inline std::int32_t i32(const std::uint8_t* bytes, std::size_t at) { return static_cast<std::int32_t>(u32(bytes, at)); }
inline std::int16_t i16(const std::uint8_t* bytes, std::size_t at) { return static_cast<std::int16_t>(u16(bytes, at)); }

} // namespace skin_format
