// The searches inside a checked skin file: records in a tree ordered by
// name, and nodes in a table sorted by name. Each name comparison adds one
// to the caller's counter.
#pragma once

#include "skin/skin_format.h"

#include "runtime/text_types.h"

#include <cstdint>

// The record of the name in the tree from `root` (an offset, 0 for an empty
// tree), or null.
const std::uint8_t* find_record_in_tree(const std::uint8_t* buffer, std::uint32_t root, WideText name, long& counter);

// The node of the name in the table [begin, end) of nodes of `node_size`
// bytes, or null.
const std::uint8_t* find_node(const std::uint8_t* buffer, std::uint32_t begin, std::uint32_t end, int node_size,
                              WideText name, long& counter);

// The table of a type in a record.
const std::uint8_t* find_integer_node(const std::uint8_t* buffer, const std::uint8_t* record, WideText name,
                                      long& counter); // serves FontNode tables too, of the same size
const std::uint8_t* find_point_node(const std::uint8_t* buffer, const std::uint8_t* record, WideText name,
                                    long& counter);
const std::uint8_t* find_string_node(const std::uint8_t* buffer, const std::uint8_t* record, WideText name,
                                     long& counter);
const std::uint8_t* find_picture_node(const std::uint8_t* buffer, const std::uint8_t* record, WideText name,
                                      long& counter);
const std::uint8_t* find_color_node(const std::uint8_t* buffer, const std::uint8_t* record, WideText name,
                                    long& counter);
const std::uint8_t* find_font_node(const std::uint8_t* buffer, const std::uint8_t* record, WideText name,
                                   long& counter);
