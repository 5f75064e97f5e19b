/*
 * Runs the file calls against a temporary host folder: opening, seeking, deleting, moving,
 * copying, folders, attributes, searches and free space. The usual pattern is to act through a
 * device path, often in another letter case, and then look at the result from the host side, so
 * that an error in the path mapping can't hide itself. Each test creates its TempDeviceRoot first,
 * because the calls take no root of their own. Error codes arrive in the last error, which later
 * calls may change, so it is read before the next file call.
 */
#include "platform/kernel/files.h"

#include "platform/base/errors.h"
#include "platform/kernel/device_files.h"
#include "platform/kernel/kernel_object.h"
#include "platform/testing/temp_device_root.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

using platform::testing::TempDeviceRoot;
namespace fs = std::filesystem;

namespace {

// Failure is INVALID_HANDLE_VALUE, not null, and the last error is left as CreateFile set it for
// the caller to read. The caller closes the handle.
HANDLE open_file(const char16_t* name, DWORD access, DWORD creation, DWORD attributes = FILE_ATTRIBUTE_NORMAL)
{
    return CreateFile(name, access, FILE_SHARE_READ, nullptr, creation, attributes, nullptr);
}

// Starts at the handle's present position, so a caller that has just written must seek back first.
// A failed read ends the loop just as the end of the file does.
std::string read_all(HANDLE file)
{
    std::string content;
    char buffer[7]; // small, so reads come in several pieces
    DWORD read = 0;
    // Success with nothing read marks the end: 22 bytes arrive as 7, 7, 7 and 1, then 0.
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        content.append(buffer, read);
    return content;
}

// A short write counts as a failure too.
bool write_text(HANDLE file, std::string_view text)
{
    DWORD written = 0;
    return WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) && written == text.size();
}

// The outcome of a call that sets the last error: ERROR_SUCCESS when it
// worked.
template <class Call>
DWORD error_of(Call call)
{
    // A marker that no test expects, so a failing call that sets no error can't pass on a code
    // left from before.
    SetLastError(0xDEAD);
    bool worked = call();
    // The last error of a call that worked is dropped, so ERROR_ALREADY_EXISTS after a successful
    // open has to be checked without this helper.
    return worked ? ERROR_SUCCESS : GetLastError();
}

} // namespace

