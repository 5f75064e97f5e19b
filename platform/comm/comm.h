// Serial communications: the COM ports the device names "COM1:" ... "COM9:",
// opened with CreateFile (platform/kernel/files.h) and read and written with
// ReadFile and WriteFile.
//
// A port name maps to a host serial device through a table with a default
// for the usual kinds of device (platform/comm/port_table.h); the
// environment variable PELMORA_COM<n> (e.g. PELMORA_COM5=/dev/ttyUSB0)
// overrides one entry. The line is raw: no echo, no line editing, no
// translation of line ends, no signals, every speed the host driver takes
// (24400 and 33600 included). A port is opened exclusively: a second open,
// from this or another program, fails with ERROR_ACCESS_DENIED.
//
// A hang-up (the device unplugged, the far end of a link closed) is
// reported: the pending and every later WaitCommEvent and ReadFile fail with
// ERROR_DEVICE_NOT_CONNECTED.
#pragma once

#include "platform/base/types.h"

struct OVERLAPPED;
using LPOVERLAPPED = OVERLAPPED*;

// Baud rates: plain numbers, so any rate the driver takes may be asked for.
#define CBR_1200 1200
#define CBR_2400 2400
#define CBR_4800 4800
#define CBR_9600 9600
#define CBR_19200 19200
#define CBR_38400 38400
#define CBR_57600 57600
#define CBR_115200 115200

// Parity.
#define NOPARITY 0
#define ODDPARITY 1
#define EVENPARITY 2
#define MARKPARITY 3
#define SPACEPARITY 4

// Stop bits.
#define ONESTOPBIT 0
#define ONE5STOPBITS 1
#define TWOSTOPBITS 2

// The bits of the DCB's flag word.
#define DCB_BINARY 0x00000001u
#define DCB_PARITY_CHECK 0x00000002u
#define DCB_OUTX_CTS_FLOW 0x00000004u
#define DCB_OUTX_DSR_FLOW 0x00000008u
#define DCB_DTR_CONTROL_MASK 0x00000030u
#define DCB_DTR_CONTROL_SHIFT 4
#define DCB_DSR_SENSITIVITY 0x00000040u
#define DCB_TX_CONTINUE_ON_XOFF 0x00000080u
#define DCB_OUTX 0x00000100u
#define DCB_INX 0x00000200u
#define DCB_ERROR_CHAR 0x00000400u
#define DCB_NULL 0x00000800u
#define DCB_RTS_CONTROL_MASK 0x00003000u
#define DCB_RTS_CONTROL_SHIFT 12
#define DCB_ABORT_ON_ERROR 0x00004000u

// Values of the DTR and RTS control fields.
#define DTR_CONTROL_DISABLE 0
#define DTR_CONTROL_ENABLE 1
#define DTR_CONTROL_HANDSHAKE 2
#define RTS_CONTROL_DISABLE 0
#define RTS_CONTROL_ENABLE 1
#define RTS_CONTROL_HANDSHAKE 2
#define RTS_CONTROL_TOGGLE 3

// The line settings, 28 bytes. The flag word holds the DCB_* bits above.
struct DCB {
    DWORD DCBlength;
    DWORD BaudRate;
    DWORD Flags;
    WORD wReserved;
    WORD XonLim;
    WORD XoffLim;
    BYTE ByteSize;
    BYTE Parity;
    BYTE StopBits;
    char XonChar;
    char XoffChar;
    char ErrorChar;
    char EofChar;
    char EvtChar;
    WORD wReserved1;
};
using LPDCB = DCB*;
static_assert(sizeof(DCB) == 28);

// Time-outs in milliseconds. A read waits at most
// ReadTotalTimeoutMultiplier x bytes asked + ReadTotalTimeoutConstant (no
// limit when both are 0) and, once a byte has come, at most
// ReadIntervalTimeout for each next one (0: no interval limit). An interval
// of MAXDWORD returns as soon as a byte has come; with both total values 0
// as well, it returns at once with what is there. A write waits at most
// WriteTotalTimeoutMultiplier x bytes + WriteTotalTimeoutConstant and then
// reports the bytes it could write.
struct COMMTIMEOUTS {
    DWORD ReadIntervalTimeout;
    DWORD ReadTotalTimeoutMultiplier;
    DWORD ReadTotalTimeoutConstant;
    DWORD WriteTotalTimeoutMultiplier;
    DWORD WriteTotalTimeoutConstant;
};
using LPCOMMTIMEOUTS = COMMTIMEOUTS*;

#ifndef MAXDWORD
#define MAXDWORD 0xFFFFFFFFu
#endif

// Events of SetCommMask and WaitCommEvent.
#define EV_RXCHAR 0x0001 // a byte came in
#define EV_ERR 0x0080    // a framing, overrun or parity error

// Errors of ClearCommError.
#define CE_RXOVER 0x0001
#define CE_OVERRUN 0x0002
#define CE_RXPARITY 0x0004
#define CE_FRAME 0x0008
#define CE_BREAK 0x0010

struct COMSTAT {
    DWORD Flags;
    DWORD cbInQue;  // bytes received and not yet read
    DWORD cbOutQue; // bytes written and not yet sent
};
using LPCOMSTAT = COMSTAT*;

// PurgeComm actions.
#define PURGE_TXABORT 0x0001 // accepted: a write ends at its own time-out
#define PURGE_RXABORT 0x0002 // ends a read or WaitCommEvent in progress
#define PURGE_TXCLEAR 0x0004 // drops the bytes not yet sent
#define PURGE_RXCLEAR 0x0008 // drops the bytes not yet read

// The queue sizes are advisory: the host driver keeps its own.
BOOL SetupComm(HANDLE port, DWORD inQueue, DWORD outQueue);
BOOL GetCommTimeouts(HANDLE port, LPCOMMTIMEOUTS timeouts);
BOOL SetCommTimeouts(HANDLE port, LPCOMMTIMEOUTS timeouts);
BOOL GetCommState(HANDLE port, LPDCB dcb);
// Fails with ERROR_INVALID_PARAMETER for a byte size outside 5..8, an
// unknown parity or stop-bit value, a speed of 0 or one the driver refuses;
// the port then keeps its settings.
BOOL SetCommState(HANDLE port, LPDCB dcb);
// Changing the mask ends a WaitCommEvent in progress: it returns TRUE with
// the event mask 0.
BOOL SetCommMask(HANDLE port, DWORD mask);
BOOL GetCommMask(HANDLE port, LPDWORD mask);
// Blocks until an event of the mask occurs and returns it. A mask of 0
// fails with ERROR_INVALID_PARAMETER.
BOOL WaitCommEvent(HANDLE port, LPDWORD events, LPOVERLAPPED overlapped);
// The errors since the last call (CE_*), cleared, and the queue counts.
BOOL ClearCommError(HANDLE port, LPDWORD errors, LPCOMSTAT status);
BOOL PurgeComm(HANDLE port, DWORD actions);

// Our own, not the device's: ends the WaitCommEvent, ReadFile and WriteFile
// calls in progress on the port and makes every later one fail at once with
// ERROR_OPERATION_ABORTED; the handle stays valid until CloseHandle. On the
// host, closing a descriptor does not wake a thread blocked on it, so a
// thread that reads a port is woken with this, then joined, and only then is
// the port closed.
BOOL CancelCommWaits(HANDLE port);
