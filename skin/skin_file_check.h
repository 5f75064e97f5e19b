// The check of a whole skin file, made once when it is loaded, so that no
// lookup afterwards can read outside the file or walk without end.
//
// Beyond the header it checks:
// - the string area: as many terminated texts as the picture and font
//   counts say, inside the file;
// - the forms, kinds and controls trees: every record inside the file,
//   reached once only (no cycles, no record in two places; one controls
//   tree may serve several forms), names terminated and strictly ascending
//   in order, forms with all their child entries;
// - node tables and child-entry arrays: inside the file, a whole number of
//   nodes, not overlapping one another (records may share one table);
//   node names terminated and ascending, string values terminated, picture
//   and font indices inside their lists.
// Names of records and nodes are at most max_skin_name_units long, which
// keeps the check linear in the file's size.
#pragma once

#include "runtime/text_types.h"

#include <cstdint>

inline constexpr int max_skin_name_units = 256;

// Empty when the file is sound; otherwise what is wrong with it. The
// header must have passed is_valid_skin_header.
String find_skin_file_fault(const std::uint8_t* bytes, int size);
