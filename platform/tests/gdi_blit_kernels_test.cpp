// The vector kernels of copies and masked drawing against a per-pixel
// reference: random rectangles at every bit and pixel offset, top-down and
// bottom-up destinations, colour and 1-bit sources, destinations and
// sources cut by the bitmaps' edges, and the destination's fourth bytes,
// which no blit may change.
#include "platform/gdi/gdi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

// A 32-bit DIB section in its own DC, its pixels reachable as memory.
class DibCanvas {
public:
    DibCanvas(int width, int height, bool topDown) : width_(width), height_(height), top_down_(topDown)
    {
        // Clearing the whole structure leaves the header fields that are not set below at zero,
        // which is valid for an uncompressed 32-bit section.
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // The sign of the height picks the row order: negative puts the top row first in memory,
        // positive puts it last. at() relies on the same flag, so the two must change together.
        info.bmiHeader.biHeight = topDown ? -height : height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        previous_ = SelectObject(dc_, bitmap_);
    }
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;
    ~DibCanvas()
    {
        // The bitmap has to leave the DC before it is deleted, so the DC's first bitmap goes back
        // in ahead of both deletions.
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }

    HDC dc() const { return dc_; }
    // Pixel (x, y) counted from the top.
    std::uint32_t& at(int x, int y) { return bits_[(top_down_ ? y : height_ - 1 - y) * width_ + x]; }

private:
    int width_;
    int height_;
    bool top_down_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    std::uint32_t* bits_ = nullptr;
};

// The function works on all 32 bits, fourth byte included; the test masks its result before
// comparing.
struct Operation {
    DWORD rop;
    std::uint32_t (*apply)(std::uint32_t source, std::uint32_t destination);
};
const Operation kOperations[] = {
    {SRCCOPY, [](std::uint32_t s, std::uint32_t) { return s; }},
    {SRCPAINT, [](std::uint32_t s, std::uint32_t d) { return s | d; }},
    {SRCAND, [](std::uint32_t s, std::uint32_t d) { return s & d; }},
    {SRCINVERT, [](std::uint32_t s, std::uint32_t d) { return s ^ d; }},
};

