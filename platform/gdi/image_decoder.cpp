/*
 * Turns a picture delivered in pieces by a callback into a bitmap. The pieces are gathered into
 * one vector, the signature is checked, and the BMP reader makes the bitmap from the whole. The
 * result is stored in the caller's variable only after its size has been checked, so a failure
 * past the argument checks leaves null there.
 */
#include "platform/gdi/image_decoder.h"

#include "platform/gdi/bmp_reader.h"
#include "platform/gdi/gdi_objects.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A BMP of the largest size allowed takes 4 bytes a pixel at most, plus its
// headers and colour table; more data than that is not a BMP to decode.
std::size_t data_limit(const DECOMPRESSIMAGEINFO& info)
{
    // Widened before multiplying, so two large int limits do not overflow an int. Limits of 100 x
    // 50 allow 5000 * 4 + 2048 = 22048 bytes.
    const std::size_t pixels = std::size_t(info.max_width) * std::size_t(info.max_height);
    return std::min<std::size_t>(pixels * 4 + 2048, std::size_t(1) << 30);
}

bool read_all(const DECOMPRESSIMAGEINFO& info, std::vector<std::uint8_t>& data)
{
    const std::size_t limit = data_limit(info);
    for (;;) {
        const DWORD got = info.get_data(reinterpret_cast<LPSTR>(info.buffer), info.buffer_size, info.callback_param);
        if (got == 0) {
            return true;
        }
        // A count above the buffer size would make the insert below read past the buffer. The
        // total is checked before appending, so data never grows beyond the limit.
        if (got > info.buffer_size || data.size() + got > limit) {
            return false;
        }
        data.insert(data.end(), info.buffer, info.buffer + got);
    }
}

bool is_bmp(const std::vector<std::uint8_t>& data) { return data.size() >= 2 && data[0] == 'B' && data[1] == 'M'; }

} // namespace

HRESULT DecompressImageIndirect(DECOMPRESSIMAGEINFO* info)
{
    if (info == nullptr || info->size < sizeof(DECOMPRESSIMAGEINFO) || info->bitmap_out == nullptr ||
        info->get_data == nullptr || info->buffer == nullptr || info->buffer_size == 0 || info->scale != 100 ||
        info->max_width <= 0 || info->max_height <= 0) {
        return E_FAIL;
    }
    *info->bitmap_out = nullptr;
    std::vector<std::uint8_t> data;
    if (!read_all(*info, data) || !is_bmp(data)) {
        return E_FAIL;
    }
    HBITMAP bitmap = platform::gdi::create_bitmap_from_bmp(data.data(), data.size());
    if (bitmap == nullptr) {
        return E_FAIL;
    }
    BITMAP shape{};
    GetObjectW(bitmap, sizeof shape, &shape);
    // The size is known only after decoding, so a bitmap that is too large already exists here and
    // has to be deleted.
    if (shape.bmWidth > info->max_width || shape.bmHeight > info->max_height) {
        DeleteObject(bitmap);
        return E_FAIL;
    }
    *info->bitmap_out = bitmap;
    if (info->progress != nullptr) {
        info->progress(nullptr, TRUE, info->callback_param);
    }
    return S_OK;
}
