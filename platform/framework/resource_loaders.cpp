// Loading bitmaps, icons, menus and strings from the resource table.
#include "platform/framework/resource_loaders.h"

#include "platform/kernel/module_file_name.h"

#include <algorithm>
#include <cstring>
#include <map>

#include <png.h>

#include "platform/framework/resources.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/bmp_reader.h"
#include "platform/gdi/gdi.h"
#include "platform/user/icon.h"
#include "platform/user/menu.h"

namespace platform::framework {

namespace {

// The id of a name made with MAKEINTRESOURCE; 0 for a real name (the
// program names its resources by number only).
UINT resource_id(LPCWSTR name)
{
    // IS_INTRESOURCE holds when nothing above the low 16 bits of the pointer is set, so the number
    // 101 passes and a pointer to characters gives 0. Callers treat 0 as not found.
    if (name == nullptr || !IS_INTRESOURCE(name))
        return 0;
    return static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
}

// The PNG's pixels as BGRA rows; false when the bytes are no PNG image or
// it is larger than a bitmap may be.
bool decode_png(const void* data, std::size_t size, int& width, int& height, std::vector<std::uint8_t>& pixels)
{
    // The simplified libpng API wants the struct zeroed and its version set before the first call.
    // Reading the header fills in width and height, so the size limit is tested before the pixel
    // buffer is allocated.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
        return false;
    // Asking for BGRA makes libpng convert every colour type to four bytes a pixel, so the callers
    // can rely on alpha being byte 3.
    image.format = PNG_FORMAT_BGRA;
    if (image.width > 16384 || image.height > 16384) {
        png_image_free(&image);
        return false;
    }
    pixels.assign(PNG_IMAGE_SIZE(image), 0);
    // A row stride of 0 means tightly packed rows of width * 4 bytes, which is how both callers
    // index the buffer. A successful finish also releases the image's memory, so only the failure
    // paths free it here.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

HBITMAP bitmap_from_png(const void* data, std::size_t size)
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    if (!decode_png(data, size, width, height, pixels))
        return nullptr;
    gdi::Bitmap* bitmap = gdi::Bitmap::create_colour(width, height);
    if (bitmap == nullptr)
        return nullptr;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* source = pixels.data() + static_cast<std::size_t>(y) * width * 4;
        gdi::Pixel* row = bitmap->row32(y);
        for (int x = 0; x < width; ++x) {
            // Transparent pixels become black, as the program's sprites
            // expect of their background.
            const std::uint8_t alpha = source[4 * x + 3];
            // Each colour is scaled by alpha with integer division: 200 at alpha 128 gives 25600 /
            // 255 = 100. Alpha 255 leaves it unchanged and 0 gives black. Blue lands in the low
            // byte, and the top byte stays 0.
            const auto channel = [&](int i) { return static_cast<gdi::Pixel>(source[4 * x + i] * alpha / 255); };
            row[x] = channel(0) | (channel(1) << 8) | (channel(2) << 16);
        }
    }
    return gdi::GdiObject::publish(bitmap);
}

// The length is tested first, so input shorter than the signature is not read past its end.
bool is_png(const void* data, std::size_t size)
{
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return size >= 8 && std::memcmp(data, signature, 8) == 0;
}

// The result points into the table's own map, so it is only good while that table lives. Id 0
// fails even if the map were to hold such an entry.
const std::vector<std::uint8_t>* find_image(const std::map<UINT, std::vector<std::uint8_t>>& images, LPCWSTR name)
{
    const UINT id = resource_id(name);
    auto found = images.find(id);
    if (id == 0 || found == images.end()) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return &found->second;
}

// A mask for an icon: transparent (1) where the PNG's alpha is below half;
// null when the picture is opaque.
HBITMAP icon_mask_from_png(const void* data, std::size_t size)
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    if (!decode_png(data, size, width, height, pixels))
        return nullptr;
    gdi::Bitmap* mask = gdi::Bitmap::create_monochrome(width, height);
    if (mask == nullptr)
        return nullptr;
    bool anyTransparent = false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The alpha byte of pixel (1, 2) in a picture 4 wide is at (2 * 4 + 1) * 4 + 3 = 39.
            // Alpha 127 counts as transparent, 128 as opaque.
            const bool transparent = pixels[(static_cast<std::size_t>(y) * width + x) * 4 + 3] < 128;
            mask->write_bit(x, y, transparent);
            anyTransparent = anyTransparent || transparent;
        }
    gdi::GdiObject::publish(mask);
    // A fully opaque picture needs no mask. By now the mask is published, so it is dropped through
    // DeleteObject.
    if (!anyTransparent) {
        DeleteObject(mask);
        return nullptr;
    }
    return mask;
}

