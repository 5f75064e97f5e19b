// The program's entry point: the display options, then the program's
// message loop on the chosen display.
#include <cstdio>

#include "platform/backend/program_display.h"
#include "platform/kernel/device_storage.h"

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
    const int exitCode = platform::backend::run_message_loop();
    return display.finish() ? exitCode : 1;
}
