// The host terminal calls a serial port needs, on a descriptor. Kept in a
// file of their own: the termios2 structure (any speed, set by number)
// lives in kernel headers that clash with the C library's <termios.h>.
#pragma once

#include <cstdint>
#include <optional>

namespace platform::comm {

struct TtyLineSettings {
    std::uint32_t baudRate = 9600;
    int byteSize = 8; // 5..8
    int parity = 0;   // NOPARITY ... SPACEPARITY
    int stopBits = 0; // ONESTOPBIT, ONE5STOPBITS (taken as one), TWOSTOPBITS
    bool checkParity = false;
    bool ctsRtsFlow = false;
    bool xonXoffOut = false;
    bool xonXoffIn = false;
};

// Raw mode: no echo, no line editing, no translation, no signals; reads
// return what is there (the caller waits with poll).
bool ttyMakeRaw(int fd);
std::optional<TtyLineSettings> ttyReadLine(int fd);
// False (errno set) when the driver refuses them; the line is then as before.
bool ttyWriteLine(int fd, const TtyLineSettings& settings);
// The DTR and RTS modem lines; drivers without them (pseudo-terminals)
// ignore the call.
void ttySetModemLines(int fd, bool dtr, bool rts);
void ttyFlush(int fd, bool input, bool output);
// Bytes received and not read, written and not sent (0 when unknown).
std::uint32_t ttyInputQueue(int fd);
std::uint32_t ttyOutputQueue(int fd);
// No further opens of the device while this descriptor is open.
bool ttyMakeExclusive(int fd);

// The driver's error counters, where it keeps them.
struct TtyErrorCounts {
    std::uint32_t frame = 0;
    std::uint32_t overrun = 0;
    std::uint32_t parity = 0;
    std::uint32_t bufferOverrun = 0;
    std::uint32_t breaks = 0;
};
std::optional<TtyErrorCounts> ttyErrorCounts(int fd);

} // namespace platform::comm
