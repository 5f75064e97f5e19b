// The host's time zone, for tests of code that must not depend on it.
//
// The zone (TZ) is set for the object's lifetime and the previous setting
// comes back at the end. Without the host's time zone data the C library
// quietly takes an unknown zone name for universal time, and a test "in"
// that zone would check nothing: use() tells whether the zone took effect.
#pragma once

#include <optional>
#include <string>

namespace platform::testing {

class HostTimeZone {
public:
    HostTimeZone();
    ~HostTimeZone();
    HostTimeZone(const HostTimeZone&) = delete;
    HostTimeZone& operator=(const HostTimeZone&) = delete;

    // Puts the zone in force. True when it is, as told by its offset from
    // universal time on 1 July 2026 at 12:00 UT, in minutes east, which the
    // caller gives; false when the host does not know the zone.
    bool use(const char* zone, int julyOffsetMinutes);

private:
    std::optional<std::string> previous_;
};

} // namespace platform::testing
