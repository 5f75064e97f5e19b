// The 540-byte header of a skin file: its checks, the texts and design
// resolutions it holds, and the device test of its devices text.
#pragma once

#include "runtime/point.h"
#include "runtime/text_types.h"

#include <cstdint>

// A 32-unit text field holds a NUL, and nothing but zero units after it.
bool is_valid_header_text(const std::uint8_t* field);

// At least a header's bytes, both text fields valid, and the magic.
bool is_valid_skin_header(const std::uint8_t* bytes, int size);

// Views of a header that passed is_valid_skin_header.
String header_skin_name(const std::uint8_t* header);
String header_devices(const std::uint8_t* header);
// Design resolution i (0..31) as (width, height).
Point header_resolution(const std::uint8_t* header, int i);

// Whether a skin (or a form variant) with this devices text serves this
// device: an empty text serves every device; otherwise it must hold "P"
// on Pocket PC, "S" on a Smartphone build.
bool good_for_device(const String& devices);
