// Reads the text description of a skin (see README.md beside this file).
#pragma once

#include "tools/skin_compiler/skin_description.h"

#include <string>
#include <string_view>
#include <variant>

struct SkinDescriptionError {
    int line;
    std::string message;
};

// The description of UTF-8 text, or the first error met.
std::variant<SkinDescription, SkinDescriptionError> parse_skin_description(std::string_view text);
