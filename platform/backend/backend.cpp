/*
 * Gives access to the screen's pixels, as a PNG file or one point at a time, and provides the
 * backend that works without a window. Screenshots and shown_pixel() refresh the screen before
 * they read. The headless backend reads from its own copy, which present() replaces.
 */
#include "platform/backend/backend.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/png_writer.h"

namespace platform::backend {

bool Backend::save_screenshot(const std::string& path) const
{
    user::refresh_screen();
    return gdi::write_png(user::screen_bitmap(), path);
}

COLORREF Backend::shown_pixel(int x, int y)
{
    user::refresh_screen();
    return presented_pixel(x, y);
}

namespace {

// Its display is a copy of the screen as last presented.
class HeadlessBackend final : public Backend {
public:
    void present(const gdi::Bitmap& screen) override
    {
        width_ = screen.width();
        shown_.resize(static_cast<std::size_t>(screen.width()) * screen.height());
        for (int y = 0; y < screen.height(); ++y)
            std::copy_n(screen.row32(y), width_, shown_.begin() + static_cast<std::ptrdiff_t>(y) * width_);
    }
    COLORREF presented_pixel(int x, int y) override
    {
        // No height is kept; the copy's size stands in for it. With 4 x 3 pixels, y = 3 gives 12,
        // which is not below 12. Before the first present() the width is 0, so every point is
        // invalid.
        if (x < 0 || y < 0 || x >= width_ || static_cast<std::size_t>(y) * width_ >= shown_.size())
            return CLR_INVALID;
        return gdi::colour_from_pixel(shown_[static_cast<std::size_t>(y) * width_ + x]);
    }
    void install() override { previous_ = user::set_screen_presenter(this); }
    void uninstall() override { user::set_screen_presenter(previous_); }

private:
    user::ScreenPresenter* previous_ = nullptr;
    std::vector<gdi::Pixel> shown_;
    int width_ = 0;
};

} // namespace

std::unique_ptr<Backend> make_headless_backend() { return std::make_unique<HeadlessBackend>(); }

} // namespace platform::backend
