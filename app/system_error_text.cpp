/*
 * Turns an error code into a message by searching a fixed table of English texts, and falls back
 * to a line with the number when the code is not listed. The result is cut to a maximum length
 * before it is returned, so callers get a bounded string that is never empty.
 */
#include "app/system_error_text.h"

#include "platform/base/errors.h"

namespace {

// One row of the table. The search is linear and stops at the first match, so rows may stand in
// any order, but a second row for the same code would never be reached.
struct ErrorText {
    DWORD code;
    LPCTSTR text;
};

// The codes the registry and the files report.
constexpr ErrorText kErrorTexts[] = {
    {ERROR_SUCCESS, u"The operation completed successfully."},
    {ERROR_FILE_NOT_FOUND, u"The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, u"The system cannot find the path specified."},
    {ERROR_ACCESS_DENIED, u"Access is denied."},
    {ERROR_INVALID_HANDLE, u"The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, u"Not enough storage is available to process this command."},
    {ERROR_OUTOFMEMORY, u"Not enough storage is available to complete this operation."},
    {ERROR_WRITE_FAULT, u"The system cannot write to the specified device."},
    {ERROR_READ_FAULT, u"The system cannot read from the specified device."},
    {ERROR_HANDLE_DISK_FULL, u"The disk is full."},
    {ERROR_DISK_FULL, u"There is not enough space on the disk."},
    {ERROR_INVALID_PARAMETER, u"The parameter is incorrect."},
    {ERROR_BAD_PATHNAME, u"The specified path is invalid."},
    {ERROR_MORE_DATA, u"More data is available."},
    {ERROR_CANTOPEN, u"The configuration registry key could not be opened."},
    {ERROR_CANTREAD, u"The configuration registry key could not be read."},
    {ERROR_CANTWRITE, u"The configuration registry key could not be written."},
    {ERROR_REGISTRY_CORRUPT, u"The structure of one of the files containing registry data is corrupt."},
    {ERROR_KEY_DELETED, u"Illegal operation attempted on a registry key that has been marked for deletion."},
};

// Counted in characters of the CString; the texts in the table are all well below it.
constexpr int kMaximumLength = 300;

} // namespace

CString SystemErrorText(DWORD error)
{
    CString text;
    for (const ErrorText& known : kErrorTexts) {
        if (known.code == error) {
            text = known.text;
            break;
        }
    }
    // An empty text doubles as the sign that no row matched, so each row needs a non-empty text.
    // An unlisted code such as 1234 gives "Error 1234."
    if (text.IsEmpty())
        text.Format(u"Error %u.", error);
    return text.Left(kMaximumLength);
}
