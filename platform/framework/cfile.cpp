/*
 * Wraps a file handle: the open flags are split into access, sharing and creation values for
 * CreateFile, and the other calls work on the handle that results. A closed file holds hFileNull,
 * which each operation tests before touching the handle. The file position lives in the handle, so
 * reads, writes and seeks share it.
 */
#include "platform/framework/cfile.h"

#include "platform/base/errors.h"
#include "platform/kernel/files.h"
#include "platform/kernel/kernel_object.h"

namespace {

DWORD access_of(UINT flags)
{
    // The two low bits hold the access mode; the unnamed value 3 falls back to reading.
    switch (flags & 0x3) {
    case CFile::modeWrite: return GENERIC_WRITE;
    case CFile::modeReadWrite: return GENERIC_READ | GENERIC_WRITE;
    default: return GENERIC_READ;
    }
}

DWORD share_of(UINT flags)
{
    // shareCompat and shareDenyNone both reach the default and share fully.
    switch (flags & 0x70) {
    case CFile::shareExclusive: return 0;
    case CFile::shareDenyWrite: return FILE_SHARE_READ;
    case CFile::shareDenyRead: return FILE_SHARE_WRITE;
    default: return FILE_SHARE_READ | FILE_SHARE_WRITE;
    }
}

DWORD creation_of(UINT flags)
{
    // modeNoTruncate has no effect without modeCreate.
    if (!(flags & CFile::modeCreate))
        return OPEN_EXISTING;
    return (flags & CFile::modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
}

} // namespace

CFile::CFile() : m_hFile(hFileNull) {}

// Null becomes hFileNull, so IsOpen needs a single comparison.
CFile::CFile(HANDLE file) : m_hFile(file ? file : hFileNull) {}

CFile::CFile(LPCWSTR name, UINT open_flags) : m_hFile(hFileNull) { Open(name, open_flags); }

CFile::~CFile() { Close(); }

BOOL CFile::Open(LPCWSTR name, UINT open_flags)
{
    // The old file is closed even if the new open then fails, which leaves the object closed with
    // an empty path.
    Close();
    HANDLE file = CreateFile(name, access_of(open_flags), share_of(open_flags), nullptr, creation_of(open_flags),
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return FALSE;
    m_hFile = file;
    m_path = name;
    return TRUE;
}

UINT CFile::Read(void* buffer, UINT count)
{
    DWORD read = 0;
    // End of file and a failed read both give 0.
    if (!IsOpen() || !ReadFile(m_hFile, buffer, count, &read, nullptr))
        return 0;
    return read;
}

BOOL CFile::Write(const void* buffer, UINT count)
{
    DWORD written = 0;
    if (!IsOpen())
        return FALSE;
    return WriteFile(m_hFile, buffer, count, &written, nullptr) && written == count;
}

LONG CFile::Seek(LONG offset, UINT from)
{
    if (!IsOpen())
        return -1;
    DWORD position = SetFilePointer(m_hFile, offset, nullptr, from);
    // A position above 0x7FFFFFFF would turn negative as a LONG, so it is reported as failure.
    if (position == INVALID_SET_FILE_POINTER || position > 0x7FFFFFFFu)
        return -1;
    return static_cast<LONG>(position);
}

DWORD CFile::GetLength() const
{
    if (!IsOpen())
        return invalidPosition;
    return GetFileSize(m_hFile, nullptr);
}

DWORD CFile::GetPosition() const
{
    if (!IsOpen())
        return invalidPosition;
    return SetFilePointer(m_hFile, 0, nullptr, FILE_CURRENT);
}

BOOL CFile::SetLength(DWORD length)
{
    if (!IsOpen())
        return FALSE;
    // Saved because SetEndOfFile cuts or extends at the file pointer, which must move first. With
    // length 100, position 150 ends at 100 and position 40 returns to 40.
    DWORD position = GetPosition();
    if (SetFilePointer(m_hFile, static_cast<LONG>(length), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
        !SetEndOfFile(m_hFile))
        return FALSE;
    // The position stays where it was, or at the new end when it was past it.
    SetFilePointer(m_hFile, static_cast<LONG>(position < length ? position : length), nullptr, FILE_BEGIN);
    return TRUE;
}

BOOL CFile::Flush() { return IsOpen() && FlushFileBuffers(m_hFile); }

void CFile::Close()
{
    if (IsOpen())
        CloseHandle(m_hFile);
    // Resetting the handle makes a second Close, such as the destructor's, harmless.
    m_hFile = hFileNull;
    m_path.clear();
}

LPCWSTR CFile::GetFilePath() const { return m_path.c_str(); }
