// Where a GPS receiver may be before any port is tried: the receiver
// setting of two sibling programs, and the device's active drivers list
// (a COM port whose plug-and-play id names a GPS). Both give a COM port
// number, or 0 for none.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/types.h"

// The ports the GPS Setup dialog offers; a port found elsewhere is used only
// when it lies among them.
inline constexpr int kFirstGpsPort = 1;
inline constexpr int kLastGpsPort = 9;

// Registry texts read here are at most this many bytes (terminator included).
inline constexpr DWORD kDetectionTextBytes = 2000;

// HKEY_LOCAL_MACHINE "SOFTWARE\Tarq\Quolin2" "Driver", or when that is
// missing "SOFTWARE\Tarq\Wendle2" "Driver": the first number of the text
// ("4,1,0,0,0" gives 4), when it is one of the offered ports.
int GetPortFromSiblingSettings();

// The first subkey of HKEY_LOCAL_MACHINE "Drivers\Active" whose "Name" is
// "COMn:" and whose "PnpId" contains "GPS" in any case.
int FindGpsPortInActiveDrivers();

// The port named by an active driver's "Name" ("COM7:" gives 7): the
// number in the up to three characters after "COM"; 0 when there is none.
int PortOfDriverName(const WCHAR* name);

// A REG_SZ of at most `capacity` WCHARs including the terminator, always
// terminated in `text`; false when it is missing, of another type or longer.
bool ReadBoundedRegistryText(HKEY key, LPCWSTR name, WCHAR* text, DWORD capacity);
