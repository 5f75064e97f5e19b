// The program's entry point: the display options, the display, then the
// planetarium's start-up and message loop on it.
#include <cstdio>

#include "app/sky_app.h"

#include "platform/backend/program_display.h"
#include "platform/kernel/device_storage.h"

// The one application object. Its construction makes the data object
// first, so at process end the application goes before the data object.
static CSkyApp theApp;

int main(int argc, char** argv)
{
    platform::backend::DisplayOptions options;
    std::string error;
    if (!platform::backend::parse_display_options(argc, argv, options, error)) {
        std::fprintf(stderr, "pelmora: %s\n%s", error.c_str(), platform::backend::display_usage());
        return 2;
    }
    if (options.help) {
        std::fputs(platform::backend::display_usage(), stdout);
        return 0;
    }
    platform::backend::ProgramDisplay display(options);
    const std::string root = platform::kernel::device_root().string();
    std::printf("pelmora: device root %s\n", root.empty() ? "(none)" : root.c_str());
    const int exitCode = AfxWinMain();
    const bool finished = display.finish();
    theApp.DestroyMainFrame();
    return finished ? exitCode : 1;
}
