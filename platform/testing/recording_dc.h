// A recording device context: a memory DC over a compatible bitmap that
// draws as usual and keeps the text of each drawing call made on it
// ("Ellipse(1, 2, 8, 9)", "DrawText(\"Sirius\", 10, 4, 40, 18, 256)",
// "BitBlt(0, 0, 240, 270, 0, 0, 13369376)").
#pragma once

#include "platform/gdi/drawing_observer.h"
#include "platform/gdi/gdi.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::testing {

class RecordingDC final : public gdi::DrawingObserver {
public:
    RecordingDC(int width, int height);
    ~RecordingDC() override;
    RecordingDC(const RecordingDC&) = delete;
    RecordingDC& operator=(const RecordingDC&) = delete;

    HDC dc() const { return dc_; }
    const std::vector<std::string>& calls() const { return calls_; }
    // The calls of one function, in order: named("Ellipse").
    std::vector<std::string> named(std::string_view function) const;
    void clear() { calls_.clear(); }

    void on_drawing_call(const std::string& call) override { calls_.push_back(call); }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
    std::vector<std::string> calls_;
};

} // namespace platform::testing
