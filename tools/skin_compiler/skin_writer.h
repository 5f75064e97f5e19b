// Lays a skin description out as the binary skin file.
#pragma once

#include "tools/skin_compiler/skin_description.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// The file's bytes, or why the description cannot be written (a name given
// twice in one tree or table, more pictures than a node can index, texts
// beyond the reach of 16-bit offsets).
std::variant<std::vector<std::uint8_t>, std::string> write_skin_file(const SkinDescription& skin);
