// A fresh, empty device root for the lifetime of the object: a new folder
// under the test's temporary directory, installed as the device root, and
// removed with everything in it at the end (the previous root comes back).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform::testing {

class TempDeviceRoot {
public:
    TempDeviceRoot();
    // The root made in `parent` instead (tests that flush to the disk
    // thousands of times choose a memory file system).
    explicit TempDeviceRoot(const std::filesystem::path& parent);
    ~TempDeviceRoot();

    TempDeviceRoot(const TempDeviceRoot&) = delete;
    TempDeviceRoot& operator=(const TempDeviceRoot&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Test set-up straight on the host: `relative` is a host path under the
    // root ("My Documents/move2.txt"); folders on the way are created.
    std::filesystem::path write_file(const std::string& relative, std::string_view content) const;
    std::filesystem::path make_folder(const std::string& relative) const;
    std::string read_file(const std::string& relative) const;

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

} // namespace platform::testing
