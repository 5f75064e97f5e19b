#include "platform/backend/backend.h"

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
    const gdi::Bitmap& screen = user::screen_bitmap();
    if (!screen.contains(x, y))
        return CLR_INVALID;
    return gdi::colour_from_pixel(screen.row32(y)[x]);
}

namespace {

class HeadlessBackend final : public Backend {
public:
    void present(const gdi::Bitmap&) override {}
    void install() override { previous_ = user::set_screen_presenter(this); }
    void uninstall() override { user::set_screen_presenter(previous_); }

private:
    user::ScreenPresenter* previous_ = nullptr;
};

} // namespace

std::unique_ptr<Backend> make_headless_backend() { return std::make_unique<HeadlessBackend>(); }

} // namespace platform::backend
