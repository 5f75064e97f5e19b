// An X display for tests of the SDL2 window: the one DISPLAY names, or an
// Xvfb server of the test's own on a free display number, stopped when the
// object goes.
#pragma once

#include <string>

#include <sys/types.h>

namespace platform::testing {

class PrivateDisplay {
public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool ok() const { return ok_; }
    // Why there is no display (for GTEST_SKIP).
    const std::string& reason() const { return reason_; }

private:
    pid_t server_ = 0;
    bool ok_ = false;
    std::string reason_;
};

} // namespace platform::testing
