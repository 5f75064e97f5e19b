// Files and folders on the device, named by device paths
// (platform/kernel/device_storage.h), and the handle operations on open
// files. Failures set the thread's last error (platform/base/errors.h) as
// the device does.
//
// Differences from the device, kept on purpose:
// - Share modes are accepted and not enforced; a file deleted or replaced
//   while a handle is open stays readable and writable through that handle
//   (the host's semantics), and the name is free at once.
// - Attributes: FILE_ATTRIBUTE_DIRECTORY for folders, FILE_ATTRIBUTE_ARCHIVE
//   for files, FILE_ATTRIBUTE_READONLY where the host file has no write
//   permission. SetFileAttributes changes the read-only attribute; the
//   others are accepted and not kept.
#pragma once

#include "platform/base/types.h"
#include "platform/kernel/file_time.h"

struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;
struct OVERLAPPED;
using LPOVERLAPPED = OVERLAPPED*;

union ULARGE_INTEGER {
    struct {
        DWORD LowPart;
        DWORD HighPart;
    };
    ULONGLONG QuadPart;
};
using PULARGE_INTEGER = ULARGE_INTEGER*;

// Access.
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u

// Share modes (accepted, not enforced).
#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004

// Creation dispositions.
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5

// Attributes and flags.
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100
#define FILE_FLAG_WRITE_THROUGH 0x80000000u
#define FILE_FLAG_RANDOM_ACCESS 0x10000000
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000

#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
#define INVALID_FILE_SIZE 0xFFFFFFFFu
#define INVALID_SET_FILE_POINTER 0xFFFFFFFFu

// Move methods of SetFilePointer.
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2

struct WIN32_FIND_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwOID;
    WCHAR cFileName[MAX_PATH];
};
using WIN32_FIND_DATAW = WIN32_FIND_DATA;
using LPWIN32_FIND_DATA = WIN32_FIND_DATA*;
using LPWIN32_FIND_DATAW = WIN32_FIND_DATA*;

// Opens or creates a file. Device names ("COM1:") go to the serial ports.
// OPEN_ALWAYS and CREATE_ALWAYS on an existing file succeed with the last
// error ERROR_ALREADY_EXISTS; a folder cannot be opened (ERROR_ACCESS_DENIED),
// nor a read-only file for writing.
HANDLE CreateFile(LPCWSTR name, DWORD access, DWORD share_mode, LPSECURITY_ATTRIBUTES security, DWORD creation,
                  DWORD flags_and_attributes, HANDLE template_file);

// Reads up to `count` bytes; at the end of the file TRUE with *read 0.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD count, LPDWORD read, LPOVERLAPPED overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD count, LPDWORD written, LPOVERLAPPED overlapped);
// The new position's low word; INVALID_SET_FILE_POINTER with the last error
// on failure (ERROR_NEGATIVE_SEEK before the start). Without `distance_high`
// the distance is a signed 32-bit value.
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distance_high, DWORD move_method);
DWORD GetFileSize(HANDLE file, LPDWORD size_high);
// Ends the file at the current position.
BOOL SetEndOfFile(HANDLE file);
BOOL FlushFileBuffers(HANDLE file);

BOOL DeleteFile(LPCWSTR name);
// Fails with ERROR_ALREADY_EXISTS when the new name is taken; a change of
// case alone renames.
BOOL MoveFile(LPCWSTR existing, LPCWSTR new_name);
// With fail_if_exists FALSE an existing target is replaced; the copy
// appears whole or not at all.
BOOL CopyFile(LPCWSTR existing, LPCWSTR new_name, BOOL fail_if_exists);
BOOL CreateDirectory(LPCWSTR name, LPSECURITY_ATTRIBUTES security);
BOOL RemoveDirectory(LPCWSTR name);
DWORD GetFileAttributes(LPCWSTR name);
BOOL SetFileAttributes(LPCWSTR name, DWORD attributes);

// Searches a folder for the names that match the last component of the
// pattern ('*' any run of characters, '?' one character, compared without
// regard to case; "*.*" matches every name). "." and ".." are not listed.
// The entries come in the order of their names. No match:
// INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND (ERROR_PATH_NOT_FOUND when
// the folder is missing); past the last entry FindNextFile fails with
// ERROR_NO_MORE_FILES.
HANDLE FindFirstFile(LPCWSTR pattern, LPWIN32_FIND_DATA data);
BOOL FindNextFile(HANDLE search, LPWIN32_FIND_DATA data);
BOOL FindClose(HANDLE search);

BOOL GetDiskFreeSpaceEx(LPCWSTR folder, PULARGE_INTEGER free_to_caller, PULARGE_INTEGER total,
                        PULARGE_INTEGER total_free);

// The wide-character names, which callers also use.
#define CreateFileW CreateFile
#define DeleteFileW DeleteFile
#define MoveFileW MoveFile
#define CopyFileW CopyFile
#define CreateDirectoryW CreateDirectory
#define RemoveDirectoryW RemoveDirectory
#define GetFileAttributesW GetFileAttributes
#define SetFileAttributesW SetFileAttributes
#define FindFirstFileW FindFirstFile
#define FindNextFileW FindNextFile
#define GetDiskFreeSpaceExW GetDiskFreeSpaceEx
