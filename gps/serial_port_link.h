// The receiver's port on a real COM port: "COMn:" opened through CreateFile
// with the receiver's time-outs and line settings, and the reader thread.
//
// The reader thread moves each received byte into the line buffer. It is
// given its port and shared state when it is created, so nothing it uses
// is process-wide. Closing never kills it: the stop request is set, the
// port's waits are cancelled (CancelCommWaits, which also ends waits that
// begin later, so a close that comes before the thread runs is not lost),
// the thread is joined, and only then is the port closed.
#pragma once

#include "gps/gps_port_link.h"

class CSerialPortOpener final : public CGpsPortOpener {
public:
    std::unique_ptr<CGpsPortLink> Open(int port, const CGpsSerialParams& params, CReceiverLineBuffer& buffer) override;
};

// "Communications Error %d \n%s" of GetLastError and the text, composed and
// dropped: nothing is shown, logged or returned.
void ReportCommError(LPCTSTR text);
