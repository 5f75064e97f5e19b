// Which host device a COM port name stands for.
//
// Default table: the common kinds of serial device on a host, with the
// plug-in and Bluetooth ones on the ports a receiver scan tries first
// (5, 2, 6, 8, 4, 7) and the built-in ones on the last (1, 3):
//   COM1 /dev/ttyS0      COM4 /dev/ttyACM0    COM7 /dev/ttyACM1
//   COM2 /dev/ttyUSB0    COM5 /dev/rfcomm0    COM8 /dev/rfcomm1
//   COM3 /dev/ttyS1      COM6 /dev/ttyUSB1    COM9 /dev/ttyUSB2
// The environment variable PELMORA_COM<n> names another device for port n
// (any port number 1..255); setPortDevice does the same from code and wins
// over both.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::comm {

// The port number of a device name "COMn:" (any case, n 1..255), or none.
std::optional<int> portNumberOfName(std::u16string_view name);

// The host device of port n, or none when nothing is assigned.
std::optional<std::string> hostDeviceOfPort(int port);

// Assigns a host device to port n; an empty path removes the port.
void setPortDevice(int port, std::string hostPath);
// Forgets every assignment made by setPortDevice.
void clearPortDevices();

} // namespace platform::comm