TEST(Files, CreationDispositionsAndTheirErrors)
{
    TempDeviceRoot root;
    root.write_file("My Documents/old.txt", "old content");
    root.make_folder("My Documents/folder");
    fs::permissions(root.write_file("locked.txt", "locked"), fs::perms::owner_read | fs::perms::group_read);

    struct Case {
        const char16_t* name;
        DWORD access, creation;
        DWORD error; // the last error after the call; ERROR_SUCCESS or ERROR_ALREADY_EXISTS when it opens
        bool opens;
    };
    // The rows share one disk: new.txt must still be missing for its second row, so a refused open
    // may not create anything. x.txt doesn't exist either, yet its rows expect
    // ERROR_INVALID_PARAMETER: a creation value of 0, and truncating without write access, are
    // refused whether or not the file is there.
    const Case cases[] = {
        {u"\\My Documents\\old.txt", GENERIC_READ, OPEN_EXISTING, ERROR_SUCCESS, true},
        {u"\\my documents\\OLD.TXT", GENERIC_READ, OPEN_ALWAYS, ERROR_ALREADY_EXISTS, true},
        {u"\\My Documents\\old.txt", GENERIC_WRITE, CREATE_NEW, ERROR_FILE_EXISTS, false},
        {u"\\My Documents\\new.txt", GENERIC_READ, OPEN_EXISTING, ERROR_FILE_NOT_FOUND, false},
        {u"\\My Documents\\new.txt", GENERIC_WRITE, TRUNCATE_EXISTING, ERROR_FILE_NOT_FOUND, false},
        {u"\\Missing\\new.txt", GENERIC_WRITE, CREATE_ALWAYS, ERROR_PATH_NOT_FOUND, false},
        {u"\\My Documents\\folder", GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED, false},
        {u"\\locked.txt", GENERIC_READ, OPEN_EXISTING, ERROR_SUCCESS, true},
        {u"\\locked.txt", GENERIC_WRITE, OPEN_EXISTING, ERROR_ACCESS_DENIED, false},
        {u"\\locked.txt", GENERIC_READ, CREATE_ALWAYS, ERROR_ACCESS_DENIED, false},
        {u"\\..\\outside.txt", GENERIC_WRITE, CREATE_ALWAYS, ERROR_PATH_NOT_FOUND, false},
        {u"\\x.txt", GENERIC_READ, 0, ERROR_INVALID_PARAMETER, false},
        {u"\\x.txt", GENERIC_READ, TRUNCATE_EXISTING, ERROR_INVALID_PARAMETER, false},
    };
    for (const Case& c : cases) {
        SetLastError(0xDEAD);
        HANDLE file = open_file(c.name, c.access, c.creation);
        // Checked on success as well: the call has to replace the marker with ERROR_SUCCESS, or
        // with ERROR_ALREADY_EXISTS when OPEN_ALWAYS finds the file.
        EXPECT_EQ(GetLastError(), c.error) << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
        EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens);
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
    }
    EXPECT_EQ(root.read_file("My Documents/old.txt"), "old content");

    // CREATE_ALWAYS empties an existing file; OPEN_ALWAYS creates a new one.
    HANDLE file = open_file(u"\\My Documents\\OLD.txt", GENERIC_WRITE, CREATE_ALWAYS);
    // The open itself worked; this code is how a caller learns that the file was there before.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    CloseHandle(file);
    EXPECT_EQ(root.read_file("My Documents/old.txt"), "");
    // The read-only attribute binds later opens; the handle that creates the file keeps its write
    // access.
    file = open_file(u"\\My Documents\\Fresh.TXT", GENERIC_WRITE, OPEN_ALWAYS, FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(write_text(file, "written while read-only"));
    CloseHandle(file);
    EXPECT_EQ(root.read_file("My Documents/Fresh.TXT"), "written while read-only");
    EXPECT_EQ(GetFileAttributes(u"\\My Documents\\fresh.txt"),
              static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY));
}

