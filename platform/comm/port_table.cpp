/*
 * Turns a COM device name into a port number and a port number into a host path. hostDeviceOfPort
 * asks the assignments made at run time, then the environment, then the built-in defaults, and the
 * first with an entry decides. The assignments are one process-wide map behind one mutex; the
 * environment is read again on each call.
 */
#include "platform/comm/port_table.h"

#include <array>
#include <cstdlib>
#include <map>
#include <mutex>

namespace platform::comm {

namespace {

constexpr int kHighestPort = 255;

constexpr std::array<const char*, 9> kDefaultDevices = {
    "/dev/ttyS0",   "/dev/ttyUSB0", "/dev/ttyS1",   "/dev/ttyACM0", "/dev/rfcomm0",
    "/dev/ttyUSB1", "/dev/ttyACM1", "/dev/rfcomm1", "/dev/ttyUSB2",
};

std::mutex& tableMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Call this only with tableMutex held, for as long as the map or an iterator into it is used.
std::map<int, std::string>& assignedDevices()
{
    static std::map<int, std::string> devices;
    return devices;
}

} // namespace

std::optional<int> portNumberOfName(std::u16string_view name)
{
    auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
    if (name.size() < 5 || upper(name[0]) != u'C' || upper(name[1]) != u'O' || upper(name[2]) != u'M' ||
        name.back() != u':')
        return std::nullopt;
    // Drops "COM" and the colon: "COM12:" has 6 units, so 2 are taken from position 3. At most
    // three digits pass, which keeps the sum below 1000, and a leading zero is refused, so
    // "COM05:" names no port.
    std::u16string_view digits = name.substr(3, name.size() - 4);
    if (digits.empty() || digits.size() > 3 || digits[0] == u'0')
        return std::nullopt;
    int port = 0;
    for (char16_t c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        port = port * 10 + (c - u'0');
    }
    if (port > kHighestPort)
        return std::nullopt;
    return port;
}

std::optional<std::string> hostDeviceOfPort(int port)
{
    if (port < 1 || port > kHighestPort)
        return std::nullopt;
    {
        std::lock_guard lock(tableMutex());
        auto assigned = assignedDevices().find(port);
        if (assigned != assignedDevices().end()) {
            // An empty path ends the search here, so a removed port does not fall back to the
            // environment or the default.
            if (assigned->second.empty())
                return std::nullopt;
            return assigned->second;
        }
    }
    std::string variable = "PELMORA_COM" + std::to_string(port);
    if (const char* setting = std::getenv(variable.c_str()); setting && *setting)
        return std::string(setting);
    if (port <= static_cast<int>(kDefaultDevices.size()))
        return std::string(kDefaultDevices[static_cast<std::size_t>(port - 1)]);
    return std::nullopt;
}

void setPortDevice(int port, std::string hostPath)
{
    std::lock_guard lock(tableMutex());
    assignedDevices()[port] = std::move(hostPath);
}

void clearPortDevices()
{
    std::lock_guard lock(tableMutex());
    assignedDevices().clear();
}

} // namespace platform::comm
