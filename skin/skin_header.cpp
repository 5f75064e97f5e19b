/*
 * Tests the header of a skin file and reads its fields. The accessors check nothing themselves, so
 * is_valid_skin_header has to pass first; it guarantees the NUL that ends both texts.
 */
#include "skin/skin_header.h"

#include "skin/forms_layer.h"
#include "skin/skin_format.h"
#include "skin/skin_text.h"

using namespace skin_format;

bool is_valid_header_text(const std::uint8_t* field)
{
    int i = 0;
    while (i < header_text_units && u16(field, 2 * i) != 0)
        ++i;
    if (i == header_text_units)
        return false;
    for (; i < header_text_units; ++i) {
        if (u16(field, 2 * i) != 0)
            return false;
    }
    return true;
}

bool is_valid_skin_header(const std::uint8_t* bytes, int size)
{
    // Comes before any read: the devices field ends at 476 + 64 = 540, the exact size of the
    // header.
    if (bytes == nullptr || size < header_size)
        return false;
    if (!is_valid_header_text(bytes + skin_name_at) || !is_valid_header_text(bytes + devices_at))
        return false;
    for (int i = 0; i < 4; ++i) {
        if (u16(bytes, magic_at + 2 * i) != magic[i])
            return false;
    }
    return true;
}

String header_skin_name(const std::uint8_t* header) { return SkinText(header + skin_name_at).to_string(); }

String header_devices(const std::uint8_t* header) { return SkinText(header + devices_at).to_string(); }

Point header_resolution(const std::uint8_t* header, int i)
{
    // Entry 31 starts at 92 + 31 * 12 = 464; the caller keeps i in range.
    const std::size_t at = resolutions_at + static_cast<std::size_t>(i) * resolution_size;
    return {i32(header, at), i32(header, at + 4)};
}

bool good_for_device(const String& devices)
{
    if (devices.empty())
        return true;
    // One letter anywhere is enough: PS serves both devices, while a lower-case p serves neither.
    const char16_t wanted = FormsLayer::current().is_smartphone() ? u'S' : u'P';
    return devices.find(wanted) != String::npos;
}
