/*
 * Swaps the kernel's device root for a fresh folder and restores the old one on destruction. The
 * file helpers use the host file system directly, so a test can prepare and inspect files without
 * the platform's own file calls. Objects that overlap must end in reverse order, because each puts
 * back the root it found.
 */
#include "platform/testing/temp_device_root.h"

#include "platform/kernel/device_storage.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <sstream>

namespace platform::testing {

namespace fs = std::filesystem;

TempDeviceRoot::TempDeviceRoot() : TempDeviceRoot(fs::path(::testing::TempDir())) {}

TempDeviceRoot::TempDeviceRoot(const fs::path& parent) : previous_(kernel::device_root())
{
    std::string pattern = (parent / "device-root-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so pattern then names the new folder.
    if (!::mkdtemp(pattern.data()))
        ADD_FAILURE() << "cannot make a temporary device root from " << pattern;
    path_ = fs::canonical(pattern);
    kernel::set_device_root(path_);
}

TempDeviceRoot::~TempDeviceRoot()
{
    kernel::set_device_root(previous_);
    // Given an error code, remove_all reports a file system error there instead of throwing out of
    // the destructor.
    std::error_code ec;
    // Entries made read-only still go: remove_all deletes them through
    // their folders' permissions, which stay writable.
    fs::remove_all(path_, ec);
}

fs::path TempDeviceRoot::write_file(const std::string& relative, std::string_view content) const
{
    fs::path file = path_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    return file;
}

fs::path TempDeviceRoot::make_folder(const std::string& relative) const
{
    fs::path folder = path_ / relative;
    fs::create_directories(folder);
    return folder;
}

std::string TempDeviceRoot::read_file(const std::string& relative) const
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path_ / relative, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

} // namespace platform::testing