// Adds the template's items in order and calls itself for popups. A popup is filled before it is
// attached, and its handle takes the place of the id argument, so a popup's item.id is not passed
// on.
void append_items(HMENU menu, const std::vector<MenuTemplateItem>& items)
{
    for (const MenuTemplateItem& item : items) {
        switch (item.kind) {
        case MenuTemplateItem::Kind::Separator: AppendMenuW(menu, MF_SEPARATOR, 0, nullptr); break;
        case MenuTemplateItem::Kind::Command:
            AppendMenuW(menu, MF_STRING | item.flags, item.id, item.text.c_str());
            break;
        case MenuTemplateItem::Kind::Popup: {
            HMENU popup = CreatePopupMenu();
            append_items(popup, item.items);
            AppendMenuW(menu, MF_POPUP | item.flags, reinterpret_cast<UINT_PTR>(popup), item.text.c_str());
            break;
        }
        }
    }
}

} // namespace

// The format is chosen by the leading bytes, not by a file name: whatever lacks the PNG signature
// goes to the BMP reader.
HBITMAP bitmap_from_image_file(const void* data, std::size_t size)
{
    if (data == nullptr)
        return nullptr;
    if (is_png(data, size))
        return bitmap_from_png(data, size);
    return gdi::create_bitmap_from_bmp(data, size);
}

} // namespace platform::framework

HINSTANCE AfxGetResourceHandle() { return GetModuleHandleW(nullptr); }
HINSTANCE AfxGetInstanceHandle() { return GetModuleHandleW(nullptr); }

// The instance is ignored, since there is one resource table. The image is decoded again on every
// call, unlike an icon, which LoadIconW keeps.
HBITMAP LoadBitmapW(HINSTANCE, LPCWSTR name)
{
    using namespace platform::framework;
    const std::vector<std::uint8_t>* image = find_image(resources().bitmaps, name);
    if (image == nullptr)
        return nullptr;
    return bitmap_from_image_file(image->data(), image->size());
}

HICON LoadIconW(HINSTANCE, LPCWSTR name)
{
    using namespace platform::framework;
    const std::vector<std::uint8_t>* image = find_image(resources().icons, name);
    if (image == nullptr)
        return nullptr;
    // Icons from resources are shared: every load of one id gives the same
    // icon, which lives as long as the program, so callers never free it.
    static auto* loaded = new std::map<const std::vector<std::uint8_t>*, HICON>;
    // The key is the address of the entry's bytes in the table, so two ids that name the same file
    // still get separate icons. A first load inserts a null handle, which the next test replaces.
    HICON& icon = (*loaded)[image];
    if (platform::user::icon_from_handle(icon) == nullptr) {
        HBITMAP colour = bitmap_from_image_file(image->data(), image->size());
        // Only a PNG can supply a mask from its alpha. For a BMP or an opaque PNG the icon is
        // created with a null mask.
        HBITMAP mask =
            is_png(image->data(), image->size()) ? icon_mask_from_png(image->data(), image->size()) : nullptr;
        icon = platform::user::create_icon(colour, mask);
    }
    return icon;
}

// Builds a new menu on every call from the parsed template, so changes to one loaded menu do not
// reach the next.
HMENU LoadMenuW(HINSTANCE, LPCWSTR name)
{
    using namespace platform::framework;
    const UINT id = resource_id(name);
    const auto& menus = resources().menus;
    auto found = menus.find(id);
    if (id == 0 || found == menus.end()) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    HMENU menu = CreateMenu();
    append_items(menu, found->second.items);
    return menu;
}

int LoadStringW(HINSTANCE, UINT id, LPWSTR buffer, int bufferSize)
{
    using namespace platform::framework;
    const auto& strings = resources().strings;
    auto found = strings.find(id);
    if (found == strings.end() || buffer == nullptr) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        if (buffer != nullptr && bufferSize > 0)
            buffer[0] = 0;
        return 0;
    }
    const std::u16string& text = found->second;
    // In this mode the buffer argument is really the address of a pointer. Nothing is copied, and
    // the pointer stays good only as long as the table that owns the string.
    if (bufferSize == 0) {
        *reinterpret_cast<LPCWSTR*>(buffer) = text.c_str();
        return static_cast<int>(text.size());
    }
    // One place is kept for the terminator: a text of 10 characters in a buffer of 5 copies 4,
    // writes the 0 at index 4 and returns 4. A buffer of 1 gets just the terminator.
    const int copied = std::min(static_cast<int>(text.size()), bufferSize - 1);
    std::copy_n(text.data(), copied, buffer);
    buffer[copied] = 0;
    return copied;
}
