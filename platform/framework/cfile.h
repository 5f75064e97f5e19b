// The framework's binary file over a file handle (platform/kernel/files.h).
//
// The platform reports through return values, never through exceptions:
// Open returns FALSE and GetLastError tells why; Write returns FALSE when not
// every byte was written; Seek returns -1 and GetLength and GetPosition
// return 0xFFFFFFFF on failure.
#pragma once

#include "platform/base/types.h"
#include "platform/framework/cobject.h"

#include <string>

class CFile : public CObject {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000, // accepted; a CFile is always binary
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0x0, current = 0x1, end = 0x2 };

    static constexpr DWORD invalidPosition = 0xFFFFFFFFu;

    CFile();
    // Takes over an open handle; the CFile closes it.
    explicit CFile(HANDLE file);
    // Opens at once; IsOpen tells whether it worked.
    CFile(LPCWSTR name, UINT open_flags);
    virtual ~CFile();

    // modeCreate creates the file or empties it, with modeNoTruncate it
    // keeps an existing file; without modeCreate the file must exist.
    // A CFile that is open already is closed first.
    virtual BOOL Open(LPCWSTR name, UINT open_flags);
    virtual UINT Read(void* buffer, UINT count);
    virtual BOOL Write(const void* buffer, UINT count);
    // The new position from the start.
    virtual LONG Seek(LONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    DWORD SeekToEnd() { return static_cast<DWORD>(Seek(0, end)); }
    virtual DWORD GetLength() const;
    virtual DWORD GetPosition() const;
    virtual BOOL SetLength(DWORD length);
    virtual BOOL Flush();
    virtual void Close();

    BOOL IsOpen() const { return m_hFile != hFileNull; }
    // The name given to Open.
    LPCWSTR GetFilePath() const;

    static inline const HANDLE hFileNull = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));
    HANDLE m_hFile;

private:
    std::u16string m_path;
};
