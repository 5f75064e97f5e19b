// The list of active device drivers the handheld keeps under
// HKEY_LOCAL_MACHINE "Drivers\Active": one subkey ("01", "02"...) per
// serial device of the port table that is present, with "Name" = "COMn:"
// and "PnpId" = the device's identification (a USB device's manufacturer
// and product strings from sysfs; otherwise the host device's path). The
// keys are volatile: they live in memory only, so an unplugged device
// leaves no stale entry behind.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform::comm {

struct ActiveSerialDevice {
    int port = 0;         // the COM port number
    std::string hostPath; // the device node
    std::string identification;
};

// The identification text of a host device: "<manufacturer> <product>" of
// the USB device it hangs off (either may be missing), else the path
// itself. `sysfsRoot` is "/sys" except in tests.
std::string identifySerialDevice(const std::string& hostPath, const std::filesystem::path& sysfsRoot);

// The ports 1..255 of the port table whose device exists, in port order.
std::vector<ActiveSerialDevice> presentSerialDevices(const std::filesystem::path& sysfsRoot = "/sys");

// Replaces the subkeys of "Drivers\Active" with one per device; false when
// the registry refuses a key or value.
bool publishActiveDrivers(const std::vector<ActiveSerialDevice>& devices);

// At start: publishes the serial devices present now.
bool publishActiveSerialDrivers();

} // namespace platform::comm
