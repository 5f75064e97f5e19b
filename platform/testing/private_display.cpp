// An X display for tests of the SDL2 window.
#include "platform/testing/private_display.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

extern char** environ;

namespace platform::testing {

PrivateDisplay::PrivateDisplay()
{
    if (const char* display = std::getenv("DISPLAY"); display != nullptr && display[0] != 0) {
        ok_ = true;
        return;
    }
    // The search starts between 600 and 899, spread by process id so that test programs running
    // together rarely begin at the same number: process 1234 starts at 634 and moves up past each
    // number whose lock file exists.
    int number = 600 + static_cast<int>(getpid() % 300);
    while (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock"))
        ++number;
    const std::string name = ":" + std::to_string(number);
    const char* arguments[] = {"Xvfb", name.c_str(), "-screen", "0", "640x800x24", "-nolisten", "tcp", nullptr};
    if (posix_spawnp(&server_, "Xvfb", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0) {
        reason_ = "Xvfb cannot be started (install it with scripts/install-deps)";
        server_ = 0;
        return;
    }
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    // Up to 100 naps of 50 ms, about five seconds, for the server to create the socket that
    // clients connect to.
    for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!std::filesystem::exists(socket)) {
        reason_ = "Xvfb did not come up on " + name;
        return;
    }
    setenv("DISPLAY", name.c_str(), 1);
    ok_ = true;
}

PrivateDisplay::~PrivateDisplay()
{
    // server_ is 0 when DISPLAY was inherited or the spawn failed, so only a server started here
    // is stopped, even one that missed the time limit; waitpid then reaps it.
    if (server_ != 0) {
        unsetenv("DISPLAY");
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
}

} // namespace platform::testing