TEST(BlitKernels, AgreeWithThePerPixelRuleAtEveryOffset)
{
    constexpr int kSize = 70;
    // The fixed seed repeats the same rounds on every run, so a round number in a failure message
    // can be reached again.
    std::mt19937 random(45);
    for (int round = 0; round < 400; ++round) {
        // The remainders by 2 and 3 are independent, so rounds 0 to 3 already pair both row orders
        // with both kinds of source.
        const bool topDown = round % 2 == 0;
        const bool monochromeSource = round % 3 == 0;
        DibCanvas target(kSize, kSize, topDown);
        // The source has the opposite row order to the target, so a colour copy has to walk the
        // two memories in opposite directions.
        DibCanvas colourSource(kSize, kSize, !topDown);
        HDC mono = CreateCompatibleDC(nullptr);
        HBITMAP monoBitmap = CreateBitmap(kSize, kSize, 1, 1, nullptr);
        HGDIOBJ monoPrevious = SelectObject(mono, monoBitmap);
        std::vector<bool> bit(kSize * kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // The random value fills the fourth byte as well, so a blit that overwrites it
                // shows up in the comparison.
                target.at(x, y) = static_cast<std::uint32_t>(random());
                colourSource.at(x, y) = static_cast<std::uint32_t>(random());
                bit[y * kSize + x] = random() & 1;
                SetPixel(mono, x, y, bit[y * kSize + x] ? RGB(255, 255, 255) : RGB(0, 0, 0));
            }
        }
        // A 1-bit source's 0 becomes the text colour, its 1 the background.
        const COLORREF text = RGB(random() & 255, random() & 255, random() & 255);
        const COLORREF background = RGB(random() & 255, random() & 255, random() & 255);
        SetTextColor(target.dc(), text);
        SetBkColor(target.dc(), background);
        // A COLORREF keeps red in its low byte, a DIB pixel keeps blue there. RGB(1, 2, 3) is
        // 0x030201 and becomes 0x010203.
        auto pixel_of = [](COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); };

        // The blit overwrites its own operand, so the expected values are worked out from this
        // copy taken beforehand.
        std::vector<std::uint32_t> before(kSize * kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                before[y * kSize + x] = target.at(x, y);

        const Operation& op = kOperations[random() % std::size(kOperations)];
        // Rectangles that may run over either bitmap's edges.
        const int w = 1 + static_cast<int>(random() % 40);
        const int h = 1 + static_cast<int>(random() % 30);
        // The start runs from -5 to 74. From 70 on the rectangle misses the 70-pixel bitmap
        // entirely, and the call must still succeed and change nothing.
        const int x = static_cast<int>(random() % (kSize + 10)) - 5;
        const int y = static_cast<int>(random() % (kSize + 10)) - 5;
        const int sx = static_cast<int>(random() % (kSize + 10)) - 5;
        const int sy = static_cast<int>(random() % (kSize + 10)) - 5;
        ASSERT_TRUE(BitBlt(target.dc(), x, y, w, h, monochromeSource ? mono : colourSource.dc(), sx, sy, op.rop));

        for (int ty = 0; ty < kSize; ++ty) {
            for (int tx = 0; tx < kSize; ++tx) {
                const std::uint32_t old = before[ty * kSize + tx];
                std::uint32_t expected = old;
                // The blit's offset maps a target pixel back to its source: with x = -5 and sx =
                // 3, target column 0 reads source column 0 + 5 + 3 = 8.
                const int fx = tx - x + sx;
                const int fy = ty - y + sy;
                // A pixel changes only if it lies in the rectangle and its source pixel exists; in
                // all other cases the old value must survive.
                if (tx >= x && tx < x + w && ty >= y && ty < y + h && fx >= 0 && fx < kSize && fy >= 0 && fy < kSize) {
                    const std::uint32_t s =
                        monochromeSource ? pixel_of(bit[fy * kSize + fx] ? background : text) : colourSource.at(fx, fy);
                    // The operation decides the three colour bytes only; the fourth comes from the
                    // old pixel whatever the source holds there.
                    expected = (old & 0xFF000000u) | (op.apply(s, old) & 0x00FFFFFFu);
                }
                ASSERT_EQ(target.at(tx, ty), expected)
                    << "round " << round << " rop " << std::hex << op.rop << std::dec << " at (" << tx << ", " << ty
                    << ") blit (" << x << ", " << y << ") " << w << " x " << h << " from (" << sx << ", " << sy << ")"
                    << (monochromeSource ? " 1-bit" : "") << (topDown ? " top-down" : " bottom-up");
            }
        }
        SelectObject(mono, monoPrevious);
        DeleteObject(monoBitmap);
        DeleteDC(mono);
    }
}

TEST(BlitKernels, FillKeepsTheFourthByteAtEveryWidth)
{
    DibCanvas target(50, 3, true);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    // Width 0 is an empty rectangle and must paint nothing; width 50 covers the whole row.
    for (int width = 0; width <= 50; ++width) {
        // The row is written anew for each width, or the fill of the round before would hide a
        // missing pixel. Each pixel carries its column, so column 7 starts as 0xA5000007.
        for (int x = 0; x < 50; ++x)
            target.at(x, 1) = 0xA5000000u | static_cast<std::uint32_t>(x);
        RECT r{0, 1, width, 2};
        FillRect(target.dc(), &r, brush);
        // The brush RGB(1, 2, 3) lies in memory as 0x010203 below the kept 0xA5. The right edge is
        // exclusive, so column `width` itself stays as it was.
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(target.at(x, 1), x < width ? 0xA5010203u : 0xA5000000u | static_cast<std::uint32_t>(x))
                << "width " << width << ", x " << x;
    }
    DeleteObject(brush);
}

} // namespace
