// Skin files for the tests: compiled in-process from text descriptions,
// written into a test's device root, and the golden skin the build made.
#pragma once

#include "tools/skin_compiler/skin_description_parser.h"
#include "tools/skin_compiler/skin_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using SkinBytes = std::vector<std::uint8_t>;

// The skin file of a description; an empty vector (and a failed test) when
// it does not compile.
inline SkinBytes compile_skin(std::string_view description)
{
    auto parsed = parse_skin_description(description);
    if (const auto* error = std::get_if<SkinDescriptionError>(&parsed)) {
        ADD_FAILURE() << "line " << error->line << ": " << error->message;
        return {};
    }
    auto written = write_skin_file(std::get<SkinDescription>(parsed));
    if (const auto* error = std::get_if<std::string>(&written)) {
        ADD_FAILURE() << *error;
        return {};
    }
    return std::get<SkinBytes>(written);
}

inline std::string as_string(const SkinBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

inline SkinBytes golden_skin_bytes()
{
    std::ifstream in(PELMORA_BINARY_DIR "/skin/tests/golden.skin", std::ios::binary);
    return SkinBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void put_le(SkinBytes& bytes, std::size_t at, std::uint32_t value, int octets)
{
    for (int i = 0; i < octets; ++i, value >>= 8)
        bytes[at + i] = static_cast<std::uint8_t>(value & 0xFF);
}

inline std::uint32_t get_le(const SkinBytes& bytes, std::size_t at, int octets)
{
    std::uint32_t value = 0;
    for (int i = octets; i-- > 0;)
        value = (value << 8) | bytes.at(at + i);
    return value;
}

// The UTF-16LE text at an offset, up to its NUL.
inline std::u16string text_at(const SkinBytes& bytes, std::size_t at)
{
    std::u16string text;
    for (char16_t unit; (unit = static_cast<char16_t>(get_le(bytes, at, 2))) != 0; at += 2)
        text.push_back(unit);
    return text;
}
