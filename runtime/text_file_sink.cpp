/*
 * Writes UTF-16 units to a file in a fixed octet order, whatever the order of the machine. The
 * constructor opens the file and puts the mark in front of all text; write then appends units, and
 * flush passes straight to the file.
 */
#include "runtime/text_file_sink.h"

#include <bit>
#include <vector>

TextFileSink::TextFileSink(const String& path) : file_(path, File::create)
{
    static constexpr std::uint8_t byte_order_mark[] = {0xFF, 0xFE};
    file_.write(byte_order_mark, 2);
}

void TextFileSink::write(const char16_t* first, const char16_t* last)
{
    const auto units = static_cast<std::size_t>(last - first);
    if (units == 0)
        return;
    if constexpr (std::endian::native == std::endian::little) {
        file_.write(reinterpret_cast<const std::uint8_t*>(first), static_cast<int>(2 * units));
    } else {
        // Splits each unit by value: 0x20AC is stored as AC 20.
        std::vector<std::uint8_t> bytes(2 * units);
        for (std::size_t i = 0; i < units; ++i) {
            bytes[2 * i] = static_cast<std::uint8_t>(first[i]);
            bytes[2 * i + 1] = static_cast<std::uint8_t>(first[i] >> 8);
        }
        file_.write(bytes.data(), static_cast<int>(bytes.size()));
    }
}

void TextFileSink::flush() { file_.flush(); }
