// The receiver's connection to its port: opening a COM port with the
// receiver's line settings and a reader that fills the line buffer. The
// receiver asks a CGpsPortOpener for it, so tests can stand in a scripted
// port for the serial one (gps/serial_port_link.h).
#pragma once

#include "gps/receiver_line_buffer.h"

#include "platform/base/types.h"

#include <memory>

struct CGpsSerialParams {
    int baudRate = 4800;
    int dataBits = 8;
    int stopBits = 1; // 1 or 2
    int parity = 0;   // 0 none, 1 odd, 2 even
};

// The reader's end status.
enum GpsReaderStatus : LONG {
    kReaderRunning = 0,
    kReaderReadFailed = 2, // a failed read or wait (the device hung up)
    kReaderStopped = 3,    // on the stop request
    kReaderClosed = -1,    // after CGpsReceiver::Close
};

class CGpsPortLink {
public:
    virtual ~CGpsPortLink();
    // Ends the reader and closes the port; the link is then unusable.
    virtual void Close() = 0;
    // Drops what is queued both ways, then writes the bytes; false when not
    // all of them went.
    virtual bool Send(const char* bytes, int length) = 0;
    virtual LONG GetReaderStatus() const = 0;
};

class CGpsPortOpener {
public:
    virtual ~CGpsPortOpener();
    // The open port, or null when it cannot be opened.
    virtual std::unique_ptr<CGpsPortLink> Open(int port, const CGpsSerialParams& params,
                                               CReceiverLineBuffer& buffer) = 0;
};
