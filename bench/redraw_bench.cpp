// The sky view's redraw: a full rebuild of the sky buffer (the grid with
// captions and the horizon, every star of the data folder's catalogue to
// magnitude 10, the planets with their names, the constellation figures with
// their names) and an overlay-only redraw
// (projection unchanged: the sky buffer copied into the overlay buffer),
// beside the 30 ms frame budget and a memcpy of the 240 x 270 buffer.
#include "app/constellation_layer.h"
#include "app/grid_painter.h"
#include "app/sky_objects.h"
#include "app/tests/sky_scene.h"

#include "platform/kernel/device_storage.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr double kFrameBudgetMicroseconds = 30000.0;
constexpr std::size_t kBufferBytes = static_cast<std::size_t>(sky_scene::kBufferWidth) * sky_scene::kBufferHeight * 4;

// The constellation names are on.
class NamesOn final : public CFigureFrame {
public:
    bool ShowsConstellationNames() const override { return true; }
    void ClearTargetMarker() override {}
};

// Berlin on 2025-01-15 at 22:00 (UTC+1), looking south at elevation 30
// with zoom 50: Orion, Taurus, Gemini, the Moon, Mars and Jupiter in view.
class RedrawScene {
public:
    RedrawScene()
    {
        platform::kernel::set_device_root(std::filesystem::path(PELMORA_BINARY_DIR) / "device-root");
        view_.time = {CTime(2025, 1, 15, 22, 0, 0), 1.0};
        view_.viewElevation = 30.0;
        view_.zoom = 50.0;
        view_.grid = {15.0, 15.0, 2, 0};
        view_.stars = {10.0, 1, 0};
        view_.planetNames = 1;
        tools_.Create(nullptr);
        SetBkMode(tools_.skyDC, TRANSPARENT);
        Aim();
        objects_->Init(&projection_, &tools_, &view_);
        objects_->Load(u"\\Program Files\\Tarq Tech.\\Pelmora\\Data");
        grid_.Init(&projection_, &tools_, &view_);
        constellations_.Init(objects_.get(), &tools_, &projection_, &frame_,
                             u"\\Program Files\\Tarq Tech.\\Pelmora\\Data");
    }
    ~RedrawScene() { platform::kernel::set_device_root({}); }

    int StarCount() const { return objects_->GetStarCount(); }
    int FigureCount() const { return constellations_.GetCount(); }
    // The constellation figures and names alone into the sky buffer.
    void DrawFigures() { constellations_.Draw(); }

    // The redraw: aim the projection; when it changed, rebuild the sky
    // buffer; then copy it into the overlay buffer.
    void Redraw(bool rebuild)
    {
        Aim();
        if (rebuild || projection_.IsDirty()) {
            const RECT sky{0, 0, sky_scene::kBufferWidth, sky_scene::kClientHeight};
            FillRect(tools_.skyDC, &sky, black_);
            SetTextColor(tools_.skyDC, RGB(0, 0, 0));
            SetBkColor(tools_.skyDC, RGB(0, 0, 0));
            grid_.Draw(halfExtent_, halfExtent_);
            constellations_.Draw();
            objects_->Draw();
            projection_.SetDirty(0);
        }
        BitBlt(tools_.overlayDC, 0, 0, CDrawTools::kBufferWidth, CDrawTools::kBufferHeight, tools_.skyDC, 0, 0,
               SRCCOPY);
    }

private:
    void Aim() { halfExtent_ = sky_scene::AimProjection(projection_, view_, {180.0, 52.0, 13.0}); }

    HBRUSH black_ = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    CDrawTools tools_;
    CSkyProjection projection_;
    CSkyViewValues view_;
    std::unique_ptr<CSkyObjects> objects_ = std::make_unique<CSkyObjects>();
    CGridPainter grid_;
    NamesOn frame_;
    CConstellationLayer constellations_;
    double halfExtent_ = 0.0;
};

void ReportBudget(benchmark::State& state) { state.counters["budget_us"] = kFrameBudgetMicroseconds; }

void BM_FullRedraw(benchmark::State& state)
{
    RedrawScene scene;
    state.counters["stars"] = scene.StarCount();
    state.counters["figures"] = scene.FigureCount();
    for (auto _ : state) {
        scene.Redraw(true);
        benchmark::ClobberMemory();
    }
    ReportBudget(state);
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);

void BM_OverlayOnlyRedraw(benchmark::State& state)
{
    RedrawScene scene;
    scene.Redraw(true);
    for (auto _ : state) {
        scene.Redraw(false);
        benchmark::ClobberMemory();
    }
    ReportBudget(state);
}
BENCHMARK(BM_OverlayOnlyRedraw)->Unit(benchmark::kMicrosecond);

void BM_ConstellationFigures(benchmark::State& state)
{
    RedrawScene scene;
    scene.Redraw(true);
    state.counters["figures"] = scene.FigureCount();
    for (auto _ : state) {
        scene.DrawFigures();
        benchmark::ClobberMemory();
    }
    ReportBudget(state);
}
BENCHMARK(BM_ConstellationFigures)->Unit(benchmark::kMicrosecond);

// The yardstick of the buffer copy.
void BM_MemcpyOfTheBuffer(benchmark::State& state)
{
    std::vector<unsigned char> from(kBufferBytes, 1);
    std::vector<unsigned char> to(kBufferBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kBufferBytes);
        benchmark::ClobberMemory();
    }
    ReportBudget(state);
}
BENCHMARK(BM_MemcpyOfTheBuffer)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