TEST(Files, DeviceNamesGoToTheirOpener)
{
    TempDeviceRoot root;
    // The opener is a lambda without captures, so the name leaves it through a static variable.
    static std::u16string opened;
    // The opener is shared by the whole process; the earlier one is kept to be put back at the
    // end.
    auto previous = platform::kernel::set_device_opener([](std::u16string_view name, DWORD, DWORD, DWORD, DWORD) {
        opened = name;
        // Must reach the caller of CreateFile unchanged, not turned into a file error.
        SetLastError(ERROR_DEVICE_NOT_CONNECTED);
        return INVALID_HANDLE_VALUE;
    });
    EXPECT_EQ(open_file(u"COM3:", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DEVICE_NOT_CONNECTED));
    EXPECT_EQ(opened, u"COM3:");
    // Without an opener a device name fails like a missing file.
    platform::kernel::set_device_opener(nullptr);
    EXPECT_EQ(open_file(u"COM3:", GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    platform::kernel::set_device_opener(previous);
}

TEST(Files, ReadWriteSeekSizeAndEnd)
{
    TempDeviceRoot root;
    HANDLE file = open_file(u"\\data.bin", GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(write_text(file, "hello, device world"));
    EXPECT_EQ(GetFileSize(file, nullptr), 19u);

    // In "hello, device world" offset 7 is the 'd' of device.
    EXPECT_EQ(SetFilePointer(file, 7, nullptr, FILE_BEGIN), 7u);
    char buffer[32] = {};
    DWORD read = 0;
    ASSERT_TRUE(ReadFile(file, buffer, 6, &read, nullptr));
    EXPECT_EQ(std::string(buffer, read), "device");
    // 19 - 5 = 14, the start of "world"; two further on is 16, which leaves "rld" to read.
    EXPECT_EQ(SetFilePointer(file, -5, nullptr, FILE_END), 14u);
    EXPECT_EQ(SetFilePointer(file, 2, nullptr, FILE_CURRENT), 16u);
    // 32 bytes are asked for and 3 come: a short read near the end is a success.
    ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(std::string(buffer, read), "rld");
    // At the end: success with nothing read.
    ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(read, 0u);

    // Before the start: refused, the position unchanged.
    SetLastError(0);
    // The target would be 19 - 20 = -1.
    EXPECT_EQ(SetFilePointer(file, -20, nullptr, FILE_END), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    // Moving by 0 from the current place is the way to ask for the position.
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 19u);
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, 7), INVALID_SET_FILE_POINTER);

    // The 64-bit form; past the end and writing there leaves a gap of zeros.
    LONG high = 0;
    // high carries the upper half of the distance in and that of the new position out. Seeking to
    // 21 doesn't grow the 19-byte file; the write does, to 22, with zeros at 19 and 20.
    EXPECT_EQ(SetFilePointer(file, 21, &high, FILE_BEGIN), 21u);
    EXPECT_EQ(high, 0);
    EXPECT_TRUE(write_text(file, "!"));
    // Starts at 99, so a 0 afterwards must have been written by the call.
    DWORD size_high = 99;
    EXPECT_EQ(GetFileSize(file, &size_high), 22u);
    EXPECT_EQ(size_high, 0u);

    // SetEndOfFile cuts at the position.
    SetFilePointer(file, 5, nullptr, FILE_BEGIN);
    // Drops everything after "hello", the gap of zeros included.
    EXPECT_TRUE(SetEndOfFile(file));
    EXPECT_EQ(GetFileSize(file, nullptr), 5u);
    EXPECT_TRUE(FlushFileBuffers(file));
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(root.read_file("data.bin"), "hello");

    // A closed handle is no handle.
    EXPECT_EQ(error_of([&] { return ReadFile(file, buffer, 1, &read, nullptr); }), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GetFileSize(file, nullptr), INVALID_FILE_SIZE);
    EXPECT_EQ(error_of([&] { return CloseHandle(file); }), ERROR_INVALID_HANDLE);
}

TEST(Files, AHandleAllowsOnlyItsAccess)
{
    TempDeviceRoot root;
    root.write_file("a.txt", "abc");
    HANDLE reader = open_file(u"\\a.txt", GENERIC_READ, OPEN_EXISTING);
    EXPECT_EQ(error_of([&] { return write_text(reader, "x"); }), ERROR_ACCESS_DENIED);
    EXPECT_EQ(error_of([&] { return SetEndOfFile(reader); }), ERROR_ACCESS_DENIED);
    // Flushing needs write access too, though it changes no content.
    EXPECT_EQ(error_of([&] { return FlushFileBuffers(reader); }), ERROR_ACCESS_DENIED);
    CloseHandle(reader);
    HANDLE writer = open_file(u"\\a.txt", GENERIC_WRITE, OPEN_EXISTING);
    char buffer[4];
    DWORD read = 0;
    EXPECT_EQ(error_of([&] { return ReadFile(writer, buffer, 3, &read, nullptr); }), ERROR_ACCESS_DENIED);
    CloseHandle(writer);
    // OPEN_EXISTING with write access doesn't empty the file, and the refused calls changed
    // nothing.
    EXPECT_EQ(root.read_file("a.txt"), "abc");
}

TEST(Files, AFileRemovedUnderAnOpenHandleKeepsWorkingForIt)
{
    TempDeviceRoot root;
    HANDLE file = open_file(u"\\My Documents\\track.txt", GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
    // CREATE_ALWAYS makes the file but not the folder above it.
    ASSERT_EQ(file, INVALID_HANDLE_VALUE); // the folder is missing
    root.make_folder("My Documents");
    file = open_file(u"\\My Documents\\track.txt", GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(write_text(file, "first part "));

    // Removes the name while the handle is open; the data lives on until the handle is closed.
    EXPECT_TRUE(DeleteFile(u"\\My Documents\\TRACK.txt"));
    EXPECT_EQ(GetFileAttributes(u"\\My Documents\\track.txt"), INVALID_FILE_ATTRIBUTES);

    // The handle still reads and writes the removed file...
    EXPECT_TRUE(write_text(file, "second part"));
    // The two writes of 11 bytes left the position at 22, where read_all would find nothing.
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    EXPECT_EQ(read_all(file), "first part second part");
    EXPECT_EQ(GetFileSize(file, nullptr), 22u);

    // ...while the name is free for a new, separate file.
    HANDLE other = open_file(u"\\My Documents\\track.txt", GENERIC_WRITE, CREATE_NEW);
    // CREATE_NEW fails on an existing name, so a handle here proves the old name is gone.
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(write_text(other, "new"));
    CloseHandle(other);
    EXPECT_TRUE(CloseHandle(file));
    // Closing the old handle last must not bring its text back.
    EXPECT_EQ(root.read_file("My Documents/track.txt"), "new");
}

TEST(Files, DeleteMoveAndCopy)
{
    TempDeviceRoot root;
    root.write_file("a.txt", "alpha");
    root.write_file("b.txt", "beta");
    root.make_folder("Folder/Inner");
    fs::permissions(root.write_file("locked.txt", "locked"), fs::perms::owner_read);

    EXPECT_EQ(error_of([] { return DeleteFile(u"\\missing.txt"); }), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(error_of([] { return DeleteFile(u"\\Missing\\x.txt"); }), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(error_of([] { return DeleteFile(u"\\Folder"); }), ERROR_ACCESS_DENIED);
    // On the host, deleting depends on the folder's permissions, not the file's, so this refusal
    // has to come from a check of the read-only attribute itself.
    EXPECT_EQ(error_of([] { return DeleteFile(u"\\locked.txt"); }), ERROR_ACCESS_DENIED);

    // MoveFile never replaces.
    EXPECT_EQ(error_of([] { return MoveFile(u"\\a.txt", u"\\B.TXT"); }), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(root.read_file("b.txt"), "beta");
    EXPECT_EQ(error_of([] { return MoveFile(u"\\missing.txt", u"\\c.txt"); }), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(error_of([] { return MoveFile(u"\\a.txt", u"\\Missing\\c.txt"); }), ERROR_PATH_NOT_FOUND);
    // The folders are found whatever their case, while the new name keeps its spelling.
    EXPECT_EQ(error_of([] { return MoveFile(u"\\a.txt", u"\\folder\\inner\\Moved.txt"); }), ERROR_SUCCESS);
    EXPECT_EQ(root.read_file("Folder/Inner/Moved.txt"), "alpha");
    // A change of case alone renames.
    EXPECT_EQ(error_of([] { return MoveFile(u"\\Folder\\Inner\\moved.txt", u"\\Folder\\Inner\\MOVED.txt"); }),
              ERROR_SUCCESS);
    // The target name resolves to the very file being moved, which must not count as an existing
    // target. The host is asked for both spellings because a device lookup would accept either.
    EXPECT_TRUE(fs::exists(root.path() / "Folder/Inner/MOVED.txt"));
    EXPECT_FALSE(fs::exists(root.path() / "Folder/Inner/Moved.txt"));
    // Folders move too, but never into themselves.
    EXPECT_EQ(error_of([] { return MoveFile(u"\\Folder", u"\\Folder\\Inner\\Loop"); }), ERROR_ACCESS_DENIED);
    EXPECT_EQ(error_of([] { return MoveFile(u"\\Folder", u"\\Renamed"); }), ERROR_SUCCESS);
    EXPECT_EQ(root.read_file("Renamed/Inner/MOVED.txt"), "alpha");

    // CopyFile's overwrite flag.
    EXPECT_EQ(error_of([] { return CopyFile(u"\\b.txt", u"\\locked.txt", FALSE); }), ERROR_ACCESS_DENIED);
    // TRUE as the last argument refuses an existing target; with FALSE, below, it is overwritten
    // and keeps its spelling MOVED.txt.
    EXPECT_EQ(error_of([] { return CopyFile(u"\\b.txt", u"\\Renamed\\Inner\\moved.txt", TRUE); }), ERROR_FILE_EXISTS);
    EXPECT_EQ(root.read_file("Renamed/Inner/MOVED.txt"), "alpha");
    EXPECT_EQ(error_of([] { return CopyFile(u"\\b.txt", u"\\Renamed\\Inner\\moved.txt", FALSE); }), ERROR_SUCCESS);
    EXPECT_EQ(root.read_file("Renamed/Inner/MOVED.txt"), "beta");
    EXPECT_EQ(error_of([] { return CopyFile(u"\\b.txt", u"\\c.txt", TRUE); }), ERROR_SUCCESS);
    EXPECT_EQ(root.read_file("c.txt"), "beta");
    // Both names reach one file; copying it onto itself is refused and leaves its content whole.
    EXPECT_EQ(error_of([] { return CopyFile(u"\\b.txt", u"\\B.txt", FALSE); }), ERROR_SHARING_VIOLATION);
    EXPECT_EQ(root.read_file("b.txt"), "beta");
    EXPECT_EQ(error_of([] { return CopyFile(u"\\missing.txt", u"\\d.txt", FALSE); }), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(error_of([] { return CopyFile(u"\\Renamed", u"\\d.txt", FALSE); }), ERROR_ACCESS_DENIED);
    // The copy of a read-only file is read-only.
    EXPECT_EQ(error_of([] { return CopyFile(u"\\locked.txt", u"\\locked copy.txt", FALSE); }), ERROR_SUCCESS);
    EXPECT_EQ(GetFileAttributes(u"\\locked copy.txt") & FILE_ATTRIBUTE_READONLY,
              static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    // No temporary copy is left behind.
    for (const auto& entry : fs::directory_iterator(root.path()))
        EXPECT_EQ(entry.path().filename().string().find(".copy-"), std::string::npos);
}

TEST(Files, Folders)
{
    TempDeviceRoot root;
    root.write_file("file.txt", "x");
    EXPECT_EQ(error_of([] { return CreateDirectory(u"\\My Documents", nullptr); }), ERROR_SUCCESS);
    EXPECT_TRUE(fs::is_directory(root.path() / "My Documents"));
    EXPECT_EQ(error_of([] { return CreateDirectory(u"\\my documents", nullptr); }), ERROR_ALREADY_EXISTS);
    // One level is made per call: \a is missing, so \a\b has no place to go.
    EXPECT_EQ(error_of([] { return CreateDirectory(u"\\a\\b", nullptr); }), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(error_of([] { return CreateDirectory(u"\\My Documents\\Sub", nullptr); }), ERROR_SUCCESS);

    // The folder still holds Sub. Further down Sub is removed first, and then the same call
    // succeeds.
    EXPECT_EQ(error_of([] { return RemoveDirectory(u"\\My Documents"); }), ERROR_DIR_NOT_EMPTY);
    // ERROR_DIRECTORY says that the name exists but is no folder.
    EXPECT_EQ(error_of([] { return RemoveDirectory(u"\\file.txt"); }), ERROR_DIRECTORY);
    EXPECT_EQ(error_of([] { return RemoveDirectory(u"\\nothing"); }), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(error_of([] { return RemoveDirectory(u"\\"); }), ERROR_ACCESS_DENIED);
    EXPECT_EQ(error_of([] { return RemoveDirectory(u"\\MY DOCUMENTS\\sub"); }), ERROR_SUCCESS);
    EXPECT_EQ(error_of([] { return RemoveDirectory(u"\\My Documents"); }), ERROR_SUCCESS);
    EXPECT_FALSE(fs::exists(root.path() / "My Documents"));
}

TEST(Files, Attributes)
{
    TempDeviceRoot root;
    root.write_file("Data/stars7.dat", "x");
    EXPECT_EQ(GetFileAttributes(u"\\data"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(GetFileAttributes(u"\\"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(GetFileAttributes(u"\\Data\\STARS7.DAT"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    // The failure value is non-zero and would pass as true, so it is compared to give error_of a
    // proper bool.
    EXPECT_EQ(error_of([] { return GetFileAttributes(u"\\Data\\none") != INVALID_FILE_ATTRIBUTES; }),
              ERROR_FILE_NOT_FOUND);

    // Read-only on and off; the archive attribute stays.
    EXPECT_TRUE(SetFileAttributes(u"\\Data\\stars7.dat", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributes(u"\\Data\\stars7.dat"),
              static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(error_of([] { return DeleteFile(u"\\Data\\stars7.dat"); }), ERROR_ACCESS_DENIED);
    // NORMAL clears the read-only bit, which is what lets the DeleteFile below succeed.
    EXPECT_TRUE(SetFileAttributes(u"\\Data\\stars7.dat", FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributes(u"\\Data\\stars7.dat"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_TRUE(DeleteFile(u"\\Data\\stars7.dat"));
    EXPECT_EQ(error_of([] { return SetFileAttributes(u"\\Data\\stars7.dat", FILE_ATTRIBUTE_NORMAL); }),
              ERROR_FILE_NOT_FOUND);
}

namespace {

// Runs a whole search. error receives the code that ended it: FindFirstFile's own when no search
// was opened, otherwise that of the last FindNextFile.
std::vector<std::string> found_names(const char16_t* pattern, DWORD* error = nullptr)
{
    std::vector<std::string> names;
    WIN32_FIND_DATA data;
    SetLastError(0);
    HANDLE search = FindFirstFile(pattern, &data);
    if (search == INVALID_HANDLE_VALUE) {
        if (error)
            *error = GetLastError();
        return names;
    }
    // FindFirstFile has already filled data with the first entry, so it is stored before the next
    // one is asked for.
    do {
        // Each UTF-16 unit is cut to one char, so this suits ASCII names.
        names.emplace_back(data.cFileName, data.cFileName + std::char_traits<char16_t>::length(data.cFileName));
    } while (FindNextFile(search, &data));
    // Read before FindClose, which could change it.
    if (error)
        *error = GetLastError();
    EXPECT_TRUE(FindClose(search));
    return names;
}

using Names = std::vector<std::string>;

} // namespace

TEST(Files, WildcardSearch)
{
    TempDeviceRoot root;
    for (const char* name : {"stars7.dat", "Star_Names.txt", "const1.txt", "README", "a.b.c", "x"})
        root.write_file(std::string("Data/") + name, "12345");
    root.make_folder("Data/Sub");

    struct Case {
        const char16_t* pattern;
        Names names;
    };
    // "*.*" also takes names without a dot, such as README. "st?rs*" leaves out Star_Names.txt,
    // whose fifth character is '_', and "*s*s*" leaves out const1.txt, which has a single s. The
    // order compares upper-case forms: 'S' is 0x53 and '_' is 0x5F, while a lower-case 's', 0x73,
    // would sort after it.
    const Case cases[] = {
        // In the order of the names, case ignored ('S' comes before '_').
        {u"\\Data\\*", {"a.b.c", "const1.txt", "README", "stars7.dat", "Star_Names.txt", "Sub", "x"}},
        {u"\\Data\\*.*", {"a.b.c", "const1.txt", "README", "stars7.dat", "Star_Names.txt", "Sub", "x"}},
        {u"\\data\\*.TXT", {"const1.txt", "Star_Names.txt"}},
        {u"/Data/st?rs*", {"stars7.dat"}},
        {u"\\Data\\?", {"x"}},
        {u"\\Data\\*.c", {"a.b.c"}},
        {u"\\Data\\*s*s*", {"stars7.dat", "Star_Names.txt"}},
        {u"\\Data\\readme", {"README"}},
        {u"Data\\sub", {"Sub"}},
    };
    for (const Case& c : cases) {
        DWORD error = 0;
        EXPECT_EQ(found_names(c.pattern, &error), c.names)
            << std::string(c.pattern, c.pattern + std::char_traits<char16_t>::length(c.pattern));
        // A pattern without wildcards ends the same way after its one name.
        EXPECT_EQ(error, static_cast<DWORD>(ERROR_NO_MORE_FILES));
    }

    DWORD error = 0;
    // No match at all is an error of FindFirstFile, not an empty search.
    EXPECT_TRUE(found_names(u"\\Data\\*.bmp", &error).empty());
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(found_names(u"\\Nowhere\\*", &error).empty());
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_TRUE(found_names(u"\\Data\\", &error).empty());
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    // The entry's size, attributes and times.
    WIN32_FIND_DATA data;
    HANDLE search = FindFirstFile(u"\\DATA\\STARS7.DAT", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.nFileSizeLow, 5u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    EXPECT_EQ(data.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    // The upper half is widened to 64 bits before the shift, since a 32-bit value can't be shifted
    // by 32.
    auto ticks = [](const FILETIME& t) { return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    // FILETIME counts steps of 100 ns from 1601: the 11644473600 seconds from there to 1970 are
    // added, then seconds are turned into steps, 10000000 to each.
    const ULONGLONG now =
        (std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count() +
         11644473600ull) *
        10000000ull;
    // 600e7 steps are 600 seconds, so a time may be ten minutes off.
    EXPECT_NEAR(double(ticks(data.ftLastWriteTime)), double(now), 600e7);
    EXPECT_NEAR(double(ticks(data.ftCreationTime)), double(now), 600e7);
    EXPECT_EQ(error_of([&] { return FindNextFile(search, &data); }), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(search));
    EXPECT_EQ(error_of([&] { return FindClose(search); }), ERROR_INVALID_HANDLE);
    // A file handle is no search.
    HANDLE file = CreateFile(u"\\Data\\x", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(error_of([&] { return FindNextFile(file, &data); }), ERROR_INVALID_HANDLE);
    CloseHandle(file);
}

TEST(Files, SearchesListOnlyWhatCanBeOpened)
{
    TempDeviceRoot root;
    root.write_file("Data/kept.txt", "x");
    // The link leads out of the root, so a device path to it would be refused.
    fs::create_symlink("/etc/hostname", root.path() / "Data" / "escape.txt");
    // The byte 0xFF can't occur in UTF-8, so this name has no UTF-16 form by which a device path
    // could reach it.
    std::ofstream(root.path() / "Data" / "bad\xff.txt") << "x";
    EXPECT_EQ(found_names(u"\\Data\\*"), Names{"kept.txt"});
}

TEST(Files, FreeSpace)
{
    TempDeviceRoot root;
    root.make_folder("My Documents");
    ULARGE_INTEGER free_to_caller{}, total{}, total_free{};
    ASSERT_TRUE(GetDiskFreeSpaceEx(u"\\My Documents", &free_to_caller, &total, &total_free));
    EXPECT_GT(total.QuadPart, 0u);
    // The host may hold some free blocks back from ordinary users, so the caller's share can be
    // smaller than the total.
    EXPECT_LE(free_to_caller.QuadPart, total_free.QuadPart);
    EXPECT_LE(total_free.QuadPart, total.QuadPart);
    // The path may be null, and so may the outputs the caller doesn't want.
    EXPECT_TRUE(GetDiskFreeSpaceEx(nullptr, &free_to_caller, nullptr, nullptr));
    EXPECT_EQ(error_of([&] { return GetDiskFreeSpaceEx(u"\\Nowhere", &free_to_caller, nullptr, nullptr); }),
              ERROR_FILE_NOT_FOUND);
}
