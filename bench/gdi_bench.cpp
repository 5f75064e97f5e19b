// The drawing interface on the sky view's work, beside the plain memory
// operations that bound it: filling and copying a 240 x 270 buffer (the
// sky and overlay buffers) against memset and memcpy of the same bytes,
// and a star pass of 9,000 small discs and masked sprite cells.
#include "platform/gdi/gdi.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 270;
constexpr int kStars = 9000;
constexpr std::size_t kBytes = static_cast<std::size_t>(kWidth) * kHeight * 4;

// A memory DC with a compatible bitmap of the sky view's size.
struct Buffer {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, kWidth, kHeight);
    HGDIOBJ old = SelectObject(dc, bitmap);
    ~Buffer()
    {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
};

void BM_FillRect_SkyBuffer(benchmark::State& state)
{
    Buffer buffer;
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    RECT all{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        FillRect(buffer.dc, &all, black);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kBytes));
}
BENCHMARK(BM_FillRect_SkyBuffer);

void BM_Memset_SkyBuffer(benchmark::State& state)
{
    std::vector<unsigned char> bytes(kBytes);
    for (auto _ : state) {
        std::memset(bytes.data(), 0, bytes.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kBytes));
}
BENCHMARK(BM_Memset_SkyBuffer);

void BM_BitBlt_SkyToOverlay(benchmark::State& state)
{
    Buffer sky;
    Buffer overlay;
    for (auto _ : state) {
        BitBlt(overlay.dc, 0, 0, kWidth, kHeight, sky.dc, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kBytes));
}
BENCHMARK(BM_BitBlt_SkyToOverlay);

void BM_Memcpy_SkyToOverlay(benchmark::State& state)
{
    std::vector<unsigned char> from(kBytes, 1);
    std::vector<unsigned char> to(kBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kBytes));
}
BENCHMARK(BM_Memcpy_SkyToOverlay);

struct Star {
    int x;
    int y;
    int radius; // 0: a 2 x 2 square
};

std::vector<Star> random_stars()
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(0, kWidth - 1);
    std::uniform_int_distribution<int> y(0, kHeight - 1);
    std::uniform_int_distribution<int> size(0, 9);
    std::vector<Star> stars;
    for (int i = 0; i < kStars; ++i) {
        int s = size(random);
        // Mostly faint stars, as in the catalogue: squares, some discs.
        stars.push_back(Star{x(random), y(random), s < 6 ? 0 : (s < 8 ? 2 : (s < 9 ? 3 : 4))});
    }
    return stars;
}

// The disc star pass: pen and brush of the star's class, an ellipse per
// bright star, a 2 x 2 fill per faint one.
void BM_StarDiscs_9000(benchmark::State& state)
{
    Buffer sky;
    std::vector<Star> stars = random_stars();
    HPEN pens[2] = {CreatePen(PS_SOLID, 1, RGB(200, 200, 255)), CreatePen(PS_SOLID, 1, RGB(255, 220, 180))};
    HBRUSH brushes[2] = {CreateSolidBrush(RGB(200, 200, 255)), CreateSolidBrush(RGB(255, 220, 180))};
    for (auto _ : state) {
        HGDIOBJ oldPen = SelectObject(sky.dc, pens[0]);
        HGDIOBJ oldBrush = SelectObject(sky.dc, brushes[0]);
        for (std::size_t i = 0; i < stars.size(); ++i) {
            const Star& s = stars[i];
            if (s.radius == 0) {
                RECT square{s.x - 1, s.y - 1, s.x + 1, s.y + 1};
                FillRect(sky.dc, &square, brushes[i & 1]);
                continue;
            }
            SelectObject(sky.dc, pens[i & 1]);
            SelectObject(sky.dc, brushes[i & 1]);
            Ellipse(sky.dc, s.x - s.radius, s.y - s.radius, s.x + s.radius + 1, s.y + s.radius + 1);
        }
        SelectObject(sky.dc, oldPen);
        SelectObject(sky.dc, oldBrush);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kStars);
    for (int i = 0; i < 2; ++i) {
        DeleteObject(pens[i]);
        DeleteObject(brushes[i]);
    }
}
BENCHMARK(BM_StarDiscs_9000);

// The sprite star pass: three blits per star from a 105 x 168 sheet of
// 21 x 21 cells and its mask.
void BM_StarSprites_9000(benchmark::State& state)
{
    Buffer sky;
    HDC sheet = CreateCompatibleDC(nullptr);
    HBITMAP sheetBitmap = CreateCompatibleBitmap(sheet, 105, 168);
    HGDIOBJ oldSheet = SelectObject(sheet, sheetBitmap);
    HDC mask = CreateCompatibleDC(nullptr);
    HBITMAP maskBitmap = CreateBitmap(105, 168, 1, 1, nullptr);
    HGDIOBJ oldMask = SelectObject(mask, maskBitmap);
    SetBkColor(sheet, RGB(8, 8, 8));
    BitBlt(mask, 0, 0, 105, 168, sheet, 0, 0, SRCCOPY);
    SetBkColor(sky.dc, RGB(255, 255, 255));
    SetTextColor(sky.dc, RGB(0, 0, 0));
    std::vector<Star> stars = random_stars();
    for (auto _ : state) {
        for (std::size_t i = 0; i < stars.size(); ++i) {
            const Star& s = stars[i];
            int sx = 21 * static_cast<int>(i % 5) + 1;
            int sy = 21 * (7 - s.radius) + 1;
            BitBlt(sky.dc, s.x - 10, s.y - 10, 21, 21, sheet, sx, sy, SRCINVERT);
            BitBlt(sky.dc, s.x - 10, s.y - 10, 21, 21, mask, sx, sy, SRCAND);
            BitBlt(sky.dc, s.x - 10, s.y - 10, 21, 21, sheet, sx, sy, SRCINVERT);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kStars);
    SelectObject(sheet, oldSheet);
    SelectObject(mask, oldMask);
    DeleteDC(sheet);
    DeleteDC(mask);
    DeleteObject(sheetBitmap);
    DeleteObject(maskBitmap);
}
BENCHMARK(BM_StarSprites_9000);

} // namespace

BENCHMARK_MAIN();
