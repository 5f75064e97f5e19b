/*
 * Translates between TtyLineSettings and the kernel's termios2, and wraps the other terminal
 * ioctls, keeping no state besides the descriptor's own. Changes to the line read the current
 * structure, alter chosen bits and write it back, so settings outside those bits survive. Failure
 * shows as false, an empty optional or a count of 0, except in the modem line and flush calls,
 * which report nothing.
 */
#include "platform/comm/tty_line.h"

#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <linux/serial.h>
#include <linux/termios.h>

#include <cerrno>

// <sys/ioctl.h> would bring the C library's terminal structures, which
// clash with the kernel's termios2 above.
extern "C" int ioctl(int fd, unsigned long request, ...);

namespace platform::comm {

namespace {

tcflag_t byteSizeFlag(int byteSize)
{
    switch (byteSize) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
    }
}

int byteSizeOfFlags(tcflag_t cflag)
{
    switch (cflag & CSIZE) {
    case CS5: return 5;
    case CS6: return 6;
    case CS7: return 7;
    default: return 8;
    }
}

bool readTermios(int fd, termios2& line) { return ioctl(fd, TCGETS2, &line) == 0; }

} // namespace

bool ttyMakeRaw(int fd)
{
    termios2 line{};
    if (!readTermios(fd, line))
        return false;
    // Speed, data bits, parity and stop bits are left alone. Flow control by XON/XOFF and parity
    // checking are switched off, so a ttyReadLine right after this reports them as false.
    line.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF |
                                           IXANY | INPCK | IUCLC | IMAXBEL);
    line.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    line.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL | ICANON | ISIG | IEXTEN);
    // CREAD turns the receiver on; CLOCAL ignores the carrier line, so a device that never raises
    // it still works.
    line.c_cflag |= CREAD | CLOCAL;
    // With both at 0 a read does not wait for bytes, which leaves all timing to the caller.
    line.c_cc[VMIN] = 0;
    line.c_cc[VTIME] = 0;
    return ioctl(fd, TCSETS2, &line) == 0;
}

std::optional<TtyLineSettings> ttyReadLine(int fd)
{
    termios2 line{};
    if (!readTermios(fd, line))
        return std::nullopt;
    TtyLineSettings settings;
    settings.baudRate = line.c_ospeed;
    settings.byteSize = byteSizeOfFlags(line.c_cflag);
    // CMSPAR makes the parity bit constant, and PARODD then picks mark (3) over space (4). Without
    // it the same bit picks odd (1) over even (2).
    if (line.c_cflag & PARENB) {
        bool odd = (line.c_cflag & PARODD) != 0;
        if (line.c_cflag & CMSPAR)
            settings.parity = odd ? 3 : 4;
        else
            settings.parity = odd ? 1 : 2;
    }
    // One and a half stop bits (1) is written as one, so it comes back from here as 0.
    settings.stopBits = (line.c_cflag & CSTOPB) ? 2 : 0;
    settings.checkParity = (line.c_iflag & INPCK) != 0;
    settings.ctsRtsFlow = (line.c_cflag & CRTSCTS) != 0;
    settings.xonXoffOut = (line.c_iflag & IXON) != 0;
    settings.xonXoffIn = (line.c_iflag & IXOFF) != 0;
    return settings;
}

bool ttyWriteLine(int fd, const TtyLineSettings& settings)
{
    termios2 line{};
    if (!readTermios(fd, line))
        return false;
    const termios2 before = line;
    // Fields of several bits must be emptied before new values are ORed in: CS7 over a leftover
    // CS8 would still read as CS8.
    line.c_cflag &= ~static_cast<tcflag_t>(CBAUD | CIBAUD | CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    // The speed as a number (BOTHER), so rates without a B constant work.
    line.c_cflag |= BOTHER | (BOTHER << IBSHIFT) | byteSizeFlag(settings.byteSize) | CREAD | CLOCAL;
    line.c_ispeed = settings.baudRate;
    line.c_ospeed = settings.baudRate;
    switch (settings.parity) {
    case 1: line.c_cflag |= PARENB | PARODD; break;
    case 2: line.c_cflag |= PARENB; break;
    case 3: line.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case 4: line.c_cflag |= PARENB | CMSPAR; break;
    default: break;
    }
    if (settings.stopBits == 2)
        line.c_cflag |= CSTOPB;
    if (settings.ctsRtsFlow)
        line.c_cflag |= CRTSCTS;
    line.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | INPCK);
    if (settings.xonXoffOut)
        line.c_iflag |= IXON;
    if (settings.xonXoffIn)
        line.c_iflag |= IXOFF;
    // Checking is turned on only when there is a parity bit to check.
    if (settings.checkParity && settings.parity != 0)
        line.c_iflag |= INPCK;
    if (ioctl(fd, TCSETS2, &line) != 0)
        return false;
    // Some drivers round an odd speed silently: read back what they took.
    termios2 taken{};
    if (!readTermios(fd, taken))
        return false;
    // If 250000 was asked for and the driver reports 249600, the old settings go back and the call
    // fails, so the caller never runs at a speed it did not choose.
    if (taken.c_ospeed != settings.baudRate) {
        ioctl(fd, TCSETS2, &before);
        // Set after the restoring ioctl, which may change errno itself.
        errno = EINVAL;
        return false;
    }
    return true;
}

void ttySetModemLines(int fd, bool dtr, bool rts)
{
    // Each line lands in exactly one mask: dtr true and rts false give on = DTR and off = RTS. The
    // set and clear requests touch only the bits named, so other modem lines keep their state.
    int on = (dtr ? TIOCM_DTR : 0) | (rts ? TIOCM_RTS : 0);
    int off = (dtr ? 0 : TIOCM_DTR) | (rts ? 0 : TIOCM_RTS);
    if (on)
        ioctl(fd, TIOCMBIS, &on);
    if (off)
        ioctl(fd, TIOCMBIC, &off);
}

void ttyFlush(int fd, bool input, bool output)
{
    if (input && output)
        ioctl(fd, TCFLSH, TCIOFLUSH);
    else if (input)
        ioctl(fd, TCFLSH, TCIFLUSH);
    else if (output)
        ioctl(fd, TCFLSH, TCOFLUSH);
}

std::uint32_t ttyInputQueue(int fd)
{
    int count = 0;
    // A failed call and a negative count both become 0, so the conversion to unsigned cannot yield
    // a huge number.
    return ioctl(fd, FIONREAD, &count) == 0 && count > 0 ? static_cast<std::uint32_t>(count) : 0;
}

std::uint32_t ttyOutputQueue(int fd)
{
    int count = 0;
    return ioctl(fd, TIOCOUTQ, &count) == 0 && count > 0 ? static_cast<std::uint32_t>(count) : 0;
}

bool ttyMakeExclusive(int fd) { return ioctl(fd, TIOCEXCL) == 0; }

std::optional<TtyErrorCounts> ttyErrorCounts(int fd)
{
    serial_icounter_struct counts{};
    // Drivers that keep no counters refuse this request, and the empty result tells that apart
    // from counts of 0.
    if (ioctl(fd, TIOCGICOUNT, &counts) != 0)
        return std::nullopt;
    TtyErrorCounts result;
    result.frame = static_cast<std::uint32_t>(counts.frame);
    result.overrun = static_cast<std::uint32_t>(counts.overrun);
    result.parity = static_cast<std::uint32_t>(counts.parity);
    result.bufferOverrun = static_cast<std::uint32_t>(counts.buf_overrun);
    result.breaks = static_cast<std::uint32_t>(counts.brk);
    return result;
}

} // namespace platform::comm
